#include "rich_edit_ui.h"

namespace ZelUI {

LPCTSTR CRichEditUI::GetClass() const { return _T("RichEditUI"); }

LPVOID CRichEditUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("RichEdit")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

} // namespace ZelUI
