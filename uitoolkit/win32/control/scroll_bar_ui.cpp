/*
 * Implements a scroll bar control. LayoutParts splits m_rcItem into two square arrow buttons, the
 * rail between them and a thumb placed by ComputeScrollThumb, and it runs again whenever the size,
 * range, position, page size or button set changes. DoEvent hit-tests those rectangles to choose
 * the pushed and hot parts. It repeats line or page steps on a timer while an arrow or the rail is
 * held, and it turns thumb drags back into a position with ScrollPosFromThumb. Every step goes
 * through MoveTo, which hands the position to the owning container when there is one and otherwise
 * stores it and sends "scroll". DoPaint draws each part from its per-state images, or else in flat
 * colours with drawn arrows.
 */
#include "scroll_bar_ui.h"

#include "arrow_glyph.h"
#include "attribute_values.h"
#include "container_ui.h"
#include "paint_manager.h"
#include "render_engine.h"
#include "scroll_bar_arithmetic.h"

namespace ZelUI {

namespace {

// The thickness across the bar. SetHorizontal also compares sizes against it to tell the default
// from sizes a skin set.
const int kDefaultThickness = 16;
// The shortest thumb length passed to ComputeScrollThumb.
const int kMinThumb = 16;
// The timer id for auto-repeat, and the repeat period in milliseconds.
const UINT kRepeatTimer = 1;
const UINT kRepeatInterval = 80;

// Fallback colours for parts that have no image.
const DWORD kTrackColor = 0xFFF0F0F0;
const DWORD kButtonColor = 0xFFE2E2E2;
const DWORD kThumbColor = 0xFFC2C2C2;
const DWORD kHotColor = 0xFFA8A8A8;
const DWORD kPushedColor = 0xFF8C8C8C;
const DWORD kArrowColor = 0xFF606060;
const DWORD kDisabledArrowColor = 0xFFB0B0B0;

// Point-in-rectangle test; an empty rectangle never contains a point.
bool Contains(const RECT& rc, POINT pt) { return ::PtInRect(&rc, pt) != FALSE; }

} // namespace

CScrollBarUI::CScrollBarUI()
    : m_pOwner(NULL), m_bHorizontal(false), m_nRange(100), m_nScrollPos(0), m_nLineSize(16), m_nPageSize(0),
      m_bShowButton1(true), m_bShowButton2(true), m_rcButton1{}, m_rcButton2{}, m_rcThumb{}, m_rcRail{},
      m_hotPart(kNone), m_pushedPart(kNone), m_ptDragStart{}, m_nDragStartThumb(0)
{
    // The bar starts vertical, so the default thickness is a width.
    m_cxyFixed.cx = kDefaultThickness;
}

LPCTSTR CScrollBarUI::GetClass() const { return _T("ScrollBarUI"); }

LPVOID CScrollBarUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ScrollBar")) == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

void CScrollBarUI::SetHorizontal(bool bHorizontal)
{
    if (m_bHorizontal == bHorizontal) return;
    m_bHorizontal = bHorizontal;
    // The default thickness moves to the other side; sizes the skin set itself stay.
    LONG& thickness = bHorizontal ? m_cxyFixed.cy : m_cxyFixed.cx;
    LONG& length = bHorizontal ? m_cxyFixed.cx : m_cxyFixed.cy;
    if (length == kDefaultThickness) length = 0;
    if (thickness == 0) thickness = kDefaultThickness;
    NeedParentUpdate();
}

void CScrollBarUI::SetScrollRange(int nRange)
{
    // A negative range counts as 0, and the current position is clamped again to the new range.
    nRange = nRange < 0 ? 0 : nRange;
    if (m_nRange == nRange) return;
    m_nRange = nRange;
    m_nScrollPos = ClampScrollPos(m_nScrollPos, m_nRange);
    LayoutParts();
    Invalidate();
}

void CScrollBarUI::SetScrollPos(int nPos)
{
    nPos = ClampScrollPos(nPos, m_nRange);
    // An unchanged position skips the layout and the repaint.
    if (m_nScrollPos == nPos) return;
    m_nScrollPos = nPos;
    LayoutParts();
    Invalidate();
}

void CScrollBarUI::SetPageSize(int nPage)
{
    // Only recomputes the parts; it does not invalidate and does not clamp the position.
    if (m_nPageSize == nPage) return;
    m_nPageSize = nPage;
    LayoutParts();
}

void CScrollBarUI::SetShowButton1(bool bShow)
{
    m_bShowButton1 = bShow;
    LayoutParts();
    Invalidate();
}

void CScrollBarUI::SetShowButton2(bool bShow)
{
    m_bShowButton2 = bShow;
    LayoutParts();
    Invalidate();
}

void CScrollBarUI::MoveTo(int nPos)
{
    nPos = ClampScrollPos(nPos, m_nRange);
    // With an owner, only this bar's axis of the owner's position is replaced and the other axis
    // is kept. The call returns without touching m_nScrollPos or sending "scroll".
    if (m_pOwner != NULL) {
        SIZE pos = m_pOwner->GetScrollPos();
        (m_bHorizontal ? pos.cx : pos.cy) = nPos;
        m_pOwner->SetScrollPos(pos);
        return;
    }
    // A bar on its own notifies only when the clamped position really changes.
    if (nPos == m_nScrollPos) return;
    SetScrollPos(nPos);
    if (m_pManager != NULL) m_pManager->SendNotify(this, _T("scroll"));
}

void CScrollBarUI::LineUp() { MoveTo(m_nScrollPos - m_nLineSize); }
void CScrollBarUI::LineDown() { MoveTo(m_nScrollPos + m_nLineSize); }

void CScrollBarUI::PageUp()
{
    // A page step keeps one line of overlap: a page of 200 with a line of 16 moves 184, while a
    // page of 10, or an unset 0, moves one line of 16.
    const int page = m_nPageSize > m_nLineSize ? m_nPageSize - m_nLineSize : m_nLineSize;
    MoveTo(m_nScrollPos - page);
}

void CScrollBarUI::PageDown()
{
    const int page = m_nPageSize > m_nLineSize ? m_nPageSize - m_nLineSize : m_nLineSize;
    MoveTo(m_nScrollPos + page);
}

void CScrollBarUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    // The parts depend on the rectangle, so they are laid out again after every resize.
    LayoutParts();
}

