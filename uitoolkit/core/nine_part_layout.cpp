#include "nine_part_layout.h"

#include <algorithm>

namespace ZelUI {

namespace {

// Fits a pair of border widths into a length: negative widths are 0, and two widths that together exceed
// the length are cut so the second starts where the first ends.
void FitBorders(long length, long& first, long& second)
{
    first = std::clamp<long>(first, 0, std::max<long>(length, 0));
    second = std::clamp<long>(second, 0, std::max<long>(length - first, 0));
}

void AddPiece(std::vector<ImagePiece>& out, const ImageRect& dest, const ImageRect& source)
{
    if (dest.IsEmpty() || source.IsEmpty()) return;
    out.push_back(ImagePiece{dest, source});
}

// The centre, repeated along the tiled axes with the last tile cut.
void AddCentre(std::vector<ImagePiece>& out, const ImageRect& dest, const ImageRect& source, bool xtiled, bool ytiled)
{
    if (dest.IsEmpty() || source.IsEmpty()) return;
    const long stepX = xtiled ? source.Width() : dest.Width();
    const long stepY = ytiled ? source.Height() : dest.Height();
    for (long y = dest.top; y < dest.bottom; y += stepY) {
        const long h = std::min(stepY, dest.bottom - y);
        for (long x = dest.left; x < dest.right; x += stepX) {
            const long w = std::min(stepX, dest.right - x);
            ImageRect src = source;
            if (xtiled) src.right = src.left + w;
            if (ytiled) src.bottom = src.top + h;
            AddPiece(out, ImageRect{x, y, x + w, y + h}, src);
        }
    }
}

} // namespace

std::vector<ImagePiece> LayoutNineParts(const ImageRect& dest, const ImageRect& source, const NinePartOptions& options)
{
    std::vector<ImagePiece> out;
    if (dest.IsEmpty() || source.IsEmpty()) return out;
    // Each border must fit both in the source and in the destination.
    long l = options.corner.left, r = options.corner.right, t = options.corner.top, b = options.corner.bottom;
    FitBorders(std::min(source.Width(), dest.Width()), l, r);
    FitBorders(std::min(source.Height(), dest.Height()), t, b);

    const long dx[4] = {dest.left, dest.left + l, dest.right - r, dest.right};
    const long dy[4] = {dest.top, dest.top + t, dest.bottom - b, dest.bottom};
    const long sx[4] = {source.left, source.left + l, source.right - r, source.right};
    const long sy[4] = {source.top, source.top + t, source.bottom - b, source.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const ImageRect d{dx[col], dy[row], dx[col + 1], dy[row + 1]};
            const ImageRect s{sx[col], sy[row], sx[col + 1], sy[row + 1]};
            if (row == 1 && col == 1) {
                if (!options.hole) AddCentre(out, d, s, options.xtiled, options.ytiled);
            } else {
                AddPiece(out, d, s);
            }
        }
    }
    return out;
}

} // namespace ZelUI
