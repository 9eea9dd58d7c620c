// Scroll bar thumb placement, dragging and scrolling an item into view.
#include "scroll_bar_arithmetic.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TEST(ScrollBarArithmetic, ThumbSizeAndPlace)
{
    struct Case
    {
        long range, position, page, track, minThumb, start, length;
    };
    const Case cases[] = {
        {0, 0, 100, 80, 10, 0, 80},      // nothing to scroll: the thumb fills the track
        {0, 50, 100, 80, 10, 0, 80},     // a position beyond a zero range is ignored
        {100, 0, 100, 80, 10, 0, 40},    // half the content visible: half the track
        {100, 100, 100, 80, 10, 40, 40}, // at the end the thumb touches the end of the track
        {100, 50, 100, 80, 10, 20, 40},
        {100, 500, 100, 80, 10, 40, 40}, // positions beyond the range are clamped
        {100, -5, 100, 80, 10, 0, 40},
        {11400, 0, 600, 568, 16, 0, 28},         // 500 rows of 24 pixels in a 600-pixel view
        {1000000, 1000000, 100, 80, 10, 70, 10}, // a huge range keeps the minimum thumb
        {100, 50, 100, 6, 10, 0, 6},             // a track shorter than the minimum: the thumb is the track
        {100, 50, 100, 0, 10, 0, 0},             // no track at all
        {100, 50, -20, 80, 10, 35, 10},          // a negative page counts as none
    };
    for (const Case& c : cases) {
        const ScrollThumb t = ComputeScrollThumb(c.range, c.position, c.page, c.track, c.minThumb);
        EXPECT_EQ(t.start, c.start) << c.range << " " << c.position << " " << c.track;
        EXPECT_EQ(t.length, c.length) << c.range << " " << c.position << " " << c.track;
        EXPECT_LE(t.start + t.length, c.track < 0 ? 0 : c.track);
    }
}

TEST(ScrollBarArithmetic, DraggedThumbGivesBackItsPosition)
{
    // Every position maps to a thumb place that maps back to the same position (when the travel has
    // at least as many pixels as the range has positions).
    for (long position = 0; position <= 40; ++position) {
        const ScrollThumb t = ComputeScrollThumb(40, position, 100, 200, 10);
        EXPECT_EQ(ScrollPosFromThumb(40, 200, t.length, t.start), position);
    }
    EXPECT_EQ(ScrollPosFromThumb(100, 80, 40, -30), 0);   // dragged above the track
    EXPECT_EQ(ScrollPosFromThumb(100, 80, 40, 500), 100); // dragged below it
    EXPECT_EQ(ScrollPosFromThumb(0, 80, 40, 20), 0);      // zero range
    EXPECT_EQ(ScrollPosFromThumb(100, 40, 40, 20), 0);    // no travel
}

TEST(ScrollBarArithmetic, ShowingAnItemMovesAsLittleAsPossible)
{
    struct Case
    {
        long position, page, start, end, range, expected;
    };
    const Case cases[] = {
        {0, 100, 10, 30, 500, 0},       // already visible
        {0, 100, 90, 120, 500, 20},     // below: its bottom comes to the view's bottom
        {200, 100, 150, 170, 500, 150}, // above: its top comes to the view's top
        {0, 100, 590, 600, 500, 500},   // the last item: the end of the range
        {0, 100, 50, 300, 500, 50},     // taller than the page: aligned at its start
        {0, 100, 10, 30, 0, 0},         // nothing to scroll
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollPosToShow(c.position, c.page, c.start, c.end, c.range), c.expected) << c.start;
}

} // namespace
