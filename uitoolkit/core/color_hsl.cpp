/*
 * Each colour goes to HSL as doubles in 0..1, is shifted there, and goes back to bytes. The
 * packed-colour and premultiplied-pixel entry points share that one ShiftRgb path and return early
 * for the identity shift.
 */
#include "color_hsl.h"

#include <algorithm>
#include <cmath>

namespace ZelUI {

namespace {

struct Hsl
{
    double h, s, l; // h in degrees [0, 360), s and l in [0, 1]
};

Hsl RgbToHsl(double r, double g, double b)
{
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl out{0, 0, (high + low) / 2};
    const double delta = high - low;
    // Equal channels are a grey: hue and saturation stay 0.
    if (delta <= 0) return out;
    // Saturation divides the channel spread by a denominator that depends on whether lightness is
    // above or below one half.
    out.s = out.l > 0.5 ? delta / (2 - high - low) : delta / (high + low);
    if (high == r)
        out.h = (g - b) / delta + (g < b ? 6 : 0);
    else if (high == g)
        out.h = (b - r) / delta + 2;
    else
        out.h = (r - g) / delta + 4;
    out.h *= 60;
    return out;
}

double HueToChannel(double p, double q, double t)
{
    // t may fall up to 1/3 outside 0..1 from the ±1/3 offsets in HslToRgb; wrapping it keeps the
    // hue circular.
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

void HslToRgb(const Hsl& c, double& r, double& g, double& b)
{
    if (c.s <= 0) {
        r = g = b = c.l;
        return;
    }
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    const double h = c.h / 360;
    r = HueToChannel(p, q, h + 1.0 / 3);
    g = HueToChannel(p, q, h);
    b = HueToChannel(p, q, h - 1.0 / 3);
}

// 100 keeps the value; below it scales towards 0, above it moves towards 1 by the same share.
double ScaleTowardsEnds(double value, short percent)
{
    // Percent is clamped to 0..200 first. With l = 0.4, a percent of 50 gives 0.2, while 150 gives
    // 0.4 + 0.6 × 0.5 = 0.7.
    const double p = std::max(0, std::min<int>(percent, 200));
    if (p <= 100) return value * p / 100;
    return value + (1 - value) * (p - 100) / 100;
}

uint8_t ToByte(double v) { return static_cast<uint8_t>(std::lround(std::max(0.0, std::min(1.0, v)) * 255)); }

void ShiftRgb(uint8_t& r, uint8_t& g, uint8_t& b, const HslShift& shift)
{
    Hsl c = RgbToHsl(r / 255.0, g / 255.0, b / 255.0);
    // A hue setting of 0 turns by -180 degrees and 360 by +180. Adding 360 keeps the fmod argument
    // at 180 or more, so the result stays in [0, 360).
    const int turn = std::max(0, std::min<int>(shift.hue, 360)) - 180;
    c.h = std::fmod(c.h + turn + 360, 360);
    // Saturation scales (a grey stays grey: there is no hue to bring out); lightness moves towards the ends.
    c.s = std::min(1.0, c.s * std::max(0, std::min<int>(shift.saturation, 200)) / 100);
    c.l = ScaleTowardsEnds(c.l, shift.lightness);
    double rr, gg, bb;
    HslToRgb(c, rr, gg, bb);
    r = ToByte(rr);
    g = ToByte(gg);
    b = ToByte(bb);
}

} // namespace

uint32_t AdjustColorHsl(uint32_t argb, const HslShift& shift)
{
    // The identity shift returns the exact input, with no rounding through HSL.
    if (shift.IsIdentity()) return argb;
    uint8_t r = static_cast<uint8_t>(argb >> 16), g = static_cast<uint8_t>(argb >> 8), b = static_cast<uint8_t>(argb);
    ShiftRgb(r, g, b, shift);
    return (argb & 0xFF000000u) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

void AdjustPremultipliedPixelsHsl(uint8_t* bgra, size_t pixelCount, const HslShift& shift)
{
    if (bgra == nullptr || shift.IsIdentity()) return;
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = bgra + i * 4;
        const unsigned a = p[3];
        if (a == 0) continue; // fully transparent: nothing to recolour
        // Un-premultiplying divides by alpha; with a = 51, a stored 51 becomes 255 and turns back
        // into 51 below. The cap guards bytes that exceed their alpha.
        uint8_t r = static_cast<uint8_t>(std::min(255u, p[2] * 255u / a));
        uint8_t g = static_cast<uint8_t>(std::min(255u, p[1] * 255u / a));
        uint8_t b = static_cast<uint8_t>(std::min(255u, p[0] * 255u / a));
        ShiftRgb(r, g, b, shift);
        p[0] = static_cast<uint8_t>(b * a / 255);
        p[1] = static_cast<uint8_t>(g * a / 255);
        p[2] = static_cast<uint8_t>(r * a / 255);
    }
}

} // namespace ZelUI