void CScrollBarUI::LayoutParts()
{
    const RECT& rc = m_rcItem;
    const int length = m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top;
    const int thickness = m_bHorizontal ? rc.bottom - rc.top : rc.right - rc.left;
    // Arrow buttons are square; on a bar too short for both they share its length.
    int button = thickness;
    const int buttons = (m_bShowButton1 ? 1 : 0) + (m_bShowButton2 ? 1 : 0);
    // Example: a thickness of 16 with a length of 20 and both buttons gives buttons of 10 each and
    // a track of 0.
    if (buttons > 0 && button * buttons > length) button = length / buttons;
    const int first = m_bShowButton1 ? button : 0;
    const int last = m_bShowButton2 ? button : 0;
    const int track = length - first - last > 0 ? length - first - last : 0;
    // With no page size set, the bar's own length stands in for the page.
    const int page = m_nPageSize > 0 ? m_nPageSize : length;
    const ScrollThumb thumb = ComputeScrollThumb(m_nRange, m_nScrollPos, page, track, kMinThumb);
    if (m_bHorizontal) {
        m_rcButton1 = RECT{rc.left, rc.top, rc.left + first, rc.bottom};
        m_rcButton2 = RECT{rc.right - last, rc.top, rc.right, rc.bottom};
        m_rcRail = RECT{rc.left + first, rc.top, rc.left + first + track, rc.bottom};
        m_rcThumb = RECT{m_rcRail.left + thumb.start, rc.top, m_rcRail.left + thumb.start + thumb.length, rc.bottom};
    } else {
        m_rcButton1 = RECT{rc.left, rc.top, rc.right, rc.top + first};
        m_rcButton2 = RECT{rc.left, rc.bottom - last, rc.right, rc.bottom};
        m_rcRail = RECT{rc.left, rc.top + first, rc.right, rc.top + first + track};
        m_rcThumb = RECT{rc.left, m_rcRail.top + thumb.start, rc.right, m_rcRail.top + thumb.start + thumb.length};
    }
    // With nothing to scroll there is no thumb to drag.
    if (m_nRange <= 0) m_rcThumb = RECT{};
}

CScrollBarUI::Part CScrollBarUI::HitPart(POINT pt) const
{
    // Buttons are tested before the thumb and the thumb before the rail, so overlapping rectangles
    // resolve in that order. Hidden buttons never match.
    if (m_bShowButton1 && Contains(m_rcButton1, pt)) return kButton1;
    if (m_bShowButton2 && Contains(m_rcButton2, pt)) return kButton2;
    if (Contains(m_rcThumb, pt)) return kThumb;
    // With nothing to scroll, a click on the rail does nothing.
    if (!Contains(m_rcRail, pt) || m_nRange <= 0) return kNone;
    // The side of the thumb that was clicked decides the page direction.
    const bool before = m_bHorizontal ? pt.x < m_rcThumb.left : pt.y < m_rcThumb.top;
    return before ? kRailBefore : kRailAfter;
}

