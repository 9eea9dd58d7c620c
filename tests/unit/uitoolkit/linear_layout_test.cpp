// The stacking arithmetic of the vertical and horizontal layouts and the float rule.
#include "linear_layout_arithmetic.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

LinearLayoutItem Fixed(long along)
{
    LinearLayoutItem i;
    i.estimateAlong = along;
    return i;
}
LinearLayoutItem Adjustable() { return LinearLayoutItem{}; }

TEST(LinearLayout, AdjustableChildrenShareAndTheLastTakesTheRest)
{
    const auto r = ComputeLinearLayout({Adjustable(), Adjustable()}, {0, 0, 80, 101}, 0, true);
    EXPECT_EQ(r.rects[0], (ImageRect{0, 0, 80, 50}));
    EXPECT_EQ(r.rects[1], (ImageRect{0, 50, 80, 101}));
    EXPECT_EQ(r.needed, 101);

    // Horizontal: the same split along x, with fixed children and child padding counted first.
    const auto h = ComputeLinearLayout({Fixed(20), Adjustable(), Adjustable(), Fixed(10)}, {10, 5, 111, 25}, 3, false);
    EXPECT_EQ(h.rects[0], (ImageRect{10, 5, 30, 25}));
    EXPECT_EQ(h.rects[1], (ImageRect{33, 5, 64, 25})); // share (101 - 30 - 9) / 2 = 31
    EXPECT_EQ(h.rects[3].right, 111);
    EXPECT_EQ(h.rects[2].left, h.rects[1].right + 3);
}

TEST(LinearLayout, PaddingLiesInsideTheRectangleAlongTheAxis)
{
    LinearLayoutItem padded = Fixed(20);
    padded.padding = ImageRect{4, 3, 6, 5};
    const auto v = ComputeLinearLayout({padded, Adjustable()}, {0, 0, 100, 100}, 0, true);
    EXPECT_EQ(v.rects[0], (ImageRect{4, 3, 94, 28})); // top padding before, bottom padding inside
    EXPECT_EQ(v.rects[1], (ImageRect{0, 28, 100, 100}));
    const auto h = ComputeLinearLayout({padded, Adjustable()}, {0, 0, 100, 100}, 0, false);
    EXPECT_EQ(h.rects[0], (ImageRect{4, 3, 30, 95})); // right padding inside
    EXPECT_EQ(h.rects[1], (ImageRect{30, 0, 100, 100}));
}

TEST(LinearLayout, LimitsClampSizes)
{
    LinearLayoutItem small = Adjustable();
    small.maxAlong = 10;
    small.minAcross = 0;
    small.maxAcross = 30;
    LinearLayoutItem big = Fixed(5);
    big.minAlong = 40;
    LinearLayoutItem wide = Fixed(10);
    wide.fixedAcross = 500;
    wide.maxAcross = 60;
    const auto r = ComputeLinearLayout({small, big, wide, Adjustable()}, {0, 0, 100, 200}, 0, true);
    EXPECT_EQ(r.rects[0], (ImageRect{0, 0, 30, 10}));
    EXPECT_EQ(r.rects[1], (ImageRect{0, 10, 100, 50}));
    EXPECT_EQ(r.rects[2], (ImageRect{0, 50, 60, 60}));
    EXPECT_EQ(r.rects[3], (ImageRect{0, 60, 100, 200}));

    // More fixed size than room: adjustable children get nothing, never a negative size.
    const auto crowded = ComputeLinearLayout({Fixed(80), Adjustable(), Fixed(80)}, {0, 0, 50, 100}, 0, true);
    EXPECT_EQ(crowded.rects[1].Height(), 0);
    EXPECT_EQ(crowded.needed, 160);
}

TEST(LinearLayout, FloatingChildrenAreLeftToTheFloatRule)
{
    LinearLayoutItem floating;
    floating.floating = true;
    floating.estimateAlong = 500;
    const auto r = ComputeLinearLayout({Adjustable(), floating, Adjustable()}, {0, 0, 10, 100}, 0, true);
    EXPECT_EQ(r.rects[0].Height(), 50);
    EXPECT_EQ(r.rects[2], (ImageRect{0, 50, 10, 100}));
    EXPECT_TRUE(r.rects[1].IsEmpty());
}

TEST(FloatRule, NegativePositionsMeasureFromTheFarEdges)
{
    const ImageRect container{0, 0, 300, 100};
    const struct
    {
        long pos[4];
        ImageRect expected;
    } cases[] = {
        {{-100, 10, -20, 40}, {200, 10, 280, 40}}, // pos -100,10,-20,40: x = r = -20, width 80
        {{10, -30, 60, -5}, {10, 70, 60, 95}},
        {{5, 5, 25, 15}, {5, 5, 25, 15}},
    };
    for (const auto& c : cases) {
        // How "pos" reads into a fixed position and size.
        const long x = c.pos[0] >= 0 ? c.pos[0] : c.pos[2];
        const long y = c.pos[1] >= 0 ? c.pos[1] : c.pos[3];
        EXPECT_EQ(ComputeFloatRect(container, x, y, c.pos[2] - c.pos[0], c.pos[3] - c.pos[1]), c.expected);
    }
}

TEST(RelativePos, EdgesMoveByTheirShareOfTheContainersGrowth)
{
    const ImageRect placed{200, 10, 280, 40}; // 80 x 30, laid out first in a 300 x 100 container
    const struct
    {
        long percents[4]; // move x, move y, zoom x, zoom y
        long dx, dy;
        ImageRect expected;
    } cases[] = {
        {{0, 0, 0, 0}, 100, 50, {200, 10, 280, 40}},        // off: stays
        {{100, 0, 0, 0}, 100, 50, {300, 10, 380, 40}},      // moves with the right edge
        {{0, 0, 100, 100}, 100, 50, {200, 10, 380, 90}},    // grows with the container
        {{50, 50, 50, 50}, 100, 50, {250, 35, 380, 90}},    // centre stays centred, size grows half as much
        {{50, 0, 0, 0}, -100, -50, {150, 10, 230, 40}},     // shrinking moves back
        {{0, 0, 100, 100}, -200, -100, {200, 10, 200, 10}}, // shrinks to nothing, never inverted
        {{0, 0, -5000, 0}, 100, 0, {200, 10, 200, 40}},     // absurd zoom: held, not inverted
        {{2000000000, 0, 0, 0}, 10, 0, {300, 10, 380, 40}}, // absurd move: held at ten times the growth
    };
    for (const auto& c : cases) {
        const EdgeFractions f =
            EdgeFractionsFromRelativePos(c.percents[0], c.percents[1], c.percents[2], c.percents[3]);
        EXPECT_EQ(MoveEdgesInProportion(placed, c.dx, c.dy, f), c.expected)
            << c.percents[0] << "," << c.percents[1] << "," << c.percents[2] << "," << c.percents[3];
    }
}

TEST(LayoutSeparator, DragChangesTheSizeWithinItsLimits)
{
    const struct
    {
        long start, delta;
        bool farEdge;
        long minSize, maxSize, expected;
    } cases[] = {
        {100, 30, true, 0, 9999, 130},   {100, 30, false, 0, 9999, 70}, {100, -30, false, 0, 9999, 130},
        {100, -150, true, 0, 9999, 0},   {100, 50, true, 0, 120, 120},  {100, -90, true, 40, 9999, 40},
        {100, 10, true, 200, 150, 200}, // limits that contradict: the minimum wins
        {100, -500, true, -20, 9999, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeparatorDragSize(c.start, c.delta, c.farEdge, c.minSize, c.maxSize), c.expected)
            << c.start << " " << c.delta;
}

} // namespace
