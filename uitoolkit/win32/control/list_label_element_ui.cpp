/*
 * A list item that gives each event to the shared item handling first and passes unhandled events
 * to CListElementUI.
 */
#include "list_label_element_ui.h"

namespace ZelUI {

LPVOID CListLabelElementUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListLabelElement")) == 0) return this;
    return CListElementUI::GetInterface(pstrName);
}

void CListLabelElementUI::DoEvent(TEventUI& event)
{
    if (!HandleItemEvent(*this, event, m_bHot)) CListElementUI::DoEvent(event);
}

} // namespace ZelUI
