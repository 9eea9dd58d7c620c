/*
 * Keeps the drag state of a layout's edge separator, driven by the layout's own events. StripRect
 * builds the strip from the layout's current position and the sign of m_iSize. HandleEvent tests
 * presses against the strip and, on button down, records the starting mouse coordinate and layout
 * size. ResizeTo turns mouse travel into a new fixed width or height, bounded by the layout's
 * minimum and maximum through SeparatorDragSize. A button down has to come first; moves and
 * releases do nothing unless a drag is in progress.
 */
#include "layout_separator.h"

#include "linear_layout_arithmetic.h"

#include <cstdlib>

namespace ZelUI {

RECT CLayoutSeparator::StripRect(const CControlUI& layout) const
{
    RECT rc = layout.GetPos();
    // The sign chooses the edge and the magnitude the thickness. For example, a horizontal layout
    // spanning x 0..200 with size -5 gets the strip 0..5; with +5 it gets 195..200.
    const long size = std::labs(m_iSize);
    if (m_iSize == 0) return RECT{0, 0, 0, 0};
    if (m_bVertical) {
        if (OnFarEdge())
            rc.top = rc.bottom - size;
        else
            rc.bottom = rc.top + size;
    } else {
        if (OnFarEdge())
            rc.left = rc.right - size;
        else
            rc.right = rc.left + size;
    }
    return rc;
}

bool CLayoutSeparator::Contains(const CControlUI& layout, POINT pt) const
{
    const RECT strip = StripRect(layout);
    return m_iSize != 0 && ::PtInRect(&strip, pt) != FALSE;
}

void CLayoutSeparator::ResizeTo(CControlUI& layout, long mouse)
{
    // Travel is always measured from the press, not the previous move, so each move recomputes
    // from the original size.
    const long delta = mouse - m_lDragStartMouse;
    const long size = SeparatorDragSize(m_lDragStartSize, delta, OnFarEdge(),
                                        m_bVertical ? layout.GetMinHeight() : layout.GetMinWidth(),
                                        m_bVertical ? layout.GetMaxHeight() : layout.GetMaxWidth());
    if (m_bVertical)
        layout.SetFixedHeight(static_cast<int>(size));
    else
        layout.SetFixedWidth(static_cast<int>(size));
}

bool CLayoutSeparator::HandleEvent(CControlUI& layout, TEventUI& event)
{
    // With no separator, or a disabled layout, every event passes through.
    if (m_iSize == 0 || !layout.IsEnabled()) return false;
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        // While dragging, the resize cursor stays even when the mouse leaves the strip.
        if (!m_bDragging && !Contains(layout, event.ptMouse)) return false;
        ::SetCursor(::LoadCursor(NULL, m_bVertical ? IDC_SIZENS : IDC_SIZEWE));
        return true;
    case UIEVENT_BUTTONDOWN:
        if (!Contains(layout, event.ptMouse)) return false;
        m_bDragging = true;
        m_lDragStartMouse = MouseAlongAxis(event.ptMouse);
        m_lDragStartSize = m_bVertical ? layout.GetHeight() : layout.GetWidth();
        return true;
    case UIEVENT_MOUSEMOVE:
        if (!m_bDragging) return false;
        // Without "sepimm", moves are consumed but the size changes only on release.
        if (m_bImmediate) ResizeTo(layout, MouseAlongAxis(event.ptMouse));
        return true;
    case UIEVENT_BUTTONUP:
        if (!m_bDragging) return false;
        m_bDragging = false;
        ResizeTo(layout, MouseAlongAxis(event.ptMouse));
        return true;
    default:
        return false;
    }
}

} // namespace ZelUI
