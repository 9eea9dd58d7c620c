// The background gradient column: stops at the ends (and the middle for three colours), premultiplied
// alpha, and nothing for degenerate heights or a single colour.
#include "background_gradient.h"

#include <gtest/gtest.h>

namespace {

using ZelUI::VerticalGradientColumn;

TEST(BackgroundGradient, StopsAtTheEdgesAndTheMiddle)
{
    const std::vector<uint32_t> two = VerticalGradientColumn({0xFFFF0000, 0xFF0000FF}, 11);
    ASSERT_EQ(two.size(), 11u);
    EXPECT_EQ(two.front(), 0xFFFF0000u);
    EXPECT_EQ(two.back(), 0xFF0000FFu);
    EXPECT_EQ(two[5], 0xFF80007Fu); // half way: each channel half way (rounded towards the first colour)

    const std::vector<uint32_t> three = VerticalGradientColumn({0xFF000000, 0xFFFFFFFF, 0xFF000000}, 10);
    ASSERT_EQ(three.size(), 10u);
    EXPECT_EQ(three[0], 0xFF000000u);
    EXPECT_EQ(three[5], 0xFFFFFFFFu); // the middle stop starts the lower half
    EXPECT_EQ(three[9], 0xFF000000u);
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(three[i] & 0xFF, three[i - 1] & 0xFF) << "brightens down to the middle";
}

TEST(BackgroundGradient, TranslucentStopsArePremultiplied)
{
    const std::vector<uint32_t> column = VerticalGradientColumn({0x80FFFFFF, 0x80FFFFFF}, 2);
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0], 0x80808080u);
}

TEST(BackgroundGradient, DegenerateInput)
{
    const struct
    {
        std::vector<uint32_t> colours;
        long height;
        size_t rows;
    } cases[] = {
        {{0xFF000000}, 10, 0},             // one colour is no gradient
        {{0xFF000000, 0xFFFFFFFF}, 0, 0},  // no height
        {{0xFF000000, 0xFFFFFFFF}, -5, 0}, // negative height
        {{0xFF000000, 0xFFFFFFFF}, 1, 1},  // one row: the first colour
        {{0xFF000000, 0xFFFFFFFF, 0xFF00FF00}, 1, 1},
        {{0xFF000000, 0xFFFFFFFF}, 2000000000, 16384}, // absurd heights are held
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> column = VerticalGradientColumn(c.colours, c.height);
        EXPECT_EQ(column.size(), c.rows) << c.height;
        if (!column.empty()) EXPECT_EQ(column[0], c.colours[0]);
    }
}

} // namespace
