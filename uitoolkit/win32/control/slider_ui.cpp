/*
 * Turns the progress bar into a draggable slider. The thumb's rectangle and the value under the
 * mouse both come from the slider arithmetic helpers, given the control's rectangle, the range and
 * the thumb size. DoEvent feeds presses, drags, wheel turns and keys through MoveTo, which clamps
 * the value and sets it. A drag sends no notification until the button is released, and then
 * compares the result with the value saved at the press. m_uButtonState holds the captured, pushed
 * and hot bits that both event handling and PaintThumb read; painting draws the base bar first and
 * then the thumb.
 */
#include "slider_ui.h"

#include "attribute_values.h"
#include "button_ui.h"
#include "paint_manager.h"
#include "render_engine.h"
#include "slider_arithmetic.h"

namespace ZelUI {

namespace {

// The plain thumb drawn when the skin gives no thumb image.
const DWORD kThumbColor = 0xFF5A7FB0;
const DWORD kThumbHotColor = 0xFF3C8CE7;
const DWORD kThumbBorderColor = 0xFF2B5797;

} // namespace

// Single-line, centred text: the base class's style is replaced, not extended.
CSliderUI::CSliderUI() { m_uTextStyle = DT_SINGLELINE | DT_CENTER; }

LPCTSTR CSliderUI::GetClass() const { return _T("SliderUI"); }

LPVOID CSliderUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Slider")) == 0) return this;
    return CProgressUI::GetInterface(pstrName);
}

// Both flags are dropped when the slider is disabled. Enabled, it is a tab stop and picks its own
// cursor in DoEvent.
UINT CSliderUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_SETCURSOR | UIFLAG_TABSTOP : 0; }

void CSliderUI::SetThumbSize(SIZE szXY)
{
    m_szThumb = szXY;
    Invalidate();
}

void CSliderUI::SetEnabled(bool bEnable)
{
    CProgressUI::SetEnabled(bEnable);
    // Clearing every state bit also drops a capture in progress, so a later button up neither
    // finishes a drag nor sends valuechanged.
    if (!IsEnabled()) m_uButtonState = 0;
}

// Packs the bounds into the helpers' range type; nothing is ordered or clamped here.
static SliderRange RangeOf(int min, int max)
{
    SliderRange range;
    range.min = min;
    range.max = max;
    return range;
}

RECT CSliderUI::GetThumbRect() const
{
    const SliderRange range = RangeOf(m_nMin, m_nMax);
    const LONG width = m_rcItem.right - m_rcItem.left;
    const LONG height = m_rcItem.bottom - m_rcItem.top;
    if (m_bHorizontal) {
        // The offset along the track comes from SliderThumbOffset, given the range, the value, the
        // track width and the thumb width. Across the track the thumb is centred: a height of 30
        // and a thumb of 10 put its top 10 pixels down.
        const LONG left = m_rcItem.left + SliderThumbOffset(range, m_nValue, width, m_szThumb.cx);
        const LONG top = m_rcItem.top + (height - m_szThumb.cy) / 2;
        return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
    }
    // Vertical sliders grow upwards, like vertical progress bars.
    const LONG top = m_rcItem.bottom - m_szThumb.cy - SliderThumbOffset(range, m_nValue, height, m_szThumb.cy);
    const LONG left = m_rcItem.left + (width - m_szThumb.cx) / 2;
    return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
}

int CSliderUI::ValueAtPoint(POINT pt) const
{
    const SliderRange range = RangeOf(m_nMin, m_nMax);
    // The point is measured from the left edge, or up from the bottom edge for vertical sliders,
    // which are the same origins GetThumbRect uses.
    if (m_bHorizontal) return SliderValueAt(range, pt.x - m_rcItem.left, m_rcItem.right - m_rcItem.left, m_szThumb.cx);
    return SliderValueAt(range, m_rcItem.bottom - pt.y, m_rcItem.bottom - m_rcItem.top, m_szThumb.cy);
}

void CSliderUI::MoveTo(int value, bool notify)
{
    const int before = m_nValue;
    // The earlier value is kept so that only a real change notifies. The new value passes through
    // the range's Clamp before SetValue.
    SetValue(RangeOf(m_nMin, m_nMax).Clamp(value));
    if (notify && m_nValue != before && m_pManager != NULL) m_pManager->SendNotify(this, _T("valuechanged"));
}

