// TextEffects and DrawEffectText: the label text effects a skin turns on with "enabledeffect": text
// filled with a colour gradient (textcolor to textcolor1 at "gradientangle", each end with its own
// opacity), a shadow moved by "shadowoffset" in its own gradient, and an outline in "strokecolor". They
// are drawn with GDI+, which gives antialiased outlines and translucent gradients that GDI has not.
#pragma once

#include "ui_base.h"

namespace ZelUI {

struct TextEffects
{
    bool enabled = false;            // "enabledeffect"
    int renderingHint = 0;           // "rhaa": GDI+ text rendering hint 0..5
    DWORD textColor1 = 0;            // "textcolor1": gradient end (0: the text colour)
    BYTE textAlpha = 255;            // "transtext"
    BYTE textAlpha1 = 255;           // "transtext1"
    int gradientAngle = 0;           // "gradientangle", degrees
    int gradientLength = 0;          // "gradientlength": pixels over which the gradient runs (0: the text box)
    bool shadow = false;             // "enabledshadow"
    POINT shadowOffset = {1, 1};     // "shadowoffset"
    DWORD shadowColorA = 0xFF000000; // "textshadowcolora"
    DWORD shadowColorB = 0;          // "textshadowcolorb" (0: the first shadow colour)
    BYTE shadowAlpha = 255;          // "transshadow"
    BYTE shadowAlpha1 = 255;         // "transshadow1"
    bool stroke = false;             // "enabledstroke"
    DWORD strokeColor = 0xFF000000;  // "strokecolor"
    BYTE strokeAlpha = 255;          // "transstroke"

    // Reads one of the effect attributes; false when the name is not one of them.
    bool SetAttribute(LPCTSTR name, LPCTSTR value);
};

// Draws text in rc with the font, the DT_ alignment flags of uStyle and the effects; textColor is the
// gradient's start. Returns false when GDI+ is not available (the caller then draws plain text).
bool DrawEffectText(HDC hDC, HFONT font, const RECT& rc, LPCTSTR text, DWORD textColor, UINT uStyle,
                    const TextEffects& effects);

} // namespace ZelUI
