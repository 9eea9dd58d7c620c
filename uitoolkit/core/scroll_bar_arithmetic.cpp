/*
 * Scroll-bar arithmetic on plain longs. ComputeScrollThumb and ScrollPosFromThumb both round to
 * the nearest integer, so each undoes the other, and every position they return passes through
 * ClampScrollPos.
 */
#include "scroll_bar_arithmetic.h"

#include <algorithm>

namespace ZelUI {

long ClampScrollPos(long position, long range)
{
    // Covers both an empty range and negative positions, so the result is never below 0.
    if (range <= 0 || position <= 0) return 0;
    return std::min(position, range);
}

ScrollThumb ComputeScrollThumb(long range, long position, long page, long trackLength, long minThumb)
{
    ScrollThumb thumb;
    if (trackLength <= 0) return thumb;
    if (range <= 0) {
        thumb.length = trackLength;
        return thumb;
    }
    page = std::max(page, 0L);
    // Widened arithmetic: ranges of thousands of rows times track pixels stay far from overflow.
    const long long proportional = static_cast<long long>(trackLength) * page / (static_cast<long long>(page) + range);
    thumb.length = static_cast<long>(std::min<long long>(trackLength, std::max<long long>(proportional, minThumb)));
    const long travel = trackLength - thumb.length;
    // Rounded both here and in ScrollPosFromThumb, so a thumb put where a position says gives it back.
    thumb.start =
        static_cast<long>((static_cast<long long>(travel) * ClampScrollPos(position, range) + range / 2) / range);
    return thumb;
}

long ScrollPosFromThumb(long range, long trackLength, long thumbLength, long thumbStart)
{
    const long travel = trackLength - thumbLength;
    // A thumb that fills the track has no travel, so any drag means position 0.
    if (range <= 0 || travel <= 0) return 0;
    // Example: thumbStart 35, range 700, travel 70 gives (24500 + 35)/70 = 350, the position the
    // thumb was drawn for.
    const long long scaled = (static_cast<long long>(thumbStart) * range + travel / 2) / travel;
    return ClampScrollPos(static_cast<long>(std::max<long long>(std::min<long long>(scaled, range), 0)), range);
}

long ScrollPosToShow(long position, long page, long itemStart, long itemEnd, long range)
{
    position = ClampScrollPos(position, range);
    // An item above the view, or taller than the page, is scrolled so that its start is at the
    // top.
    if (itemStart < position || itemEnd - itemStart > page) return ClampScrollPos(itemStart, range);
    // An item below the view is scrolled just far enough for its end to touch the bottom. Example:
    // position 0, page 100, item [150, 180) gives 80.
    if (itemEnd > position + page) return ClampScrollPos(itemEnd - page, range);
    return position;
}

} // namespace ZelUI
