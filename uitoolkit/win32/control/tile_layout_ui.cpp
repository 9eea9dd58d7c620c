/*
 * Arranges visible children in a grid. It hands their size limits and padding, together with the
 * column count, cell size and child padding, to ComputeTileLayout, then applies the rectangles it
 * returns. PlaceChildren is the container's layout hook; the setters only store their values and
 * ask for a new layout.
 */
#include "tile_layout_ui.h"

#include "attribute_values.h"
#include "tile_layout_arithmetic.h"

#include <vector>

namespace ZelUI {

namespace {

// Copies the values the tile arithmetic needs from one child, so the helper works on plain data.
TileLayoutItem DescribeTile(CControlUI* child)
{
    TileLayoutItem item;
    item.floating = child->IsFloat();
    item.fixedWidth = child->GetFixedWidth();
    item.fixedHeight = child->GetFixedHeight();
    item.minWidth = child->GetMinWidth();
    item.maxWidth = child->GetMaxWidth();
    item.minHeight = child->GetMinHeight();
    item.maxHeight = child->GetMaxHeight();
    const RECT p = child->GetPadding();
    item.padding = ImageRect{p.left, p.top, p.right, p.bottom};
    return item;
}

} // namespace

LPCTSTR CTileLayoutUI::GetClass() const { return _T("TileLayoutUI"); }

LPVOID CTileLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("TileLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CTileLayoutUI::SetItemSize(SIZE szItem)
{
    m_szItem = szItem;
    NeedUpdate();
}

void CTileLayoutUI::SetColumns(int nCols)
{
    m_nColumns = nCols;
    NeedUpdate();
}

SIZE CTileLayoutUI::PlaceChildren(const RECT& view)
{
    const SIZE pos = OwnScrollPos();
    RECT content = view;
    ::OffsetRect(&content, -pos.cx, -pos.cy);
    // indexes maps each layout slot back to its child index, because hidden children are skipped:
    // with child 1 hidden, slot 1 is child 2.
    std::vector<int> indexes;
    std::vector<TileLayoutItem> items;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (!GetChildAt(i)->IsVisible()) continue;
        indexes.push_back(i);
        items.push_back(DescribeTile(GetChildAt(i)));
    }
    TileLayoutSettings settings;
    settings.columns = m_nColumns;
    settings.itemWidth = m_szItem.cx;
    settings.itemHeight = m_szItem.cy;
    settings.childPadding = m_iChildPadding;
    const TileLayoutResult result =
        ComputeTileLayout(items, ImageRect{content.left, content.top, content.right, content.bottom}, settings);
    for (size_t k = 0; k < items.size(); ++k) {
        // Floating children keep their own placement. They still sit in items, so result.rects
        // stays aligned with indexes.
        if (items[k].floating) {
            SetFloatPos(indexes[k]);
            continue;
        }
        const ImageRect& r = result.rects[k];
        GetChildAt(indexes[k])
            ->SetPos(RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                          static_cast<LONG>(r.bottom)},
                     false);
    }
    // Only a vertical extent is reported; no horizontal scrolling is asked for.
    return SIZE{0, static_cast<LONG>(result.needed)};
}

void CTileLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("itemsize")) == 0) {
        long n[2];
        ParseNumberList(pstrValue, n, 2);
        // Both sizes are taken as parsed, with no lower bound applied here.
        SetItemSize(SIZE{n[0], n[1]});
    } else if (_tcscmp(pstrName, _T("columns")) == 0)
        SetColumns(ParseNumber(pstrValue));
    else
        CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
