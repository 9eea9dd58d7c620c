/*
 * A list column title. Its attributes go straight into fields, followed by one repaint. DoEvent
 * sorts mouse input by whether it lands on the separator strip: a press there (when draggable)
 * sets the kDragging bit, later moves resize through DragSeparatorTo, and release clears it. A
 * press elsewhere sets the pushed bit and sends "headerclick". m_uButtonState is shared between
 * event handling and PaintStatusImage, which draws the first usable state image and then the
 * separator image.
 */
#include "list_header_item_ui.h"

#include "attribute_values.h"
#include "button_ui.h"
#include "paint_manager.h"
#include "render_engine.h"

namespace ZelUI {

namespace {
// Button-state bit of a separator drag in progress (beside the pushed and hot bits of a button).
const UINT kDragging = UISTATE_CAPTURED;
// Narrowest width a separator drag may leave the column.
const int kMinColumnWidth = 16;
} // namespace

LPCTSTR CListHeaderItemUI::GetClass() const { return _T("ListHeaderItemUI"); }

LPVOID CListHeaderItemUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListHeaderItem")) == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

// Reports the set-cursor flag only while enabled and when a separator exists; otherwise no flags.
UINT CListHeaderItemUI::GetControlFlags() const { return IsEnabled() && m_iSepWidth != 0 ? UIFLAG_SETCURSOR : 0; }

void CListHeaderItemUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    const CUIString value(pstrValue);
    // Recognised names only set fields and reach the single Invalidate at the end. Unrecognised
    // names go to the base control and return early.
    if (name == _T("dragable"))
        m_bDragable = ParseBool(pstrValue);
    else if (name == _T("sepwidth"))
        m_iSepWidth = ParseNumber(pstrValue);
    else if (name == _T("align")) {
        // A column title is always one line; only the horizontal placement changes.
        UINT align = m_uTextStyle & (DT_LEFT | DT_CENTER | DT_RIGHT);
        // Checked in order, so the last match wins: "left right" gives DT_RIGHT. Vertical bits and
        // DT_SINGLELINE are kept.
        if (value.Find(_T("left")) >= 0) align = DT_LEFT;
        if (value.Find(_T("center")) >= 0) align = DT_CENTER;
        if (value.Find(_T("right")) >= 0) align = DT_RIGHT;
        m_uTextStyle = (m_uTextStyle & ~(DT_LEFT | DT_CENTER | DT_RIGHT)) | align;
    } else if (name == _T("endellipsis")) {
        if (ParseBool(pstrValue))
            m_uTextStyle |= DT_END_ELLIPSIS;
        else
            m_uTextStyle &= ~DT_END_ELLIPSIS;
    } else if (name == _T("font"))
        m_iFont = ParseNumber(pstrValue);
    else if (name == _T("textcolor"))
        m_dwTextColor = ParseColor(pstrValue);
    else if (name == _T("textpadding")) {
        // The four numbers are left, top, right and bottom.
        long n[4];
        ParseNumberList(pstrValue, n, 4);
        m_rcTextPadding = RECT{n[0], n[1], n[2], n[3]};
    } else if (name == _T("showhtml"))
        m_bShowHtml = ParseBool(pstrValue);
    else if (name == _T("normalimage"))
        m_sNormalImage = pstrValue;
    else if (name == _T("hotimage"))
        m_sHotImage = pstrValue;
    else if (name == _T("pushedimage"))
        m_sPushedImage = pstrValue;
    else if (name == _T("focusedimage"))
        m_sFocusedImage = pstrValue;
    else if (name == _T("sepimage"))
        m_sSepImage = pstrValue;
    else {
        CControlUI::SetAttribute(pstrName, pstrValue);
        return;
    }
    Invalidate();
}

RECT CListHeaderItemUI::SeparatorRect() const
{
    // For an item spanning x 100..180, a width of 4 gives 176..180 and -4 gives 100..104. A width
    // of 0 gives an empty strip.
    RECT rc = m_rcItem;
    if (m_iSepWidth >= 0)
        rc.left = rc.right - m_iSepWidth;
    else
        rc.right = rc.left - m_iSepWidth;
    return rc;
}

