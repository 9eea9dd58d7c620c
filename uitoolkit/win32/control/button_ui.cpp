/*
 * Implements a push button on top of the label. A state word of hot, pushed and captured bits
 * changes on mouse and keyboard events. Painting reads that word, together with the enabled and
 * focus state, to pick a background colour, a status image, a fore image and a text colour. A
 * press captures; moving out drops the pushed look without ending capture; a release inside calls
 * Activate, which sends click through the paint manager.
 */
#include "button_ui.h"

#include "attribute_values.h"
#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

CButtonUI::CButtonUI() : m_uButtonState(0), m_dwHotBkColor(0), m_dwHotTextColor(0), m_dwPushedTextColor(0)
{
    // Set in the constructor, so attributes applied later can replace it.
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

LPCTSTR CButtonUI::GetClass() const { return _T("ButtonUI"); }

LPVOID CButtonUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Button")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

UINT CButtonUI::GetControlFlags() const
{
    // Tab stop follows keyboard enablement, and a disabled button leaves the set-cursor flag off;
    // the UIEVENT_SETCURSOR case below sets the hand cursor.
    return (IsKeyboardEnabled() ? UIFLAG_TABSTOP : 0) | (IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

bool CButtonUI::Activate()
{
    // When the base Activate refuses, no click is sent.
    if (!CControlUI::Activate()) return false;
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("click"));
    return true;
}

void CButtonUI::SetEnabled(bool bEnable)
{
    CControlUI::SetEnabled(bEnable);
    // Dropping every state bit on disable also drops capture, so a later mouse release cannot
    // activate, and the button no longer paints hot or pushed.
    if (!IsEnabled()) m_uButtonState = 0;
}

void CButtonUI::DoEvent(TEventUI& event)
{
    // The bounds are exclusive markers, so only real mouse events are passed to the parent when
    // the button ignores the mouse.
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent != NULL) m_pParent->DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
        CLabelUI::DoEvent(event);
        return;
    case UIEVENT_KEYDOWN:
        // Space or Return activate on key down, with no pushed look painted.
        if (event.chKey == VK_SPACE || event.chKey == VK_RETURN) Activate();
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        // A double-click counts as a second press, so a fast double click activates twice when
        // both releases land inside.
        if (::PtInRect(&m_rcItem, event.ptMouse) && IsEnabled()) {
            m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSEMOVE:
        // Only a captured press tracks movement: dragging out clears pushed but keeps captured, so
        // dragging back in shows pushed again.
        if ((m_uButtonState & UISTATE_CAPTURED) != 0) {
            if (::PtInRect(&m_rcItem, event.ptMouse))
                m_uButtonState |= UISTATE_PUSHED;
            else
                m_uButtonState &= ~UISTATE_PUSHED;
            Invalidate();
        }
        return;
    case UIEVENT_BUTTONUP:
        if ((m_uButtonState & UISTATE_CAPTURED) != 0) {
            const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
            // State is cleared and a repaint queued before Activate; a release outside the
            // rectangle only cancels the press.
            m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
            if (inside) Activate();
        }
        return;
    case UIEVENT_CONTEXTMENU:
        if (IsContextMenuUsed() && m_pManager) m_pManager->SendNotify(this, _T("menu"), event.wParam, event.lParam);
        return;
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_uButtonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSELEAVE:
        if (IsEnabled()) {
            m_uButtonState &= ~UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        return;
    default:
        CLabelUI::DoEvent(event);
    }
}

void CButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("normalimage"))
        m_sNormalImage = pstrValue;
    else if (name == _T("hotimage"))
        m_sHotImage = pstrValue;
    else if (name == _T("pushedimage"))
        m_sPushedImage = pstrValue;
    else if (name == _T("focusedimage"))
        m_sFocusedImage = pstrValue;
    else if (name == _T("disabledimage"))
        m_sDisabledImage = pstrValue;
    else if (name == _T("foreimage"))
        m_sForeImage = pstrValue;
    else if (name == _T("hotforeimage"))
        m_sHotForeImage = pstrValue;
    else if (name == _T("focusedtextcolor"))
        m_dwFocusedTextColor = ParseColor(pstrValue);
    else if (name == _T("hotbkcolor"))
        m_dwHotBkColor = ParseColor(pstrValue);
    else if (name == _T("hottextcolor"))
        m_dwHotTextColor = ParseColor(pstrValue);
    else if (name == _T("pushedtextcolor"))
        m_dwPushedTextColor = ParseColor(pstrValue);
    else
        CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CButtonUI::PaintStatusImage(HDC hDC)
{
    // The first image of the current state that draws wins; a missing one is forgotten so it is not retried.
    CUIString* candidates[] = {
        !IsEnabled() ? &m_sDisabledImage : NULL,
        (m_uButtonState & UISTATE_PUSHED) ? &m_sPushedImage : NULL,
        (m_uButtonState & UISTATE_HOT) ? &m_sHotImage : NULL,
        IsFocused() ? &m_sFocusedImage : NULL,
        &m_sNormalImage,
    };
    // The hot background colour is drawn first so images cover it; zero means none.
    if ((m_uButtonState & UISTATE_HOT) && m_dwHotBkColor != 0) CRenderEngine::DrawColor(hDC, m_rcItem, m_dwHotBkColor);
    // Example: a button that is both hot and pushed tries the pushed image first; if it fails to
    // draw it is emptied and the hot image is tried, then the focused one if focused, then the
    // normal one.
    for (CUIString* image : candidates) {
        if (image == NULL || image->IsEmpty()) continue;
        if (DrawImage(hDC, *image)) break;
        image->Empty();
    }
    PaintForeImage(hDC);
}

void CButtonUI::PaintForeImage(HDC hDC)
{
    if ((m_uButtonState & UISTATE_HOT) != 0 && !m_sHotForeImage.IsEmpty()) {
        if (DrawImage(hDC, m_sHotForeImage)) return;
        m_sHotForeImage.Empty(); // missing: not tried again, the plain fore image stands in
    }
    // The plain fore image follows the same forgetting rule and is also what non-hot buttons draw.
    if (!m_sForeImage.IsEmpty() && !DrawImage(hDC, m_sForeImage)) m_sForeImage.Empty();
}

DWORD CButtonUI::StateTextColor() const
{
    // A colour of zero counts as unset and falls through: disabled uses its own colour or the
    // manager's default, then pushed, hot and focused colours in that order, then the text colour
    // or the manager's default font colour.
    if (!IsEnabled()) return m_dwDisabledTextColor != 0 ? m_dwDisabledTextColor : m_pManager->GetDefaultDisabledColor();
    if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedTextColor != 0) return m_dwPushedTextColor;
    if ((m_uButtonState & UISTATE_HOT) && m_dwHotTextColor != 0) return m_dwHotTextColor;
    if (IsFocused() && m_dwFocusedTextColor != 0) return m_dwFocusedTextColor;
    return m_dwTextColor != 0 ? m_dwTextColor : m_pManager->GetDefaultFontColor();
}

void CButtonUI::PaintText(HDC hDC)
{
    // StateTextColor reads the manager's default colours, so the manager is checked here before it
    // is called.
    if (m_pManager == NULL) return;
    DrawLabelText(hDC, m_sText, StateTextColor());
}

} // namespace ZelUI
