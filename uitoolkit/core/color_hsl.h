// Hue, saturation and lightness adjustment of colours and of image pixels, for skins that recolour
// themselves ("colorhsl"). The shift is given as three numbers: hue 0..360 where 180 leaves the hue
// alone (the hue turns by H - 180 degrees), saturation and lightness 0..200 where 100 leaves them alone
// (saturation is scaled by S / 100, capped at full; lightness below 100 scales towards black, above 100
// moves towards white). Alpha is never changed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZelUI {

struct HslShift
{
    short hue = 180;
    short saturation = 100;
    short lightness = 100;
    bool IsIdentity() const { return hue == 180 && saturation == 100 && lightness == 100; }
};

// An AARRGGBB colour with its hue, saturation and lightness shifted.
uint32_t AdjustColorHsl(uint32_t argb, const HslShift& shift);

// Shifts 32-bit pixels in place: bytes blue, green, red, alpha with the colour premultiplied by alpha
// (the image cache's form); the colour is un-premultiplied, shifted and premultiplied again.
void AdjustPremultipliedPixelsHsl(uint8_t* bgra, size_t pixelCount, const HslShift& shift);

} // namespace ZelUI
