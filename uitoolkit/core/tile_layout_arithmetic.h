// The arithmetic of the tile layout on plain numbers, tested natively: children flow left to right into
// rows of equal cells. The column count is the "columns" attribute, or else as many cells of the
// "itemsize" width as fit, or else one; cells share the inner width. A row is as high as "itemsize" says,
// or else as its tallest child with a fixed height, or else as wide as a cell (square cells).
#pragma once

#include "image_description.h"

#include <vector>

namespace ZelUI {

// One visible child as the tile layout sees it.
struct TileLayoutItem
{
    bool floating = false; // placed by the float rule, not in a cell
    long fixedWidth = 0;   // 0: fill the cell's width
    long fixedHeight = 0;  // 0: fill the cell's height
    long minWidth = 0, maxWidth = 9999;
    long minHeight = 0, maxHeight = 9999;
    ImageRect padding; // inside the cell
};

struct TileLayoutSettings
{
    long columns = 0;      // 0 or less: derived from the item width
    long itemWidth = 0;    // "itemsize" cx; 0: the inner width shared by the columns
    long itemHeight = 0;   // "itemsize" cy; 0: from the row's children
    long childPadding = 0; // between cells, across and down
};

struct TileLayoutResult
{
    std::vector<ImageRect> rects; // one per item; floating items get an empty rectangle
    long columns = 1;
    long needed = 0; // total height of the rows, for the scroll range
};

TileLayoutResult ComputeTileLayout(const std::vector<TileLayoutItem>& items, const ImageRect& inner,
                                   const TileLayoutSettings& settings);

} // namespace ZelUI
