#include "list_text_element_ui.h"

namespace ZelUI {

LPVOID CListTextElementUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListTextElement")) == 0) return this;
    return CListLabelElementUI::GetInterface(pstrName);
}

UINT CListTextElementUI::GetControlFlags() const
{
    return CListLabelElementUI::GetControlFlags() | (HasLinks() && IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

void CListTextElementUI::DoEvent(TEventUI& event)
{
    // A press on a link still selects the row; the release on it is the link's.
    if (event.Type != UIEVENT_BUTTONDOWN && HandleLinkEvent(event)) return;
    CListLabelElementUI::DoEvent(event);
}

} // namespace ZelUI
