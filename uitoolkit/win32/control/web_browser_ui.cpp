#include "web_browser_ui.h"

namespace ZelUI {

LPCTSTR CWebBrowserUI::GetClass() const { return _T("WebBrowserUI"); }

LPVOID CWebBrowserUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("WebBrowser")) == 0) return this;
    return CActiveXUI::GetInterface(pstrName);
}

} // namespace ZelUI
