#include "scroll_bar_ui.h"

namespace ZelUI {

LPCTSTR CScrollBarUI::GetClass() const { return _T("ScrollBarUI"); }

LPVOID CScrollBarUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ScrollBar")) == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

} // namespace ZelUI
