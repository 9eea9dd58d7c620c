// CTileLayoutUI: lays its children out in a grid of equal cells that flow left to right, then down
// ("columns", "itemsize"); the arithmetic is ComputeTileLayout's.
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CTileLayoutUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    SIZE GetItemSize() const { return m_szItem; }
    void SetItemSize(SIZE szItem);
    int GetColumns() const { return m_nColumns; }
    void SetColumns(int nCols);

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

protected:
    // Rows flow down from the view's top less the scroll position; the rows' height sets the scroll range.
    SIZE PlaceChildren(const RECT& view) override;

private:
    SIZE m_szItem = {0, 0};
    int m_nColumns = 0;
};

} // namespace ZelUI
