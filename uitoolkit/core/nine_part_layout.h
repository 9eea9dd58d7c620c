// Splits an image's source rectangle and a destination into the pieces of nine-part drawing: corners at
// their own size, edges stretched along their length, the centre stretched, tiled or left out. The render
// engine blits the pieces; deciding them here keeps the arithmetic (odd corners, cut last tiles) portable.
#pragma once

#include "image_description.h"

#include <vector>

namespace ZelUI {

struct ImagePiece
{
    ImageRect dest;
    ImageRect source;
};

struct NinePartOptions
{
    ImageRect corner; // widths of the fixed borders: left, top, right, bottom
    bool hole = false;
    bool xtiled = false;
    bool ytiled = false;
};

// Corners wider than the source or the destination are reduced so that pieces never overlap or invert.
// Tiles start at the centre's top-left; the last one is cut at the centre's edge.
std::vector<ImagePiece> LayoutNineParts(const ImageRect& dest, const ImageRect& source, const NinePartOptions& options);

} // namespace ZelUI
