// The arithmetic of the vertical and horizontal layouts and of floating children, on plain numbers so it
// is tested natively: fixed children keep their estimated size, the others share what is left equally (the
// last one takes the remainder), each within its limits, with paddings and child padding between. The
// horizontal layout is the vertical one with the axes exchanged.
#pragma once

#include "image_description.h"

#include <vector>

namespace ZelUI {

// One visible child as the layout sees it; sizes are along and across the layout's axis.
struct LinearLayoutItem
{
    bool floating = false;  // placed by the float rule, not stacked
    long estimateAlong = 0; // 0: adjustable
    long fixedAcross = 0;   // 0: fill the inner size
    long minAlong = 0, maxAlong = 9999;
    long minAcross = 0, maxAcross = 9999;
    ImageRect padding; // left, top, right, bottom
};

struct LinearLayoutResult
{
    std::vector<ImageRect> rects; // one per item; floating items get an empty rectangle
    long needed = 0;              // total size along the axis, for the scroll range
};

LinearLayoutResult ComputeLinearLayout(const std::vector<LinearLayoutItem>& items, const ImageRect& inner,
                                       long childPadding, bool vertical);

// A floating child with fixed position (x, y) and size: a negative x or y measures from the right or
// bottom edge of the container's own rectangle.
ImageRect ComputeFloatRect(const ImageRect& container, long x, long y, long width, long height);

// "relativepos" keeps a floating child in proportion when its container is resized: each edge moves by its
// fraction of how much the container grew (dx, dy: its size now minus the size first laid out). The
// attribute's four percentages (move x, move y, zoom x, zoom y) give the left and top edges the move and the
// right and bottom edges move plus zoom. Fractions beyond +-10 are absurd and held there; an edge never
// passes the opposite one.
// A layout's drag separator ("sepwidth", "sepheight"): the layout's size after the mouse moved by delta
// along its axis since the drag began at startSize. A separator on the far edge (right, bottom) grows the
// layout as it moves away from it; one on the near edge (left, top) as it moves the other way. The size
// stays within [minSize, maxSize] and is never negative.
long SeparatorDragSize(long startSize, long delta, bool separatorOnFarEdge, long minSize, long maxSize);

struct EdgeFractions
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};
EdgeFractions EdgeFractionsFromRelativePos(long moveX, long moveY, long zoomX, long zoomY);
ImageRect MoveEdgesInProportion(const ImageRect& placed, long dx, long dy, const EdgeFractions& fractions);

} // namespace ZelUI
