/*
 * Holds a label's text look (colour, font index, DrawText style bits, padding, tagged-text and
 * effect switches) and draws its text from those values. Each setter stores its value and calls
 * Invalidate. SetAttribute maps skin attributes onto the setters or onto style bits, gives effect
 * attributes to m_effects and passes the rest to CControlUI. PaintText picks a colour and calls
 * DrawLabelText, which chooses tagged, effect or plain drawing. Tagged drawing saves link
 * positions in m_textLayout, and HandleLinkEvent hit-tests against them, so links answer only
 * after the text has been painted once.
 */
#include "label_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

// A colour of 0 means "use the manager's default" in PaintText; a font of -1 is the unset value
// that CListElementUI::PaintText replaces with its owner's font.
CLabelUI::CLabelUI()
    : m_dwTextColor(0), m_dwDisabledTextColor(0), m_iFont(-1),
      m_uTextStyle(DT_VCENTER | DT_SINGLELINE), m_rcTextPadding{0, 0, 0, 0}, m_bShowHtml(false)
{}

LPCTSTR CLabelUI::GetClass() const { return _T("LabelUI"); }

LPVOID CLabelUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Label")) == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

void CLabelUI::SetTextStyle(UINT uStyle)
{
    m_uTextStyle = uStyle;
    Invalidate();
}

void CLabelUI::SetTextColor(DWORD dwTextColor)
{
    m_dwTextColor = dwTextColor;
    Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD dwTextColor)
{
    m_dwDisabledTextColor = dwTextColor;
    Invalidate();
}

void CLabelUI::SetFont(int index)
{
    m_iFont = index;
    Invalidate();
}

void CLabelUI::SetTextPadding(RECT rc)
{
    m_rcTextPadding = rc;
    Invalidate();
}

void CLabelUI::SetShowHtml(bool bShowHtml)
{
    m_bShowHtml = bShowHtml;
    Invalidate();
}

void CLabelUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    const CUIString value(pstrValue);
    // Each keyword is found by substring search, so one value can match several branches, applied
    // in order. DT_LEFT is 0 in Win32, so left alignment comes from clearing the other bits.
    // "left" and "right" also clear DT_SINGLELINE, but "center" does not.
    if (name == _T("align")) {
        if (value.Find(_T("left")) >= 0) {
            m_uTextStyle &= ~(DT_CENTER | DT_RIGHT | DT_SINGLELINE);
            m_uTextStyle |= DT_LEFT;
        }
        if (value.Find(_T("center")) >= 0) {
            m_uTextStyle &= ~(DT_LEFT | DT_RIGHT);
            m_uTextStyle |= DT_CENTER;
        }
        if (value.Find(_T("right")) >= 0) {
            m_uTextStyle &= ~(DT_LEFT | DT_CENTER | DT_SINGLELINE);
            m_uTextStyle |= DT_RIGHT;
        }
    } else if (name == _T("valign")) {
        // Every valign choice sets DT_SINGLELINE again, because DrawText honours DT_VCENTER and
        // DT_BOTTOM only on single-line text.
        if (value.Find(_T("top")) >= 0) {
            m_uTextStyle &= ~(DT_BOTTOM | DT_VCENTER);
            m_uTextStyle |= DT_TOP | DT_SINGLELINE;
        }
        if (value.Find(_T("vcenter")) >= 0) {
            m_uTextStyle &= ~(DT_TOP | DT_BOTTOM);
            m_uTextStyle |= DT_VCENTER | DT_SINGLELINE;
        }
        if (value.Find(_T("bottom")) >= 0) {
            m_uTextStyle &= ~(DT_TOP | DT_VCENTER);
            m_uTextStyle |= DT_BOTTOM | DT_SINGLELINE;
        }
    } else if (name == _T("endellipsis")) {
        // Only the ellipsis bit changes; alignment bits are kept.
        if (ParseBool(pstrValue))
            m_uTextStyle |= DT_END_ELLIPSIS;
        else
            m_uTextStyle &= ~DT_END_ELLIPSIS;
    } else if (name == _T("font"))
        SetFont(ParseNumber(pstrValue));
    else if (name == _T("textcolor"))
        SetTextColor(ParseColor(pstrValue));
    else if (name == _T("disabledtextcolor"))
        SetDisabledTextColor(ParseColor(pstrValue));
    else if (name == _T("textpadding")) {
        // The four numbers are taken as left, top, right and bottom insets.
        long n[4];
        ParseNumberList(pstrValue, n, 4);
        SetTextPadding(RECT{n[0], n[1], n[2], n[3]});
    } else if (name == _T("showhtml"))
        SetShowHtml(ParseBool(pstrValue));
    else if (m_effects.SetAttribute(pstrName, pstrValue))
        Invalidate();
    else
        CControlUI::SetAttribute(pstrName, pstrValue);
}

