/*
 * Lays out stacked children in two passes over the items. The first pass sums the space taken by
 * fixed children, every padding and the child padding, then divides what is left equally among the
 * adjustable children. The second pass walks the items in order, advancing a position along the
 * axis and tracking both the space left and the fixed space still ahead, so the last adjustable
 * child takes the remainder. Floating children are skipped by both passes and keep an empty
 * rectangle. The float, separator and relativepos helpers are independent functions on rectangles
 * and numbers; relativepos fractions are computed once and then applied on each resize.
 */
#include "linear_layout_arithmetic.h"

#include <algorithm>

namespace ZelUI {

namespace {

// Low wins when low exceeds high, since max is taken last.
long Clamp(long value, long low, long high) { return std::max(low, std::min(value, high)); }

// Along-axis and across-axis views of rectangles, so one routine serves both directions.
struct Axis
{
    // True maps along to top, bottom and Height and across to left, right and Width; false swaps
    // the two.
    bool vertical;
    long before(const ImageRect& r) const { return vertical ? r.top : r.left; }
    long after(const ImageRect& r) const { return vertical ? r.bottom : r.right; }
    long sideA(const ImageRect& r) const { return vertical ? r.left : r.top; }
    long sideB(const ImageRect& r) const { return vertical ? r.right : r.bottom; }
    long along(const ImageRect& r) const { return vertical ? r.Height() : r.Width(); }
    long across(const ImageRect& r) const { return vertical ? r.Width() : r.Height(); }
};

} // namespace

LinearLayoutResult ComputeLinearLayout(const std::vector<LinearLayoutItem>& items, const ImageRect& inner,
                                       long childPadding, bool vertical)
{
    const Axis axis{vertical};
    LinearLayoutResult result;
    result.rects.resize(items.size());

    // Adjustable children add only their paddings to fixedTotal; fixed ones add their estimate
    // clamped to their limits.
    int adjustables = 0, placed = 0;
    long fixedTotal = 0;
    for (const LinearLayoutItem& item : items) {
        if (item.floating) continue;
        long along = item.estimateAlong;
        if (along == 0)
            ++adjustables;
        else
            along = Clamp(along, item.minAlong, item.maxAlong);
        fixedTotal += along + axis.before(item.padding) + axis.after(item.padding);
        ++placed;
    }
    // n placed children have n-1 gaps between them.
    if (placed > 1) fixedTotal += childPadding * (placed - 1);
    // Integer division drops the remainder, which the second pass gives to the last adjustable
    // child; with too little room every share is 0. Example: inner 101, one fixed child of 20, two
    // adjustables, child padding 10: fixedTotal is 20+10+10 = 40, share is (101-40)/2 = 30.
    const long share = adjustables > 0 ? std::max(0L, (axis.along(inner) - fixedTotal) / adjustables) : 0;

    // fixedAhead counts the fixed sizes, paddings and gaps still to come after the current child,
    // so remaining minus fixedAhead is what the last adjustable child may take.
    long position = axis.before(inner);
    long remaining = axis.along(inner);
    long fixedAhead = fixedTotal;
    int adjustablesLeft = adjustables;
    for (size_t i = 0; i < items.size(); ++i) {
        const LinearLayoutItem& item = items[i];
        if (item.floating) continue;
        const ImageRect& padding = item.padding;
        remaining -= axis.before(padding);
        fixedAhead -= axis.before(padding) + axis.after(padding);
        long along = item.estimateAlong;
        if (along == 0) {
            --adjustablesLeft;
            // Continuing the example: remaining is 101-(20+10)-(30+10) = 31 and nothing lies
            // ahead, so the last adjustable gets 31 rather than 30.
            along = adjustablesLeft == 0 ? std::max(0L, remaining - axis.after(padding) - fixedAhead) : share;
        } else {
            fixedAhead -= Clamp(along, item.minAlong, item.maxAlong);
        }
        // Adjustable sizes are clamped after the share was taken, so a limit can leave space
        // unused or push past the inner rectangle.
        along = Clamp(along, item.minAlong, item.maxAlong);

        long across = item.fixedAcross;
        // Across defaults to the inner size less the two side paddings, never below 0.
        if (across == 0) across = std::max(0L, axis.across(inner) - axis.sideA(padding) - axis.sideB(padding));
        across = Clamp(across, item.minAcross, item.maxAcross);

        ImageRect& rc = result.rects[i];
        // The rectangle starts after the near padding and runs along through the far padding;
        // across, it starts after the side padding.
        if (vertical) {
            rc.left = inner.left + padding.left;
            rc.top = position + padding.top;
            rc.right = rc.left + across;
            rc.bottom = position + padding.top + along + padding.bottom;
        } else {
            rc.left = position + padding.left;
            rc.top = inner.top + padding.top;
            rc.right = position + padding.left + along + padding.right;
            rc.bottom = rc.top + across;
        }
        const long step = along + axis.before(padding) + axis.after(padding);
        position += step + childPadding;
        // The near padding was taken before the child was sized; here its size, far padding and
        // following gap are taken.
        remaining -= along + childPadding + axis.after(padding);
        fixedAhead -= childPadding;
        result.needed += step + childPadding;
    }
    // A gap was added after every placed child, but the last one has none after it.
    if (placed > 0) result.needed -= childPadding;
    return result;
}

// Example: container right 200, x -10, width 50 gives right 190 and left 140.
ImageRect ComputeFloatRect(const ImageRect& container, long x, long y, long width, long height)
{
    ImageRect rc;
    if (x >= 0) {
        rc.left = container.left + x;
        rc.right = rc.left + width;
    } else {
        rc.right = container.right + x;
        rc.left = rc.right - width;
    }
    if (y >= 0) {
        rc.top = container.top + y;
        rc.bottom = rc.top + height;
    } else {
        rc.bottom = container.bottom + y;
        rc.top = rc.bottom - height;
    }
    return rc;
}

namespace {

// Clamps a fraction to [-10, 10].
double HeldFraction(double f) { return f < -10 ? -10 : (f > 10 ? 10 : f); }

long MovedEdge(long edge, long delta, double fraction)
{
    // The product is truncated toward zero, so a fraction of 0.5 on a growth of 3 moves the edge
    // by 1.
    return edge + static_cast<long>(static_cast<double>(delta) * HeldFraction(fraction));
}

} // namespace

long SeparatorDragSize(long startSize, long delta, bool separatorOnFarEdge, long minSize, long maxSize)
{
    long size = startSize + (separatorOnFarEdge ? delta : -delta);
    // A negative maxSize means no upper limit. The maximum is applied before the minimum, so
    // minSize wins when they conflict. Example: startSize 200 and delta 30 give 230 on the far
    // edge, 170 on the near edge.
    if (maxSize >= 0 && size > maxSize) size = maxSize;
    if (size < minSize) size = minSize;
    return size < 0 ? 0 : size;
}

EdgeFractions EdgeFractionsFromRelativePos(long moveX, long moveY, long zoomX, long zoomY)
{
    EdgeFractions f;
    f.left = HeldFraction(moveX / 100.0);
    f.top = HeldFraction(moveY / 100.0);
    // Summed in double so the long values cannot overflow. Example: move 50 and zoom 50 give left
    // 0.5 and right 1.0; a growth of 100 then moves the left edge by 50 and the right by 100.
    f.right = HeldFraction((static_cast<double>(moveX) + zoomX) / 100.0);
    f.bottom = HeldFraction((static_cast<double>(moveY) + zoomY) / 100.0);
    return f;
}

ImageRect MoveEdgesInProportion(const ImageRect& placed, long dx, long dy, const EdgeFractions& fractions)
{
    ImageRect rc;
    rc.left = MovedEdge(placed.left, dx, fractions.left);
    rc.top = MovedEdge(placed.top, dy, fractions.top);
    rc.right = MovedEdge(placed.right, dx, fractions.right);
    rc.bottom = MovedEdge(placed.bottom, dy, fractions.bottom);
    // When edges cross, only the right and bottom edges are pulled back to the left and top.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

} // namespace ZelUI
