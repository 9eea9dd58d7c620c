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
    if (index < 0 || index >= static_cast<int>(m_textLayout.links.size())) return CUIString();
    return CUIString(m_textLayout.links[index].target.c_str());
}

void CTextUI::DoEvent(TEventUI& event)
{
    const int link = FindTaggedTextLink(m_textLayout, event.ptMouse.x, event.ptMouse.y);
    if (event.Type == UIEVENT_SETCURSOR && link >= 0 && IsEnabled()) {
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        return;
    }
    if ((event.Type == UIEVENT_MOUSEMOVE || event.Type == UIEVENT_MOUSELEAVE) && IsEnabled()) {
        const int hot = event.Type == UIEVENT_MOUSELEAVE ? -1 : link;
        if (hot != m_iHotLink) {
            m_iHotLink = hot;
            Invalidate();
        }
    }
    if (event.Type == UIEVENT_BUTTONUP && link >= 0 && IsEnabled() && m_pManager != NULL) {
        m_pManager->SendNotify(this, _T("link"), static_cast<WPARAM>(link));
        return;
    }
    CLabelUI::DoEvent(event);
}

} // namespace ZelUI
