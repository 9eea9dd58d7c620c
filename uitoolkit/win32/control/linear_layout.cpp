/*
 * Lays out a container's children in a row or column. PlaceLinearChildren describes each visible
 * child in axis terms (along and across), hands the list to ComputeLinearLayout, and then applies
 * the returned rectangles. Floating children are left to the container's SetFloatPos. The indexes
 * vector maps each described item back to its child, because hidden children are skipped.
 */
#include "linear_layout.h"

#include "linear_layout_arithmetic.h"

#include <algorithm>

namespace ZelUI {

namespace {

ImageRect ToImageRect(const RECT& r) { return ImageRect{r.left, r.top, r.right, r.bottom}; }

// Turns a child's width and height limits into along and across values; in a vertical layout
// "along" is height. A floating child is returned with only its flag set.
LinearLayoutItem DescribeChild(CControlUI* child, const SIZE& available, bool vertical)
{
    LinearLayoutItem item;
    item.floating = child->IsFloat();
    if (item.floating) return item;
    // Each child is estimated against the whole inner size, not against what earlier siblings
    // leave over.
    const SIZE estimate = child->EstimateSize(available);
    item.estimateAlong = vertical ? estimate.cy : estimate.cx;
    item.fixedAcross = vertical ? child->GetFixedWidth() : child->GetFixedHeight();
    item.minAlong = vertical ? child->GetMinHeight() : child->GetMinWidth();
    item.maxAlong = vertical ? child->GetMaxHeight() : child->GetMaxWidth();
    item.minAcross = vertical ? child->GetMinWidth() : child->GetMinHeight();
    item.maxAcross = vertical ? child->GetMaxWidth() : child->GetMaxHeight();
    item.padding = ToImageRect(child->GetPadding());
    return item;
}

} // namespace

SIZE PlaceLinearChildren(CContainerUI& container, const RECT& inner, bool vertical)
{
    const SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
    // indexes[k] is the child number of items[k], kept parallel to it.
    std::vector<int> indexes;
    std::vector<LinearLayoutItem> items;
    for (int i = 0; i < container.GetChildCount(); ++i) {
        CControlUI* child = container.GetChildAt(i);
        if (!child->IsVisible()) continue;
        indexes.push_back(i);
        items.push_back(DescribeChild(child, available, vertical));
    }
    const LinearLayoutResult result =
        ComputeLinearLayout(items, ToImageRect(inner), container.GetChildPadding(), vertical);
    // The across size counts only non-floating children with a fixed across size, plus their
    // padding. For example, in a horizontal layout, fixed height 30 with padding top 2 and bottom
    // 3 gives 35.
    long across = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const ImageRect& pad = items[k].padding;
        const long padAcross = vertical ? pad.left + pad.right : pad.top + pad.bottom;
        if (!items[k].floating && items[k].fixedAcross > 0) across = std::max(across, items[k].fixedAcross + padAcross);
        if (items[k].floating) {
            container.SetFloatPos(indexes[k]);
            continue;
        }
        const ImageRect& r = result.rects[k];
        container.GetChildAt(indexes[k])
            ->SetPos(RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                          static_cast<LONG>(r.bottom)},
                     false);
    }
    // The along size is whatever ComputeLinearLayout reports as needed.
    const LONG along = static_cast<LONG>(result.needed);
    return vertical ? SIZE{static_cast<LONG>(across), along} : SIZE{along, static_cast<LONG>(across)};
}

} // namespace ZelUI
