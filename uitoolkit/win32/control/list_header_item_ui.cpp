#include "list_header_item_ui.h"

namespace ZelUI {

LPCTSTR CListHeaderItemUI::GetClass() const { return _T("ListHeaderItemUI"); }

LPVOID CListHeaderItemUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListHeaderItem")) == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

} // namespace ZelUI
