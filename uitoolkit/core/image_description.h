// Reader of image descriptions, the small language every image attribute of a skin uses: either a bare
// image name or key='value' pairs (file, res, restype, dest, source, corner, mask, fade, hole, xtiled,
// ytiled). It only decides what to draw; the render engine loads and blits. Kept portable so the rules
// (several images in one description, the modifier string, clipping) are tested natively and fuzzed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZelUI {

struct ImageRect
{
    long left = 0, top = 0, right = 0, bottom = 0;
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const ImageRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// One image to draw with the settings that were in force when it was named.
struct ImageDrawRequest
{
    std::wstring name;
    std::wstring resourceType;
    bool hasDest = false;
    ImageRect dest;   // relative to the control; whole control when !hasDest
    ImageRect source; // empty: the whole image
    ImageRect corner;
    bool hasMask = false;
    uint32_t mask = 0;
    uint8_t fade = 255;
    bool hole = false;
    bool xtiled = false;
    bool ytiled = false;
};

// Reads the description and then the modifier (either may be null). Within one string a "file" or
// "res" pair after an image was already named there emits the pending image first, with the settings so
// far; the final image is always the last entry. Empty values are ignored, parsing of a string stops at
// the first malformed pair, and a string without any pair names the image by its whole text.
std::vector<ImageDrawRequest> ReadImageDescription(const wchar_t* description, const wchar_t* modifier = nullptr);

// Where a request lands inside the control: its dest moved by the control's top-left, right and bottom cut
// at the control's edges. Values far outside any screen are clamped so the sums cannot overflow.
ImageRect ResolveImageDestination(const ImageDrawRequest& request, const ImageRect& control);

// The part of an image of the given size to use: the request's source (or the whole image) cut to the image.
ImageRect ResolveImageSource(const ImageDrawRequest& request, long imageWidth, long imageHeight);

} // namespace ZelUI
