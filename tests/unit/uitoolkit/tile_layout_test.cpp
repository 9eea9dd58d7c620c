// The tile layout's grid: column count, cell sizes, row heights, paddings and bad settings.
#include "tile_layout_arithmetic.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TileLayoutSettings Settings(long columns, long itemWidth, long itemHeight, long childPadding = 0)
{
    TileLayoutSettings s;
    s.columns = columns;
    s.itemWidth = itemWidth;
    s.itemHeight = itemHeight;
    s.childPadding = childPadding;
    return s;
}

TEST(TileLayout, ColumnsShareTheWidthAndRowsFlow)
{
    const std::vector<TileLayoutItem> five(5);
    const auto r = ComputeTileLayout(five, {10, 20, 310, 400}, Settings(3, 0, 40, 6));
    EXPECT_EQ(r.columns, 3);
    // (300 - 2 * 6) / 3 = 96 wide cells, 40 high rows, 6 apart.
    EXPECT_EQ(r.rects[0], (ImageRect{10, 20, 106, 60}));
    EXPECT_EQ(r.rects[1], (ImageRect{112, 20, 208, 60}));
    EXPECT_EQ(r.rects[2], (ImageRect{214, 20, 310, 60}));
    EXPECT_EQ(r.rects[3], (ImageRect{10, 66, 106, 106}));
    EXPECT_EQ(r.rects[4], (ImageRect{112, 66, 208, 106}));
    EXPECT_EQ(r.needed, 86);
}

TEST(TileLayout, ColumnCountComesFromTheItemWidthWhenNotGiven)
{
    struct Case
    {
        long columns, itemWidth, childPadding, innerWidth, expected;
    } cases[] = {
        {0, 50, 0, 200, 4},         // four cells fit exactly
        {0, 50, 10, 200, 3},        // 3 * 50 + 2 * 10 = 170; a fourth would need 230
        {0, 300, 0, 200, 1},        // wider than the layout: still one column
        {0, 0, 0, 200, 1},          // neither given: one column
        {-3, 0, 0, 200, 1},         // a negative count counts as not given
        {2, 50, 0, 200, 2},         // an explicit count wins over the item width
        {5000000, 0, 0, 200, 1024}, // absurd counts are bounded
    };
    for (const Case& c : cases) {
        const auto r = ComputeTileLayout(std::vector<TileLayoutItem>(1), {0, 0, c.innerWidth, 100},
                                         Settings(c.columns, c.itemWidth, 20, c.childPadding));
        EXPECT_EQ(r.columns, c.expected) << c.columns << " " << c.itemWidth << " " << c.childPadding;
    }
}

TEST(TileLayout, RowHeightFromTallestFixedChildElseSquareCells)
{
    std::vector<TileLayoutItem> items(4);
    items[1].fixedHeight = 30;
    items[1].padding = ImageRect{2, 3, 2, 5};
    const auto r = ComputeTileLayout(items, {0, 0, 100, 500}, Settings(2, 0, 0));
    EXPECT_EQ(r.rects[0], (ImageRect{0, 0, 50, 38}));  // row 1: 30 + 3 + 5
    EXPECT_EQ(r.rects[1], (ImageRect{52, 3, 98, 33})); // padding inside the cell, fixed height kept
    EXPECT_EQ(r.rects[2], (ImageRect{0, 38, 50, 88})); // row 2: no fixed child, square 50
    EXPECT_EQ(r.needed, 88);
}

TEST(TileLayout, FloatingChildrenTakeNoCellAndBadInputStaysSane)
{
    std::vector<TileLayoutItem> items(3);
    items[0].floating = true;
    const auto r = ComputeTileLayout(items, {0, 0, 100, 100}, Settings(2, 0, 20));
    EXPECT_TRUE(r.rects[0].IsEmpty());
    EXPECT_EQ(r.rects[1].left, 0);
    EXPECT_EQ(r.rects[2].left, 50);

    // A negative inner width, negative padding and a fixed width larger than the cell.
    std::vector<TileLayoutItem> wide(2);
    wide[0].fixedWidth = 500;
    wide[0].maxWidth = 80;
    const auto bad = ComputeTileLayout(wide, {100, 0, 50, 100}, Settings(0, 0, 10, -7));
    EXPECT_EQ(bad.columns, 1);
    EXPECT_EQ(bad.rects[0].Width(), 80);
    EXPECT_GE(bad.rects[1].Width(), 0);
    EXPECT_EQ(bad.needed, 20);

    EXPECT_EQ(ComputeTileLayout({}, {0, 0, 100, 100}, Settings(3, 0, 0)).needed, 0);
}

} // namespace
