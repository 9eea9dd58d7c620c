/*
 * Stores records back to back in one byte vector, m_elementSize bytes each, so record i starts at
 * byte i * m_elementSize. Records are copied in with memcpy and handed out as pointers into that
 * buffer.
 */
#include "std_val_array.h"

#include <cstring>

namespace ZelUI {

// Sizes below 1 become 1, so the division in GetSize never divides by zero.
CStdValArray::CStdValArray(int elementSize, int preallocate) : m_elementSize(elementSize > 0 ? elementSize : 1)
{
    if (preallocate > 0) m_data.reserve(static_cast<size_t>(preallocate) * m_elementSize);
}

void CStdValArray::Empty() { m_data.clear(); }

bool CStdValArray::Add(const void* value)
{
    const size_t offset = m_data.size();
    m_data.resize(offset + m_elementSize);
    // value must point to at least m_elementSize readable bytes.
    std::memcpy(m_data.data() + offset, value, m_elementSize);
    return true;
}

bool CStdValArray::Remove(int index)
{
    if (index < 0 || index >= GetSize()) return false;
    auto first = m_data.begin() + static_cast<size_t>(index) * m_elementSize;
    m_data.erase(first, first + m_elementSize);
    return true;
}

int CStdValArray::GetSize() const { return static_cast<int>(m_data.size() / m_elementSize); }

void* CStdValArray::GetAt(int index)
{
    if (index < 0 || index >= GetSize()) return nullptr;
    // The pointer is into m_data and may be invalidated by the next Add or Remove.
    return m_data.data() + static_cast<size_t>(index) * m_elementSize;
}

} // namespace ZelUI
