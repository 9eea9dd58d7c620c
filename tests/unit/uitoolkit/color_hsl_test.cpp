// Hue, saturation and lightness shifts of colours and of premultiplied pixels.
#include "color_hsl.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

HslShift Shift(short h, short s, short l)
{
    HslShift shift;
    shift.hue = h;
    shift.saturation = s;
    shift.lightness = l;
    return shift;
}

TEST(ColorHsl, ShiftsOfColours)
{
    struct Case
    {
        uint32_t in;
        short h, s, l;
        uint32_t out;
    } cases[] = {
        {0x80123456, 180, 100, 100, 0x80123456}, // neutral: unchanged, bit for bit
        {0xFFFF0000, 300, 100, 100, 0xFF00FF00}, // red turned by 120 degrees is green
        {0xFFFF0000, 60, 100, 100, 0xFF0000FF},  // and by -120 degrees blue
        {0xFFFF0000, 180, 0, 100, 0xFF808080},   // no saturation: the grey of the same lightness
        {0xFFFF0000, 180, 100, 0, 0xFF000000},   // no lightness: black
        {0xFFFF0000, 180, 100, 200, 0xFFFFFFFF}, // full lightness: white
        {0x7F808080, 240, 200, 100, 0x7F808080}, // grey has no hue to turn or saturate; alpha kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdjustColorHsl(c.in, Shift(c.h, c.s, c.l)), c.out) << std::hex << c.in << " " << std::dec << c.h;
    }
    // Out-of-range numbers act as the nearest end of their range.
    EXPECT_EQ(AdjustColorHsl(0xFF3C8CE7, Shift(-50, 900, 100)), AdjustColorHsl(0xFF3C8CE7, Shift(0, 200, 100)));
}

TEST(ColorHsl, PremultipliedPixelsKeepAlphaAndStayPremultiplied)
{
    // Blue, green, red, alpha: a half-transparent red, a transparent pixel and an opaque blue.
    uint8_t pixels[] = {0, 0, 128, 128, 0, 0, 0, 0, 255, 0, 0, 255};
    AdjustPremultipliedPixelsHsl(pixels, 3, Shift(300, 100, 100));
    const uint8_t expected[] = {0, 128, 0, 128, 0, 0, 0, 0, 0, 0, 255, 255}; // green, untouched, red
    for (size_t i = 0; i < sizeof pixels; ++i) EXPECT_EQ(pixels[i], expected[i]) << i;
    for (size_t i = 0; i < sizeof pixels; i += 4) EXPECT_LE(pixels[i + 2], pixels[i + 3]);
    AdjustPremultipliedPixelsHsl(nullptr, 3, Shift(0, 0, 0)); // no pixels: nothing happens
}

} // namespace
