// The vertical background gradient of "bkcolor", "bkcolor2" and "bkcolor3": two colours blend from the top
// to the bottom edge; with a third, the first blends into the second over the upper half and the second
// into the third over the lower half. The result is one column of premultiplied pixels (blue, green, red,
// alpha: the form the image blitter draws) that the painter stretches across the control's width.
#pragma once

#include <cstdint>
#include <vector>

namespace ZelUI {

// colours: 2 or 3 AARRGGBB values; height: rows of the control (0 or less gives no rows).
std::vector<uint32_t> VerticalGradientColumn(const std::vector<uint32_t>& colours, long height);

} // namespace ZelUI
