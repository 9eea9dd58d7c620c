// CStdValArray: a growable array of fixed-size values (records copied in by bytes), for the toolkit's
// small plain records such as the rectangles of links in tagged text.
#pragma once

#include <vector>

namespace ZelUI {

class CStdValArray
{
public:
    explicit CStdValArray(int elementSize, int preallocate = 0);

    void Empty();
    bool IsEmpty() const { return m_data.empty(); }
    bool Add(const void* value);
    bool Remove(int index);
    int GetSize() const;
    void* GetData() { return m_data.data(); }
    void* GetAt(int index);
    void* operator[](int index) { return GetAt(index); }

private:
    int m_elementSize;
    std::vector<unsigned char> m_data;
};

} // namespace ZelUI
