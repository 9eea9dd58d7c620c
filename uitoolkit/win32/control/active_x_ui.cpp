#include "active_x_ui.h"

namespace ZelUI {

LPCTSTR CActiveXUI::GetClass() const { return _T("ActiveXUI"); }

LPVOID CActiveXUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ActiveX")) == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

} // namespace ZelUI
