#include "text_ui.h"

namespace ZelUI {

LPCTSTR CTextUI::GetClass() const { return _T("TextUI"); }

LPVOID CTextUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Text")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

} // namespace ZelUI
