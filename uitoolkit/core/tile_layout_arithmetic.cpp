/*
 * Places a tile layout's non-floating children in a grid of equal-width cells and reports the
 * grid's height. ComputeTileLayout fixes the column count and cell width once. It then walks the
 * placed children in rows of that many, using RowHeight for each row and PlaceInCell for each
 * child. Floating children keep a default-constructed rectangle.
 */
#include "tile_layout_arithmetic.h"

#include <algorithm>

namespace ZelUI {

namespace {

long Clamp(long value, long low, long high) { return std::max(low, std::min(value, high)); }

// More columns than this only make empty cells; the bound keeps the products below in range.
const long kMaxColumns = 1024;

long ColumnCount(const TileLayoutSettings& s, long innerWidth)
{
    if (s.columns > 0) return std::min(s.columns, kMaxColumns);
    if (s.itemWidth <= 0) return 1;
    // As many cells as fit, each followed by the padding except the last.
    const long fit = (innerWidth + s.childPadding) / (s.itemWidth + std::max(0L, s.childPadding));
    // Example: inner width 300, item width 90 and padding 10 give (300 + 10) / (90 + 10) = 3
    // columns, since three cells and two gaps take 290. A width too narrow for one cell still
    // yields one column.
    return Clamp(fit, 1, kMaxColumns);
}

long RowHeight(const std::vector<TileLayoutItem>& items, const std::vector<size_t>& row, const TileLayoutSettings& s,
               long cellWidth)
{
    if (s.itemHeight > 0) return s.itemHeight;
    // Only children with a fixed height count, each clamped to its min and max and then given its
    // top and bottom padding.
    long tallest = 0;
    for (size_t i : row) {
        const TileLayoutItem& item = items[i];
        if (item.fixedHeight > 0)
            tallest = std::max(tallest, Clamp(item.fixedHeight, item.minHeight, item.maxHeight) + item.padding.top +
                                            item.padding.bottom);
    }
    // With no fixed-height child the row is as tall as a cell is wide, giving square cells.
    return tallest > 0 ? tallest : cellWidth;
}

// The child's rectangle inside its cell: its padding inside the cell, its fixed size if it has one.
ImageRect PlaceInCell(const TileLayoutItem& item, const ImageRect& cell)
{
    ImageRect r;
    r.left = cell.left + item.padding.left;
    r.top = cell.top + item.padding.top;
    long width = item.fixedWidth > 0 ? item.fixedWidth : cell.Width() - item.padding.left - item.padding.right;
    long height = item.fixedHeight > 0 ? item.fixedHeight : cell.Height() - item.padding.top - item.padding.bottom;
    // A padding wider than the cell makes a negative size, which becomes 0 before min and max
    // apply. A fixed size is kept even when it overflows the cell.
    width = Clamp(std::max(0L, width), item.minWidth, item.maxWidth);
    height = Clamp(std::max(0L, height), item.minHeight, item.maxHeight);
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

} // namespace

TileLayoutResult ComputeTileLayout(const std::vector<TileLayoutItem>& items, const ImageRect& inner,
                                   const TileLayoutSettings& settings)
{
    TileLayoutResult result;
    result.rects.resize(items.size());
    const long innerWidth = std::max(0L, inner.Width());
    const long padding = std::max(0L, settings.childPadding);
    TileLayoutSettings s = settings;
    s.childPadding = padding;
    result.columns = ColumnCount(s, innerWidth);
    // An absurd column count cannot make cells narrower than nothing.
    const long cellWidth = s.itemWidth > 0 && settings.columns <= 0
                               ? s.itemWidth
                               : std::max(0L, (innerWidth - padding * (result.columns - 1)) / result.columns);

    std::vector<size_t> placed;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].floating) placed.push_back(i);

    // Padding goes between rows but not after the last. Seven children in three columns of width
    // and height 93 with padding 10 need 3 * 93 + 2 * 10 = 299.
    long y = inner.top;
    for (size_t first = 0; first < placed.size(); first += static_cast<size_t>(result.columns)) {
        const size_t end = std::min(placed.size(), first + static_cast<size_t>(result.columns));
        const std::vector<size_t> row(placed.begin() + first, placed.begin() + end);
        const long height = RowHeight(items, row, s, cellWidth);
        long x = inner.left;
        for (size_t i : row) {
            const ImageRect cell{x, y, x + cellWidth, y + height};
            result.rects[i] = PlaceInCell(items[i], cell);
            x += cellWidth + padding;
        }
        y += height + (end < placed.size() ? padding : 0);
    }
    // With no placed children y never moves, so needed is 0.
    result.needed = y - inner.top;
    return result;
}

} // namespace ZelUI
