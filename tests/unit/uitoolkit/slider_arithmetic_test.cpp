// The slider's thumb placement, mouse position to value, and steps, including reversed ranges.
#include "slider_arithmetic.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ZelUI;

namespace {

SliderRange Range(int min, int max)
{
    SliderRange r;
    r.min = min;
    r.max = max;
    return r;
}

TEST(Slider, ThumbTravelsOverTheTrackLessItsSize)
{
    const SliderRange r = Range(0, 100);
    EXPECT_EQ(SliderThumbOffset(r, 0, 210, 10), 0);
    EXPECT_EQ(SliderThumbOffset(r, 50, 210, 10), 100);
    EXPECT_EQ(SliderThumbOffset(r, 100, 210, 10), 200);
    EXPECT_EQ(SliderThumbOffset(r, 500, 210, 10), 200); // clamped
    EXPECT_EQ(SliderThumbOffset(r, -5, 210, 10), 0);
    EXPECT_EQ(SliderThumbOffset(r, 50, 5, 10), 0); // thumb larger than the track
}

TEST(Slider, PositionGivesTheValueUnderTheThumbCentre)
{
    const SliderRange r = Range(0, 100);
    EXPECT_EQ(SliderValueAt(r, 5, 210, 10), 0);
    EXPECT_EQ(SliderValueAt(r, 105, 210, 10), 50);
    EXPECT_EQ(SliderValueAt(r, 205, 210, 10), 100);
    EXPECT_EQ(SliderValueAt(r, -400, 210, 10), 0);
    EXPECT_EQ(SliderValueAt(r, 9000, 210, 10), 100);
    // Placing the thumb for a value and reading the value back gives the value again.
    for (int v : {0, 13, 37, 99}) EXPECT_EQ(SliderValueAt(r, SliderThumbOffset(r, v, 210, 10) + 5, 210, 10), v) << v;
    EXPECT_EQ(SliderValueAt(r, 50, 8, 10), 0); // no travel: the minimum
}

TEST(Slider, MinimumAboveMaximumActsAsOneStepRange)
{
    const SliderRange r = Range(10, 3);
    EXPECT_EQ(r.EffectiveMax(), 11);
    EXPECT_EQ(r.Clamp(0), 10);
    EXPECT_EQ(SliderValueAt(r, 1000, 100, 10), 11);
    EXPECT_EQ(SliderThumbOffset(r, 11, 100, 10), 90);
    const SliderRange top = Range(INT_MAX, INT_MAX);
    EXPECT_GT(top.EffectiveMax(), top.EffectiveMin());
    EXPECT_EQ(SliderStep(top, INT_MAX, INT_MAX, true), INT_MAX);
}

TEST(Slider, StepsStayInsideTheRange)
{
    const SliderRange r = Range(0, 10);
    EXPECT_EQ(SliderStep(r, 5, 2, true), 7);
    EXPECT_EQ(SliderStep(r, 5, 2, false), 3);
    EXPECT_EQ(SliderStep(r, 9, 5, true), 10);
    EXPECT_EQ(SliderStep(r, 1, 5, false), 0);
    EXPECT_EQ(SliderStep(r, 5, 0, true), 6); // a step below 1 counts as 1
    EXPECT_EQ(SliderStep(Range(INT_MIN, INT_MAX), INT_MIN, INT_MAX, false), INT_MIN);
}

} // namespace
