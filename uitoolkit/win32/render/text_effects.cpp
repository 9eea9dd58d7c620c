/*
 * Reads the label effect attributes into a TextEffects and draws text with them through GDI+.
 * DrawEffectText starts GDI+ once, wraps the DC and the GDI font, maps the DT_ flags to a
 * StringFormat and clips to rc. Plain gradient text goes through DrawString. When a shadow or
 * outline is on, the text becomes one outline path that is filled at an offset for the shadow,
 * stroked for the outline and filled again for the text, in that order so each layer covers the
 * one before.
 */
#include "text_effects.h"

#include "attribute_values.h"

#include <algorithm>
#include <memory>
#include <objidl.h> // before gdiplus.h, which needs its PROPID
#include <gdiplus.h>

namespace ZelUI {

namespace {

// Clamps to 0..255: "300" gives 255 and "-5" gives 0.
BYTE ParseAlpha(LPCTSTR value) { return static_cast<BYTE>(std::max(0L, std::min(255L, ParseNumber(value, 255)))); }

// GDI+ is started once, on first use, and stays for the life of the process.
bool StartGdiplus()
{
    // A function-local static runs the lambda once, even across threads, and a failed start stays
    // cached as false. The token is dropped, so GDI+ is never shut down.
    static bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, NULL) == Gdiplus::Ok;
    }();
    return started;
}

