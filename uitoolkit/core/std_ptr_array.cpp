/*
 * Wraps a std::vector<void*> behind int indices. Out-of-range indices are refused with false or
 * nullptr rather than touching the vector. Stored pointers are never freed, not even by Empty or
 * Remove.
 */
#include "std_ptr_array.h"

#include <cstddef>

namespace ZelUI {

CStdPtrArray::CStdPtrArray(int preallocate)
{
    if (preallocate > 0) m_items.reserve(preallocate);
}

void CStdPtrArray::Empty() { m_items.clear(); }

void CStdPtrArray::Resize(int size)
{
    // Growing fills the new slots with nullptr; negative sizes are ignored.
    if (size >= 0) m_items.resize(size, nullptr);
}

int CStdPtrArray::Find(void* item) const
{
    // Linear search; a pointer stored twice is found at its first index.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item) return static_cast<int>(i);
    return -1;
}

bool CStdPtrArray::Add(void* item)
{
    m_items.push_back(item);
    return true;
}

bool CStdPtrArray::SetAt(int index, void* item)
{
    if (index < 0 || index >= GetSize()) return false;
    m_items[index] = item;
    return true;
}

bool CStdPtrArray::InsertAt(int index, void* item)
{
    // An index equal to the size appends, so InsertAt(GetSize(), p) works like Add.
    if (index == GetSize()) return Add(item);
    if (index < 0 || index > GetSize()) return false;
    m_items.insert(m_items.begin() + index, item);
    return true;
}

bool CStdPtrArray::Remove(int index)
{
    if (index < 0 || index >= GetSize()) return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

// A nullptr result cannot tell an out-of-range index from a stored null.
void* CStdPtrArray::GetAt(int index) const { return (index >= 0 && index < GetSize()) ? m_items[index] : nullptr; }

} // namespace ZelUI