void CScrollBarUI::RunPartAction(Part part)
{
    switch (part) {
    case kButton1:
        LineUp();
        break;
    case kButton2:
        LineDown();
        break;
    case kRailBefore:
        PageUp();
        break;
    case kRailAfter:
        PageDown();
        break;
    default:
        break;
    }
}

void CScrollBarUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    // A double click is treated like a press, so fast clicks each take a step.
    case UIEVENT_DBLCLICK: {
        // Presses are ignored while disabled; mouse moves and timers below are still handled.
        if (!IsEnabled()) return;
        m_pushedPart = HitPart(event.ptMouse);
        if (m_pushedPart == kThumb) {
            m_ptDragStart = event.ptMouse;
            // Saves the thumb's offset inside the rail. Drags add the mouse movement to this start
            // value, so rounding never builds up across moves.
            m_nDragStartThumb = m_bHorizontal ? m_rcThumb.left - m_rcRail.left : m_rcThumb.top - m_rcRail.top;
        } else if (m_pushedPart != kNone) {
            RunPartAction(m_pushedPart);
            // The first step happens at once; the timer repeats it while the button stays down.
            if (m_pManager != NULL) m_pManager->SetTimer(this, kRepeatTimer, kRepeatInterval);
        }
        Invalidate();
        return;
    }
    case UIEVENT_BUTTONUP:
        // Releasing the button stops the repeat and ends any drag.
        if (m_pManager != NULL) m_pManager->KillTimer(this, kRepeatTimer);
        m_pushedPart = kNone;
        Invalidate();
        return;
    case UIEVENT_TIMER:
        // Timers with other ids are not this bar's repeat and are ignored.
        if (event.wParam != kRepeatTimer) return;
        // Holding an arrow or the rail keeps scrolling, while the mouse stays on that part.
        if (m_pushedPart != kThumb && m_pushedPart != kNone && HitPart(m_pManager->GetMousePos()) == m_pushedPart)
            RunPartAction(m_pushedPart);
        return;
    case UIEVENT_MOUSEMOVE: {
        if (m_pushedPart == kThumb) {
            // Only the movement along the bar counts; crossing it does not stop the drag.
            const int moved = m_bHorizontal ? event.ptMouse.x - m_ptDragStart.x : event.ptMouse.y - m_ptDragStart.y;
            const int track = m_bHorizontal ? m_rcRail.right - m_rcRail.left : m_rcRail.bottom - m_rcRail.top;
            const int thumb = m_bHorizontal ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
            // The free length of the rail, track minus thumb, maps the thumb offset back to a
            // position.
            MoveTo(ScrollPosFromThumb(m_nRange, track, thumb, m_nDragStartThumb + moved));
            return;
        }
        const Part hot = HitPart(event.ptMouse);
        // Repaints only when the hovered part changes.
        if (hot != m_hotPart) {
            m_hotPart = hot;
            Invalidate();
        }
        return;
    }
    case UIEVENT_MOUSELEAVE:
        m_hotPart = kNone;
        Invalidate();
        return;
    case UIEVENT_SCROLLWHEEL:
        // A bar that belongs to a container lets the container handle the wheel.
        if (m_pOwner != NULL) {
            m_pOwner->DoEvent(event);
            return;
        }
        // On its own, SB_LINEDOWN scrolls down and any other wheel value scrolls up.
        if (event.wParam == SB_LINEDOWN)
            LineDown();
        else
            LineUp();
        return;
    default:
        // All other events go to the base control.
        CControlUI::DoEvent(event);
    }
}

bool CScrollBarUI::SetPartImage(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    struct Prefix
    {
        LPCTSTR text;
        PartImages* images;
    };
    // An attribute name is a prefix followed by a state, for example "thumbhotimage" sets
    // m_thumb.hot.
    const Prefix prefixes[] = {{_T("button1"), &m_button1},
                               {_T("button2"), &m_button2},
                               {_T("thumb"), &m_thumb},
                               {_T("rail"), &m_rail},
                               {_T("bk"), &m_bk}};
    for (const Prefix& prefix : prefixes) {
        const size_t length = _tcslen(prefix.text);
        // The first matching prefix decides. If the rest of the name is not one of the four
        // states, the method returns false without trying other prefixes.
        if (_tcsncmp(pstrName, prefix.text, length) != 0) continue;
        LPCTSTR state = pstrName + length;
        if (_tcscmp(state, _T("normalimage")) == 0)
            prefix.images->normal = pstrValue;
        else if (_tcscmp(state, _T("hotimage")) == 0)
            prefix.images->hot = pstrValue;
        else if (_tcscmp(state, _T("pushedimage")) == 0)
            prefix.images->pushed = pstrValue;
        else if (_tcscmp(state, _T("disabledimage")) == 0)
            prefix.images->disabled = pstrValue;
        else
            return false;
        Invalidate();
        return true;
    }
    return false;
}

void CScrollBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    // Part images are tried first. A name such as "bkcolor" starts with "bk" but has no image
    // state, so it falls through to the chain below.
    if (SetPartImage(pstrName, pstrValue)) return;
    if (name == _T("hor"))
        SetHorizontal(ParseBool(pstrValue));
    else if (name == _T("linesize"))
        SetLineSize(ParseNumber(pstrValue));
    else if (name == _T("range"))
        SetScrollRange(ParseNumber(pstrValue));
    else if (name == _T("value"))
        SetScrollPos(ParseNumber(pstrValue));
    else if (name == _T("showbutton1"))
        SetShowButton1(ParseBool(pstrValue));
    else if (name == _T("showbutton2"))
        SetShowButton2(ParseBool(pstrValue));
    else
        CControlUI::SetAttribute(pstrName, pstrValue);
}

void CScrollBarUI::PaintPart(HDC hDC, const RECT& rc, PartImages& images, Part part, DWORD fallback)
{
    // Empty rectangles, such as those of hidden buttons or a missing thumb, are not painted.
    if (::IsRectEmpty(&rc)) return;
    CUIString* image = &images.normal;
    DWORD color = fallback;
    // State priority is disabled, then pushed, then hot. A disabled part keeps the fallback
    // colour, and a state without its own image uses the normal one.
    if (!IsEnabled()) {
        if (!images.disabled.IsEmpty()) image = &images.disabled;
    } else if (part != kNone && m_pushedPart == part) {
        if (!images.pushed.IsEmpty()) image = &images.pushed;
        color = kPushedColor;
    } else if (part != kNone && m_hotPart == part) {
        if (!images.hot.IsEmpty()) image = &images.hot;
        color = kHotColor;
    }
    // An image that cannot be drawn is dropped, so a bad skin costs one failed load, not one per paint.
    if (!image->IsEmpty() && CRenderEngine::DrawImageString(hDC, m_pManager, rc, *image)) return;
    // Also reached when the chosen string was already empty. A dropped hot or pushed image means
    // that state uses the normal image from then on.
    image->Empty();
    CRenderEngine::DrawColor(hDC, rc, color);
}

void CScrollBarUI::PaintArrow(HDC hDC, const RECT& rc, bool first) const
{
    const ArrowDirection direction = m_bHorizontal ? (first ? ArrowDirection::Left : ArrowDirection::Right)
                                                   : (first ? ArrowDirection::Up : ArrowDirection::Down);
    // Arrows turn grey while the bar is disabled.
    DrawArrowGlyph(hDC, rc, direction, IsEnabled() ? kArrowColor : kDisabledArrowColor);
}

void CScrollBarUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT visible;
    // Nothing is drawn when the area to repaint misses the bar.
    if (!::IntersectRect(&visible, &rcPaint, &m_rcItem)) return;
    // The control's back colour, when set, replaces the default track colour.
    PaintPart(hDC, m_rcItem, m_bk, kNone, m_dwBackColor != 0 ? m_dwBackColor : kTrackColor);
    if (m_bShowButton1) {
        // The check comes before PaintPart, which can empty a failing normal image, so arrows
        // appear over that button from the next paint on.
        const bool plain = m_button1.normal.IsEmpty();
        PaintPart(hDC, m_rcButton1, m_button1, kButton1, kButtonColor);
        if (plain) PaintArrow(hDC, m_rcButton1, true);
    }
    if (m_bShowButton2) {
        const bool plain = m_button2.normal.IsEmpty();
        PaintPart(hDC, m_rcButton2, m_button2, kButton2, kButtonColor);
        if (plain) PaintArrow(hDC, m_rcButton2, false);
    }
    if (!::IsRectEmpty(&m_rcThumb)) {
        // A little inset keeps the plain thumb off the bar's edges.
        RECT thumb = m_rcThumb;
        // Only the plain thumb is inset, by 2 pixels on each side across the bar; a thumb image
        // fills its whole rectangle.
        if (m_thumb.normal.IsEmpty()) {
            if (m_bHorizontal)
                ::InflateRect(&thumb, 0, -2);
            else
                ::InflateRect(&thumb, -2, 0);
        }
        PaintPart(hDC, thumb, m_thumb, kThumb, kThumbColor);
        if (!m_rail.normal.IsEmpty()) PaintPart(hDC, m_rcThumb, m_rail, kThumb, kThumbColor);
    }
    // The border is drawn last, over all the parts.
    PaintBorder(hDC);
}

} // namespace ZelUI
