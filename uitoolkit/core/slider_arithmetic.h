// Where a slider's thumb sits for a value and which value a mouse position means, on plain numbers so it
// is tested natively. The range follows the progress bar's rule: a maximum not above the minimum counts
// as minimum + 1, and values are clamped into the range. The thumb travels over the track less its own
// size, so it never leaves the control.
#pragma once

namespace ZelUI {

struct SliderRange
{
    int min = 0;
    int max = 100;
    // The minimum actually used: below the largest int, so that a maximum above it exists.
    int EffectiveMin() const;
    // The maximum actually used: at least minimum + 1.
    int EffectiveMax() const;
    int Clamp(int value) const;
};

// Offset of the thumb's leading edge from the track's start.
long SliderThumbOffset(const SliderRange& range, int value, long trackLength, long thumbLength);

// The value whose thumb is centred nearest to position (measured from the track's start).
int SliderValueAt(const SliderRange& range, long position, long trackLength, long thumbLength);

// The value after a step from the keyboard or the wheel (step below 1 counts as 1), clamped.
int SliderStep(const SliderRange& range, int value, int step, bool up);

} // namespace ZelUI
