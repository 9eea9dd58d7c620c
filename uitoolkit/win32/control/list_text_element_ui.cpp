#include "list_text_element_ui.h"

namespace ZelUI {

LPVOID CListTextElementUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListTextElement")) == 0) return this;
    return CListLabelElementUI::GetInterface(pstrName);
}

} // namespace ZelUI
