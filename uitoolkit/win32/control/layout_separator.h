// The drag separator of a vertical or horizontal layout ("sepheight", "sepwidth", "sepimm"): a strip at
// one edge of the layout that the mouse drags to resize the layout itself. A horizontal layout's
// "sepwidth" puts it at the right edge (negative: the left), a vertical layout's "sepheight" at the top
// (negative: the bottom). With "sepimm" the layout follows the mouse; without, it takes its new size
// when the button is released.
#pragma once

#include "control_ui.h"

namespace ZelUI {

class CLayoutSeparator
{
public:
    explicit CLayoutSeparator(bool vertical) : m_bVertical(vertical) {}

    void SetSize(int size) { m_iSize = size; }
    int GetSize() const { return m_iSize; }
    void SetImmediate(bool immediate) { m_bImmediate = immediate; }
    bool IsImmediate() const { return m_bImmediate; }

    // The strip inside the layout's rectangle; empty when the layout has no separator.
    RECT StripRect(const CControlUI& layout) const;
    bool Contains(const CControlUI& layout, POINT pt) const;
    // Mouse events on the layout: true when the separator took the event.
    bool HandleEvent(CControlUI& layout, TEventUI& event);

private:
    bool OnFarEdge() const { return m_bVertical ? m_iSize < 0 : m_iSize > 0; }
    long MouseAlongAxis(POINT pt) const { return m_bVertical ? pt.y : pt.x; }
    void ResizeTo(CControlUI& layout, long mouse);

    bool m_bVertical;
    int m_iSize = 0;
    bool m_bImmediate = false;
    bool m_bDragging = false;
    long m_lDragStartMouse = 0;
    long m_lDragStartSize = 0;
};

} // namespace ZelUI
