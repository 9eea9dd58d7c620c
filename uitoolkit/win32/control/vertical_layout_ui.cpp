#include "vertical_layout_ui.h"

#include "linear_layout.h"

namespace ZelUI {

LPCTSTR CVerticalLayoutUI::GetClass() const { return _T("VerticalLayoutUI"); }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("VerticalLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    PlaceLinearChildren(*this, InnerRect(), true);
}

} // namespace ZelUI