void CListHeaderItemUI::DragSeparatorTo(const POINT& pt)
{
    // Dragging the right-hand separator right widens the column; the left-hand one works the other way.
    const int moved = m_iSepWidth >= 0 ? pt.x - m_ptLastMouse.x : m_ptLastMouse.x - pt.x;
    // A move that would go under the minimum is ignored and m_ptLastMouse is kept. For example,
    // width 40 moved -30 gives 10, which is rejected, so the next move is measured from the last
    // accepted point.
    const int width = GetWidth() + moved;
    if (moved == 0 || width < kMinColumnWidth) return;
    m_ptLastMouse = pt;
    SetFixedWidth(width);
}

void CListHeaderItemUI::DoEvent(TEventUI& event)
{
    // Mouse events for an item with the mouse disabled go to the parent; the two bounds themselves
    // are excluded.
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent != NULL) m_pParent->DoEvent(event);
        return;
    }
    // A disabled item gets only the base handling.
    if (!IsEnabled()) {
        CControlUI::DoEvent(event);
        return;
    }
    const RECT sep = SeparatorRect();
    const bool onSeparator = m_iSepWidth != 0 && ::PtInRect(&sep, event.ptMouse);
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        // A double click counts as a press. A press on a non-draggable separator neither pushes
        // nor drags, but still repaints.
        if (onSeparator && m_bDragable) {
            m_uButtonState |= kDragging;
            m_ptLastMouse = event.ptMouse;
        } else if (!onSeparator) {
            m_uButtonState |= UISTATE_PUSHED;
            if (m_pManager != NULL) m_pManager->SendNotify(this, _T("headerclick"));
        }
        Invalidate();
        return;
    case UIEVENT_BUTTONUP:
        // Release ends both drag and push, wherever the mouse is.
        m_uButtonState &= ~(kDragging | UISTATE_PUSHED);
        Invalidate();
        return;
    case UIEVENT_MOUSEMOVE:
        // Moves matter only during a drag; hover comes from MOUSEENTER and MOUSELEAVE.
        if (m_uButtonState & kDragging) DragSeparatorTo(event.ptMouse);
        return;
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, onSeparator && m_bDragable ? IDC_SIZEWE : IDC_ARROW));
        return;
    case UIEVENT_MOUSEENTER:
        m_uButtonState |= UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        m_uButtonState &= ~UISTATE_HOT;
        Invalidate();
        return;
    default:
        CControlUI::DoEvent(event);
    }
}

void CListHeaderItemUI::PaintStatusImage(HDC hDC)
{
    // Priority runs pushed, then hot, then focused, then normal; states not in effect are NULL.
    CUIString* candidates[] = {
        (m_uButtonState & UISTATE_PUSHED) ? &m_sPushedImage : NULL,
        (m_uButtonState & UISTATE_HOT) ? &m_sHotImage : NULL,
        IsFocused() ? &m_sFocusedImage : NULL,
        &m_sNormalImage,
    };
    for (CUIString* image : candidates) {
        if (image == NULL || image->IsEmpty()) continue;
        // The first image that draws ends the search. A failed one is emptied, so the next
        // candidate is tried now and it is skipped on later paints.
        if (DrawImage(hDC, *image)) break;
        image->Empty(); // a missing image is not tried again
    }
    // The separator image is drawn over the strip only when there is an image, a strip and a
    // manager; if it fails to draw it is emptied too.
    if (m_sSepImage.IsEmpty() || m_iSepWidth == 0 || m_pManager == NULL) return;
    if (!CRenderEngine::DrawImageString(hDC, m_pManager, SeparatorRect(), m_sSepImage)) m_sSepImage.Empty();
}

void CListHeaderItemUI::PaintText(HDC hDC)
{
    // Empty text draws nothing.
    if (m_pManager == NULL || m_sText.IsEmpty()) return;
    DWORD color = m_dwTextColor != 0 ? m_dwTextColor : m_pManager->GetDefaultFontColor();
    // A disabled title always takes the manager's disabled colour; there is no disabled text
    // colour of its own.
    if (!IsEnabled()) color = m_pManager->GetDefaultDisabledColor();
    RECT rc = {m_rcItem.left + m_rcTextPadding.left, m_rcItem.top + m_rcTextPadding.top,
               m_rcItem.right - m_rcTextPadding.right, m_rcItem.bottom - m_rcTextPadding.bottom};
    // The hot link is passed as -1 and the returned layout is not kept, so links in a title are
    // never tracked.
    if (m_bShowHtml)
        CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, color, m_iFont, m_uTextStyle, -1);
    else
        CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, m_iFont, m_uTextStyle);
}

} // namespace ZelUI
