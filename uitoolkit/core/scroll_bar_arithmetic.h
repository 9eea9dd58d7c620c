// The arithmetic of scroll bars on plain numbers, so it is tested natively: where the thumb sits and how
// long it is for a position within a range, which position a dragged thumb stands for, and which position
// brings an item into view. A range of 0 means the content fits; positions always stay in [0, range].
#pragma once

namespace ZelUI {

struct ScrollThumb
{
    long start = 0;  // offset of the thumb from the start of the track
    long length = 0; // thumb length; the whole track when there is nothing to scroll
};

// Clamps a scroll position into [0, range]; a negative range counts as 0.
long ClampScrollPos(long position, long range);

// The thumb for a track of trackLength pixels showing page pixels of page + range. The thumb is never
// shorter than minThumb (nor longer than the track).
ScrollThumb ComputeScrollThumb(long range, long position, long page, long trackLength, long minThumb);

// The position a thumb of thumbLength stands for when its start lies thumbStart pixels into the track.
long ScrollPosFromThumb(long range, long trackLength, long thumbLength, long thumbStart);

// The smallest change of position that shows [itemStart, itemEnd) (content coordinates) inside a view of
// page pixels; an item taller than the page is aligned at its start.
long ScrollPosToShow(long position, long page, long itemStart, long itemEnd, long range);

} // namespace ZelUI