void CSliderUI::DoEvent(TEventUI& event)
{
    // With the mouse turned off, mouse events go to the parent instead of stopping here; without a
    // parent the base class handles them.
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent != NULL)
            m_pParent->DoEvent(event);
        else
            CProgressUI::DoEvent(event);
        return;
    }
    const SliderRange range = RangeOf(m_nMin, m_nMax);
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled() && ::PtInRect(&m_rcItem, event.ptMouse)) {
            // A press anywhere on the track, not only on the thumb, captures the drag and moves
            // the thumb to the point. A double click counts as a press. The starting value is
            // saved for the comparison on release.
            m_uButtonState |= UISTATE_CAPTURED | UISTATE_PUSHED;
            m_nValueAtPress = m_nValue;
            MoveTo(ValueAtPoint(event.ptMouse), false);
        }
        return;
    case UIEVENT_MOUSEMOVE:
        // While dragging, the value follows the mouse without notifying.
        if (m_uButtonState & UISTATE_CAPTURED) MoveTo(ValueAtPoint(event.ptMouse), false);
        return;
    case UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            m_uButtonState &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
            // The release point sets the final value before it is compared with the value saved at
            // the press.
            MoveTo(ValueAtPoint(event.ptMouse), false);
            // One notification for the whole drag, and none when the thumb ends where it started.
            if (m_nValue != m_nValueAtPress && m_pManager != NULL) m_pManager->SendNotify(this, _T("valuechanged"));
            Invalidate();
        }
        return;
    case UIEVENT_SCROLLWHEEL:
        // One step in the direction wParam gives: SB_LINEUP passes true, anything else false. Each
        // wheel step notifies.
        if (IsEnabled()) MoveTo(SliderStep(range, m_nValue, m_nStep, event.wParam == SB_LINEUP), true);
        return;
    case UIEVENT_KEYDOWN:
        if (!IsEnabled()) return;
        switch (event.chKey) {
        // Left and Down share SliderStep's false direction, and Right and Up its true one.
        case VK_LEFT:
        case VK_DOWN:
            MoveTo(SliderStep(range, m_nValue, m_nStep, false), true);
            return;
        case VK_RIGHT:
        case VK_UP:
            MoveTo(SliderStep(range, m_nValue, m_nStep, true), true);
            return;
        // Page Up and Page Down move ten steps at once: a step of 5 gives 50.
        case VK_PRIOR:
            MoveTo(SliderStep(range, m_nValue, m_nStep * 10, true), true);
            return;
        case VK_NEXT:
            MoveTo(SliderStep(range, m_nValue, m_nStep * 10, false), true);
            return;
        // Home and End jump to the range's effective bounds.
        case VK_HOME:
            MoveTo(range.EffectiveMin(), true);
            return;
        case VK_END:
            MoveTo(range.EffectiveMax(), true);
            return;
        default:
            break;
        }
        // Keys not handled above go on to the base class.
        break;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
        if (IsEnabled()) {
            if (event.Type == UIEVENT_MOUSEENTER)
                m_uButtonState |= UISTATE_HOT;
            else
                m_uButtonState &= ~UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        return;
    default:
        break;
    }
    CProgressUI::DoEvent(event);
}

void CSliderUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    if (name == _T("thumbimage"))
        m_sThumbImage = pstrValue;
    else if (name == _T("thumbhotimage"))
        m_sThumbHotImage = pstrValue;
    else if (name == _T("thumbpushedimage"))
        m_sThumbPushedImage = pstrValue;
    else if (name == _T("thumbsize")) {
        long n[2];
        ParseNumberList(pstrValue, n, 2);
        // Negative sizes become 0: "-4,12" gives a thumb 0 wide and 12 high.
        SetThumbSize(SIZE{n[0] > 0 ? n[0] : 0, n[1] > 0 ? n[1] : 0});
    } else if (name == _T("step"))
        SetChangeStep(ParseNumber(pstrValue, 1));
    else
        CProgressUI::SetAttribute(pstrName, pstrValue);
}

void CSliderUI::PaintStatusImage(HDC hDC)
{
    // The base bar is painted first so that the thumb lands on top of it.
    CProgressUI::PaintStatusImage(hDC);
    PaintThumb(hDC);
}

void CSliderUI::PaintThumb(HDC hDC)
{
    const RECT thumb = GetThumbRect();
    // The thumb image is drawn into the thumb's rectangle, given relative to the control.
    CUIString dest;
    // The dest offsets are relative to m_rcItem: a thumb whose left edge is at 110, in a control
    // whose left edge is at 100, gets a dest left of 10.
    dest.Format(_T("dest='%ld,%ld,%ld,%ld'"), thumb.left - m_rcItem.left, thumb.top - m_rcItem.top,
                thumb.right - m_rcItem.left, thumb.bottom - m_rcItem.top);
    // Candidates in priority order: pushed, then hot, then normal. A state that is not set leaves
    // a NULL that the loop skips.
    CUIString* candidates[] = {
        (m_uButtonState & UISTATE_PUSHED) ? &m_sThumbPushedImage : NULL,
        (m_uButtonState & UISTATE_HOT) ? &m_sThumbHotImage : NULL,
        &m_sThumbImage,
    };
    bool anyImage = false;
    for (CUIString* image : candidates) {
        if (image == NULL || image->IsEmpty()) continue;
        anyImage = true;
        if (CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, *image, dest)) return;
        image->Empty(); // a thumb image that cannot be drawn is not tried again
    }
    // If any image was configured, nothing is drawn on this pass, even when every image failed and
    // was emptied. The plain thumb appears on later paints, once all images are empty.
    if (anyImage) return;
    // Hot and pushed share the lit colour.
    const bool lit = (m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) != 0;
    CRenderEngine::DrawColor(hDC, thumb, lit ? kThumbHotColor : kThumbColor);
    CRenderEngine::DrawBorder(hDC, thumb, 1, kThumbBorderColor);
}

} // namespace ZelUI