Gdiplus::Color WithAlpha(DWORD argb, BYTE alpha)
{
    // The alpha byte of argb is ignored in favour of the separate opacity attribute.
    return Gdiplus::Color(alpha, static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

// A gradient over the text box (or over gradientLength pixels of it) at the given angle; one colour when
// both ends are equal.
std::unique_ptr<Gdiplus::Brush> MakeBrush(const Gdiplus::RectF& box, Gdiplus::Color from, Gdiplus::Color to,
                                          const TextEffects& fx)
{
    // The ends compare by their whole ARGB value, opacity included, so equal colours with
    // different opacities still give a gradient.
    if (from.GetValue() == to.GetValue()) return std::unique_ptr<Gdiplus::Brush>(new Gdiplus::SolidBrush(from));
    Gdiplus::RectF span = box;
    // A length turns the span into a square of that size at the box's top-left corner: 40 gives 40
    // by 40, whatever the box's size.
    if (fx.gradientLength > 0) span.Width = span.Height = static_cast<Gdiplus::REAL>(fx.gradientLength);
    // A zero or negative size is raised to 1, so the gradient rectangle is never empty.
    if (span.Width <= 0) span.Width = 1;
    if (span.Height <= 0) span.Height = 1;
    return std::unique_ptr<Gdiplus::Brush>(
        new Gdiplus::LinearGradientBrush(span, from, to, static_cast<Gdiplus::REAL>(fx.gradientAngle), FALSE));
}

void SetFormat(Gdiplus::StringFormat& format, UINT uStyle)
{
    // DT_CENTER is tested before DT_RIGHT and DT_VCENTER before DT_BOTTOM, so a style with both
    // takes the centre.
    format.SetAlignment((uStyle & DT_CENTER)  ? Gdiplus::StringAlignmentCenter
                        : (uStyle & DT_RIGHT) ? Gdiplus::StringAlignmentFar
                                              : Gdiplus::StringAlignmentNear);
    format.SetLineAlignment((uStyle & DT_VCENTER)  ? Gdiplus::StringAlignmentCenter
                            : (uStyle & DT_BOTTOM) ? Gdiplus::StringAlignmentFar
                                                   : Gdiplus::StringAlignmentNear);
    // Without DT_SINGLELINE, the text wraps at the box's width.
    if (uStyle & DT_SINGLELINE) format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    if (uStyle & DT_END_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
}

// The text as an outline path in device pixels, as large as GDI draws the font: its em height in pixels
// is the cell height less the internal leading.
void AddTextPath(Gdiplus::GraphicsPath& path, HDC hDC, HFONT hFont, const Gdiplus::Font& font, const wchar_t* text,
                 const Gdiplus::RectF& box, const Gdiplus::StringFormat& format)
{
    TEXTMETRICW metrics = {};
    HGDIOBJ old = ::SelectObject(hDC, hFont);
    ::GetTextMetricsW(hDC, &metrics);
    ::SelectObject(hDC, old);
    Gdiplus::FontFamily family;
    font.GetFamily(&family);
    // A font with cell height 16 and internal leading 3 gives an em of 13 pixels; a non-positive
    // result falls back to the GDI+ font's own size.
    const Gdiplus::REAL em = static_cast<Gdiplus::REAL>(metrics.tmHeight - metrics.tmInternalLeading);
    path.AddString(text, -1, &family, font.GetStyle(), em > 0 ? em : font.GetSize(), box, &format);
}

} // namespace

bool TextEffects::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CUIString n(name);
    long xy[2];
    // Names are matched by CUIString equality, one attribute per call.
    if (n == _T("enabledeffect"))
        enabled = ParseBool(value);
    else if (n == _T("rhaa"))
        renderingHint = static_cast<int>(std::max(0L, std::min(5L, ParseNumber(value))));
    else if (n == _T("textcolor1"))
        textColor1 = ParseColor(value);
    else if (n == _T("transtext"))
        textAlpha = ParseAlpha(value);
    else if (n == _T("transtext1"))
        textAlpha1 = ParseAlpha(value);
    else if (n == _T("gradientangle"))
        gradientAngle = static_cast<int>(ParseNumber(value));
    else if (n == _T("gradientlength"))
        gradientLength = static_cast<int>(std::max(0L, ParseNumber(value)));
    else if (n == _T("enabledshadow"))
        shadow = ParseBool(value);
    else if (n == _T("shadowoffset")) {
        // The two numbers are read as x, then y.
        ParseNumberList(value, xy, 2);
        shadowOffset = POINT{xy[0], xy[1]};
    } else if (n == _T("textshadowcolora"))
        shadowColorA = ParseColor(value);
    else if (n == _T("textshadowcolorb"))
        shadowColorB = ParseColor(value);
    else if (n == _T("transshadow"))
        shadowAlpha = ParseAlpha(value);
    else if (n == _T("transshadow1"))
        shadowAlpha1 = ParseAlpha(value);
    else if (n == _T("enabledstroke"))
        stroke = ParseBool(value);
    else if (n == _T("strokecolor"))
        strokeColor = ParseColor(value);
    else if (n == _T("transstroke"))
        strokeAlpha = ParseAlpha(value);
    else
        return false;
    return true;
}

bool DrawEffectText(HDC hDC, HFONT font, const RECT& rc, LPCTSTR text, DWORD textColor, UINT uStyle,
                    const TextEffects& fx)
{
    // Empty text counts as drawn, so the caller does not fall back to plain text.
    if (text == NULL || *text == 0) return true;
    if (!StartGdiplus()) return false;
    Gdiplus::Graphics graphics(hDC);
    graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(fx.renderingHint));
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Font gdiFont(hDC, font);
    // A GDI font that GDI+ cannot use, such as a non-TrueType one, returns false so the caller
    // draws plain text.
    if (gdiFont.GetLastStatus() != Gdiplus::Ok) return false;
    Gdiplus::StringFormat format;
    SetFormat(format, uStyle);
    const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(rc.left), static_cast<Gdiplus::REAL>(rc.top),
                             static_cast<Gdiplus::REAL>(rc.right - rc.left),
                             static_cast<Gdiplus::REAL>(rc.bottom - rc.top));
    // Clipping to the box keeps shadows, outlines and overhang inside rc.
    graphics.SetClip(box);

    // A textColor1 of 0 means no second colour; with equal opacities, the brush is then solid.
    const DWORD end = fx.textColor1 != 0 ? fx.textColor1 : textColor;
    const std::unique_ptr<Gdiplus::Brush> brush =
        MakeBrush(box, WithAlpha(textColor, fx.textAlpha), WithAlpha(end, fx.textAlpha1), fx);
    // Shadow and outline are drawn from one outline path, so the shadow lies exactly under the text.
    if (!fx.shadow && !fx.stroke) {
        graphics.DrawString(text, -1, &gdiFont, box, &format, brush.get());
    } else {
        Gdiplus::GraphicsPath path;
        AddTextPath(path, hDC, font, gdiFont, text, box, format);
        if (fx.shadow) {
            // A zero second shadow colour repeats the first.
            const DWORD shadowEnd = fx.shadowColorB != 0 ? fx.shadowColorB : fx.shadowColorA;
            const std::unique_ptr<Gdiplus::Brush> shadowBrush =
                MakeBrush(box, WithAlpha(fx.shadowColorA, fx.shadowAlpha), WithAlpha(shadowEnd, fx.shadowAlpha1), fx);
            // The offset moves only the shadow fill; ResetTransform puts the outline and the text
            // back in place.
            graphics.TranslateTransform(static_cast<Gdiplus::REAL>(fx.shadowOffset.x),
                                        static_cast<Gdiplus::REAL>(fx.shadowOffset.y));
            graphics.FillPath(shadowBrush.get(), &path);
            graphics.ResetTransform();
        }
        if (fx.stroke) {
            // The 3-pixel pen is centred on the glyph edge; filling the text afterwards covers its
            // inner half, leaving an outline about 1.5 pixels wide outside the letters.
            Gdiplus::Pen pen(WithAlpha(fx.strokeColor, fx.strokeAlpha), 3);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            graphics.DrawPath(&pen, &path);
        }
        graphics.FillPath(brush.get(), &path);
    }
    return true;
}

} // namespace ZelUI
