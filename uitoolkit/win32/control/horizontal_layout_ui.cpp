#include "horizontal_layout_ui.h"

#include "linear_layout.h"

namespace ZelUI {

LPCTSTR CHorizontalLayoutUI::GetClass() const { return _T("HorizontalLayoutUI"); }

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("HorizontalLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    PlaceLinearChildren(*this, InnerRect(), false);
}

} // namespace ZelUI
