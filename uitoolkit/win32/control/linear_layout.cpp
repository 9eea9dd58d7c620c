#include "linear_layout.h"

namespace ZelUI {

namespace {

// The along-axis and across-axis views of a control's sizes, so one routine serves both directions.
struct Axis
{
    bool vertical;
    long along(const SIZE& s) const { return vertical ? s.cy : s.cx; }
    long across(const SIZE& s) const { return vertical ? s.cx : s.cy; }
    long before(const RECT& r) const { return vertical ? r.top : r.left; }
    long after(const RECT& r) const { return vertical ? r.bottom : r.right; }
    long sideA(const RECT& r) const { return vertical ? r.left : r.top; }
    long sideB(const RECT& r) const { return vertical ? r.right : r.bottom; }
    int minAlong(const CControlUI* c) const { return vertical ? c->GetMinHeight() : c->GetMinWidth(); }
    int maxAlong(const CControlUI* c) const { return vertical ? c->GetMaxHeight() : c->GetMaxWidth(); }
    int minAcross(const CControlUI* c) const { return vertical ? c->GetMinWidth() : c->GetMinHeight(); }
    int maxAcross(const CControlUI* c) const { return vertical ? c->GetMaxWidth() : c->GetMaxHeight(); }
    int fixedAcross(const CControlUI* c) const { return vertical ? c->GetFixedWidth() : c->GetFixedHeight(); }
};

long Clamp(long value, long low, long high)
{
    if (value < low) value = low;
    if (value > high) value = high;
    return value;
}

} // namespace

int PlaceLinearChildren(CContainerUI& container, const RECT& inner, bool vertical)
{
    const Axis axis{vertical};
    const SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
    const int childPadding = container.GetChildPadding();

    int adjustables = 0;
    long fixedTotal = 0;
    int placed = 0;
    for (int i = 0; i < container.GetChildCount(); ++i) {
        CControlUI* child = container.GetChildAt(i);
        if (!child->IsVisible() || child->IsFloat()) continue;
        const SIZE estimate = child->EstimateSize(available);
        const RECT padding = child->GetPadding();
        long along = axis.along(estimate);
        if (along == 0)
            ++adjustables;
        else
            along = Clamp(along, axis.minAlong(child), axis.maxAlong(child));
        fixedTotal += along + axis.before(padding) + axis.after(padding);
        ++placed;
    }
    if (placed > 1) fixedTotal += childPadding * (placed - 1);

    long share = 0;
    if (adjustables > 0) {
        share = (axis.along(available) - fixedTotal) / adjustables;
        if (share < 0) share = 0;
    }

    long position = axis.before(inner);
    long remaining = axis.along(available);
    long fixedAhead = fixedTotal;
    int adjustablesLeft = adjustables;
    long needed = 0;
    for (int i = 0; i < container.GetChildCount(); ++i) {
        CControlUI* child = container.GetChildAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            container.SetFloatPos(i);
            continue;
        }
        const RECT padding = child->GetPadding();
        remaining -= axis.before(padding);
        fixedAhead -= axis.before(padding) + axis.after(padding);
        const SIZE estimate = child->EstimateSize(available);
        long along = axis.along(estimate);
        if (along == 0) {
            --adjustablesLeft;
            along = adjustablesLeft == 0 ? remaining - axis.after(padding) - fixedAhead : share;
            if (along < 0) along = 0;
        } else {
            fixedAhead -= Clamp(along, axis.minAlong(child), axis.maxAlong(child));
        }
        along = Clamp(along, axis.minAlong(child), axis.maxAlong(child));

        long across = axis.fixedAcross(child);
        if (across == 0) across = axis.across(available) - axis.sideA(padding) - axis.sideB(padding);
        if (across < 0) across = 0;
        across = Clamp(across, axis.minAcross(child), axis.maxAcross(child));

        RECT rc;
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
        child->SetPos(rc, false);
        position += along + axis.before(padding) + axis.after(padding) + childPadding;
        remaining -= along + childPadding + axis.after(padding);
        fixedAhead -= childPadding;
        needed += along + axis.before(padding) + axis.after(padding) + childPadding;
    }
    if (placed > 0) needed -= childPadding;
    return static_cast<int>(needed);
}

} // namespace ZelUI