// Uses the label's own settings; the four-argument overload lets a subclass pass borrowed ones.
void CLabelUI::DrawLabelText(HDC hDC, LPCTSTR text, DWORD color) { DrawLabelText(hDC, text, color, OwnTextSettings()); }

void CLabelUI::DrawLabelText(HDC hDC, LPCTSTR text, DWORD color, const TextSettings& settings)
{
    // Insets the item rectangle; for example, item (0,0,100,20) with padding (4,2,4,2) draws into
    // (4,2,96,18).
    RECT rc = m_rcItem;
    rc.left += settings.padding.left;
    rc.right -= settings.padding.right;
    rc.top += settings.padding.top;
    rc.bottom -= settings.padding.bottom;
    // Tagged text skips the effects. It stores the returned layout for link hit-testing and passes
    // m_iHotLink so the hovered link is drawn differently.
    if (settings.html) {
        m_textLayout =
            CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, text, color, settings.font, settings.style, m_iHotLink);
        return;
    }
    // Effects are used only when they are on and DrawEffectText reports success; otherwise plain
    // DrawText runs.
    if (m_effects.enabled &&
        DrawEffectText(hDC, m_pManager->GetFont(settings.font), rc, text, color, settings.style, m_effects))
        return;
    CRenderEngine::DrawText(hDC, m_pManager, rc, text, color, settings.font, settings.style);
}

void CLabelUI::PaintText(HDC hDC)
{
    if (m_pManager == NULL) return;
    // A colour value of exactly 0 always means unset. A disabled label uses its disabled colour,
    // or the manager's disabled default.
    DWORD color = m_dwTextColor != 0 ? m_dwTextColor : m_pManager->GetDefaultFontColor();
    if (!IsEnabled())
        color = m_dwDisabledTextColor != 0 ? m_dwDisabledTextColor : m_pManager->GetDefaultDisabledColor();
    DrawLabelText(hDC, m_sText, color);
}

bool CLabelUI::HandleLinkEvent(TEventUI& event)
{
    // Links respond only while enabled and while the last tagged paint found at least one link.
    if (!IsEnabled() || !HasLinks()) return false;
    const int link = FindTaggedTextLink(m_textLayout, event.ptMouse.x, event.ptMouse.y);
    if (event.Type == UIEVENT_SETCURSOR && link >= 0) {
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        return true;
    }
    if (event.Type == UIEVENT_MOUSEMOVE || event.Type == UIEVENT_MOUSELEAVE) {
        // Leaving the control clears the hot link, and the control repaints only when the hot
        // index actually changes. Mouse moves still return false so other handling goes on.
        const int hot = event.Type == UIEVENT_MOUSELEAVE ? -1 : link;
        if (hot != m_iHotLink) {
            m_iHotLink = hot;
            Invalidate();
        }
    }
    // A release over a link sends "link" with its index as the WPARAM and consumes the event.
    if (event.Type == UIEVENT_BUTTONUP && link >= 0 && m_pManager != NULL) {
        m_pManager->SendNotify(this, _T("link"), static_cast<WPARAM>(link));
        return true;
    }
    return false;
}

} // namespace ZelUI
