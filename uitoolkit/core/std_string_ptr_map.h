// CStdStringPtrMap: hash map from a wide name to a pointer, for the name map of controls, the image cache
// and the default attribute lists. Names compare exactly. Insert keeps an existing entry; Set replaces it.
// GetAt gives the keys in insertion order so that callers can walk the map deterministically.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace ZelUI {

class CStdStringPtrMap
{
public:
    explicit CStdStringPtrMap(int size = 83);

    void Resize(int size = 83);
    void* Find(const wchar_t* key) const;
    bool Insert(const wchar_t* key, void* data);
    void* Set(const wchar_t* key, void* data);
    bool Remove(const wchar_t* key);
    void RemoveAll();
    int GetSize() const { return static_cast<int>(m_keys.size()); }
    const wchar_t* GetAt(int index) const;
    const wchar_t* operator[](int index) const { return GetAt(index); }

private:
    std::unordered_map<std::wstring, void*> m_map;
    std::vector<std::wstring> m_keys;
};

} // namespace ZelUI
