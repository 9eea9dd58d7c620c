/*
 * Keeps an unordered_map for lookup alongside a vector of the same keys in insertion order. Every
 * insert and remove updates both, so GetSize and GetAt always match the map's contents.
 */
#include "std_string_ptr_map.h"

#include <algorithm>

namespace ZelUI {

CStdStringPtrMap::CStdStringPtrMap(int size) { Resize(size); }

void CStdStringPtrMap::Resize(int size)
{
    RemoveAll();
    // Every entry is discarded; size only reserves buckets.
    if (size > 0) m_map.reserve(size);
}

void* CStdStringPtrMap::Find(const wchar_t* key) const
{
    if (key == nullptr) return nullptr;
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : it->second;
}

bool CStdStringPtrMap::Insert(const wchar_t* key, void* data)
{
    if (key == nullptr) return false;
    // A duplicate key returns false and leaves both the stored pointer and the key order
    // unchanged.
    if (!m_map.emplace(key, data).second) return false;
    m_keys.emplace_back(key);
    return true;
}

void* CStdStringPtrMap::Set(const wchar_t* key, void* data)
{
    if (key == nullptr) return nullptr;
    auto it = m_map.find(key);
    if (it == m_map.end()) {
        // A new key added through Set goes to the end of the order, just as with Insert.
        Insert(key, data);
        return nullptr;
    }
    void* previous = it->second;
    it->second = data;
    return previous;
}

bool CStdStringPtrMap::Remove(const wchar_t* key)
{
    if (key == nullptr || m_map.erase(key) == 0) return false;
    // The key is certain to be in m_keys because the map erase succeeded. Removing it shifts every
    // later key down by one index.
    m_keys.erase(std::find(m_keys.begin(), m_keys.end(), std::wstring(key)));
    return true;
}

void CStdStringPtrMap::RemoveAll()
{
    m_map.clear();
    m_keys.clear();
}

const wchar_t* CStdStringPtrMap::GetAt(int index) const
{
    // The pointer is into m_keys and may be invalidated by any later insert of a new key, Remove
    // or RemoveAll.
    return (index >= 0 && index < GetSize()) ? m_keys[index].c_str() : nullptr;
}

} // namespace ZelUI
