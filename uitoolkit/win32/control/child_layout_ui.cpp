#include "child_layout_ui.h"

namespace ZelUI {

LPCTSTR CChildLayoutUI::GetClass() const { return _T("ChildLayoutUI"); }

LPVOID CChildLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ChildLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

} // namespace ZelUI
