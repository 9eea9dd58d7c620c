/*
 * A label whose tagged text wraps across lines. Link clicks and hovering go through
 * HandleLinkEvent first, and only the events it does not take reach the label.
 */
#include "text_ui.h"

#include "paint_manager.h"

namespace ZelUI {

CTextUI::CTextUI()
{
    m_uTextStyle = DT_WORDBREAK;
    m_bShowHtml = true;
}

LPCTSTR CTextUI::GetClass() const { return _T("TextUI"); }

LPVOID CTextUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Text")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

CUIString CTextUI::GetLinkContent(int index) const
{
    // An index outside the link list gives an empty string instead of failing.
    if (index < 0 || index >= static_cast<int>(m_textLayout.links.size())) return CUIString();
    return CUIString(m_textLayout.links[index].target.c_str());
}

// The manager asks only controls with this flag which cursor they want.
UINT CTextUI::GetControlFlags() const { return HasLinks() && IsEnabled() ? UIFLAG_SETCURSOR : 0; }

void CTextUI::DoEvent(TEventUI& event)
{
    if (HandleLinkEvent(event)) return;
    CLabelUI::DoEvent(event);
}

} // namespace ZelUI
