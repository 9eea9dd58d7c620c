/*
 * Each row's colour comes from blending whole ARGB values channel by channel, then premultiplying
 * the result. Three stops split the rows at half = (height + 1) / 2.
 */
#include "background_gradient.h"

#include <cstddef>

namespace ZelUI {

namespace {

// Rows beyond this are as tall as no screen; the painter stretches the column anyway.
const long kMaxGradientRows = 16384;

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t Blend(uint32_t from, uint32_t to, long step, long steps)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const long a = Channel(from, shift), b = Channel(to, shift);
        // Integer division truncates towards the start colour, so each channel stays between its
        // two ends and fits in 8 bits. With steps 0 (a height of 1) the start colour is used.
        const long value = steps <= 0 ? a : a + (b - a) * step / steps;
        out |= static_cast<uint32_t>(value) << shift;
    }
    return out;
}

uint32_t Premultiplied(uint32_t argb)
{
    const uint32_t alpha = argb >> 24;
    const uint32_t r = Channel(argb, 16) * alpha / 255, g = Channel(argb, 8) * alpha / 255,
                   b = Channel(argb, 0) * alpha / 255;
    return (alpha << 24) | (r << 16) | (g << 8) | b;
}

} // namespace

std::vector<uint32_t> VerticalGradientColumn(const std::vector<uint32_t>& colours, long height)
{
    std::vector<uint32_t> column;
    if (colours.size() < 2 || height <= 0) return column;
    if (height > kMaxGradientRows) height = kMaxGradientRows;
    column.reserve(static_cast<size_t>(height));
    const bool threeStops = colours.size() >= 3;
    // For a height of 5, half is 3: rows 0 to 2 blend the first colour towards the second,
    // reaching 2/3 of the way; row 3 is the second colour and row 4 the third.
    const long half = (height + 1) / 2;
    for (long row = 0; row < height; ++row) {
        uint32_t argb;
        if (!threeStops)
            argb = Blend(colours[0], colours[1], row, height - 1);
        else if (row < half)
            argb = Blend(colours[0], colours[1], row, half);
        else
            argb = Blend(colours[1], colours[2], row - half, height - 1 - half);
        // Packing as (A<<24)|(R<<16)|(G<<8)|B puts the bytes in memory as blue, green, red, alpha
        // on little-endian Windows.
        column.push_back(Premultiplied(argb));
    }
    return column;
}

} // namespace ZelUI
