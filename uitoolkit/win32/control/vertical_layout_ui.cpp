#include "vertical_layout_ui.h"

#include "linear_layout.h"

namespace ZelUI {

LPCTSTR CVerticalLayoutUI::GetClass() const { return _T("VerticalLayoutUI"); }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("VerticalLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

SIZE CVerticalLayoutUI::PlaceChildren(const RECT& view)
{
    // Shifted by the scroll position; across the axis the children get the room the scroll range adds.
    const SIZE pos = OwnScrollPos();
    const SIZE range = OwnScrollRange();
    RECT content = view;
    ::OffsetRect(&content, -pos.cx, -pos.cy);
    content.right += range.cx;
    return PlaceLinearChildren(*this, content, true);
}

} // namespace ZelUI
