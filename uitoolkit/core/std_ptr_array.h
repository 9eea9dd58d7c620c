// CStdPtrArray: the growable array of pointers the toolkit keeps its children, notifiers, filters and
// timers in. The toolkit's callers use it through its index-based operations.
#pragma once

#include <vector>

namespace ZelUI {

class CStdPtrArray
{
public:
    explicit CStdPtrArray(int preallocate = 0);

    void Empty();
    void Resize(int size);
    bool IsEmpty() const { return m_items.empty(); }
    int Find(void* item) const;
    bool Add(void* item);
    bool SetAt(int index, void* item);
    bool InsertAt(int index, void* item);
    bool Remove(int index);
    int GetSize() const { return static_cast<int>(m_items.size()); }
    void** GetData() { return m_items.data(); }
    void* GetAt(int index) const;
    void* operator[](int index) const { return GetAt(index); }

private:
    std::vector<void*> m_items;
};

} // namespace ZelUI
