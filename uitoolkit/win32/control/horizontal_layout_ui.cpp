#include "horizontal_layout_ui.h"

#include "linear_layout.h"

namespace ZelUI {

LPCTSTR CHorizontalLayoutUI::GetClass() const { return _T("HorizontalLayoutUI"); }

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("HorizontalLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

SIZE CHorizontalLayoutUI::PlaceChildren(const RECT& view)
{
    // Shifted by the scroll position; across the axis the children get the room the scroll range adds.
    const SIZE pos = OwnScrollPos();
    const SIZE range = OwnScrollRange();
    RECT content = view;
    ::OffsetRect(&content, -pos.cx, -pos.cy);
    content.bottom += range.cy;
    return PlaceLinearChildren(*this, content, false);
}

} // namespace ZelUI
