/*
 * SliderRange turns any min/max pair into a range of at least two values. The three functions then
 * map between values and thumb offsets over the same travel: track length less thumb length, never
 * below 0. A thumb placed at SliderThumbOffset and read back at its centre by SliderValueAt gives
 * the same value, up to rounding.
 */
#include "slider_arithmetic.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ZelUI {

// Example: min INT_MAX becomes INT_MAX - 1, leaving INT_MAX for the maximum.
int SliderRange::EffectiveMin() const { return min < INT_MAX ? min : INT_MAX - 1; }

// Example: min 10 with max 5 or 10 gives 11.
int SliderRange::EffectiveMax() const { return max > EffectiveMin() ? max : EffectiveMin() + 1; }

int SliderRange::Clamp(int value) const { return std::max(EffectiveMin(), std::min(value, EffectiveMax())); }

namespace {

long Travel(long trackLength, long thumbLength) { return std::max(0L, trackLength - std::max(0L, thumbLength)); }

} // namespace

long SliderThumbOffset(const SliderRange& range, int value, long trackLength, long thumbLength)
{
    // Doubles, because max minus min can exceed the int range when min is negative and max is
    // positive.
    const double span = static_cast<double>(range.EffectiveMax()) - range.EffectiveMin();
    const double share = (static_cast<double>(range.Clamp(value)) - range.EffectiveMin()) / span;
    // Example: range 0..100, value 25, track 200, thumb 20 gives travel 180 and offset 0.25*180 =
    // 45.
    return std::lround(share * Travel(trackLength, thumbLength));
}

int SliderValueAt(const SliderRange& range, long position, long trackLength, long thumbLength)
{
    const long travel = Travel(trackLength, thumbLength);
    // No travel means no division is possible, and every position stands for the minimum.
    if (travel == 0) return range.EffectiveMin();
    // The position is taken as the thumb's centre. Example: position 55 with thumb 20 gives 45,
    // which is share 0.25 of travel 180, so the value is 25.
    const double along = static_cast<double>(position) - std::max(0L, thumbLength) / 2.0;
    const double share = std::max(0.0, std::min(1.0, along / travel));
    const double span = static_cast<double>(range.EffectiveMax()) - range.EffectiveMin();
    return range.Clamp(static_cast<int>(std::lround(range.EffectiveMin() + share * span)));
}

int SliderStep(const SliderRange& range, int value, int step, bool up)
{
    // Computed in long long, because INT_MAX plus a step would overflow int.
    const long long delta = std::max(1, step);
    const long long next = static_cast<long long>(range.Clamp(value)) + (up ? delta : -delta);
    const long long high = range.EffectiveMax();
    return static_cast<int>(std::max<long long>(range.EffectiveMin(), std::min(next, high)));
}

} // namespace ZelUI
