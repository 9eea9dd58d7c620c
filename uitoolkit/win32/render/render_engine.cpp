/*
 * Draws fills, borders, gradients, images and plain or tagged text for controls on a GDI device
 * context. Every method is static, and the only setting is the blend choice passed to CImageBlit.
 * Colours are AARRGGBB. Opaque ones go straight to GDI brushes and pens, while translucent colours
 * and gradients become small 32-bit DIB sections drawn through DrawImage, which hands the blit to
 * CImageBlit. An image string flows from DrawImageString through ReadImageDescription and
 * DrawImageRequest, which loads each image from the paint manager and resolves its rectangles,
 * into the nine-part DrawImage. DrawHtmlText lays text out at its own origin, moves the layout
 * onto rc, then paints selections, runs and inline images inside a saved DC state.
 */
#include "render_engine.h"

#include "background_gradient.h"
#include "color_hsl.h"
#include "gdi_text_metrics.h"
#include "image_blit.h"
#include "image_description.h"
#include "nine_part_layout.h"

#include <algorithm>
#include <cstring>

namespace ZelUI {

namespace {

// RECT and ImageRect share the left, top, right, bottom order, so conversion goes field by field;
// ToRect narrows each field to LONG.
ImageRect ToImageRect(const RECT& r) { return ImageRect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const ImageRect& r)
{
    RECT out = {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                static_cast<LONG>(r.bottom)};
    return out;
}

// Drops the alpha byte and reorders into GDI's 0x00BBGGRR: 0x80336699 becomes RGB(0x33, 0x66,
// 0x99) and is drawn fully opaque.
COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// A pen of the style and width; wide styled pens must be geometric for GDI to draw their pattern.
HPEN CreateBorderPen(int width, DWORD argb, int style)
{
    // Widths of 0 or 1 get a cosmetic one-pixel pen; wider ones get flat end caps and mitred
    // joins, so rectangle corners stay square.
    if (width <= 1) return ::CreatePen(style, 1, ToColorRef(argb));
    LOGBRUSH brush = {BS_SOLID, ToColorRef(argb), 0};
    return ::ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT | PS_JOIN_MITER, width, &brush, 0, NULL);
}

// The rectangle a pen of this width follows so that its whole stroke stays inside rc.
RECT PenPath(const RECT& rc, int width)
{
    // Insets by half the width, with the larger half on the right and bottom, then adds 1 there:
    // rc {0,0,10,10} with width 3 gives {1,1,9,9}, and width 1 leaves rc unchanged.
    const int half = width / 2;
    return RECT{rc.left + half, rc.top + half, rc.right - (width - half) + 1, rc.bottom - (width - half) + 1};
}

// Borders wider than half the control are as wide as half the control.
int HeldBorderWidth(const RECT& rc, int width)
{
    // A control 40 by 10 allows at most 5 pixels, so a width of 8 becomes 5; an empty rectangle
    // still allows 1.
    const int most = std::max<int>(1, std::min<int>(rc.right - rc.left, rc.bottom - rc.top) / 2);
    return std::min(width, most);
}

HslShift MakeShift(short H, short S, short L)
{
    HslShift shift;
    shift.hue = H;
    shift.saturation = S;
    shift.lightness = L;
    return shift;
}

} // namespace

// Packs the three shifts into an HslShift and lets AdjustColorHsl compute the new colour.
DWORD CRenderEngine::AdjustColor(DWORD dwColor, short H, short S, short L)
{
    return AdjustColorHsl(dwColor, MakeShift(H, S, L));
}

bool CRenderEngine::AdjustImage(TImageInfo* image, short H, short S, short L)
{
    DIBSECTION section = {};
    // Only a 32-bit DIB section with reachable bits can be changed in place. GetObject returns the
    // full DIBSECTION size only for DIB sections, so device-dependent bitmaps return false here.
    if (image == NULL || image->hBitmap == NULL ||
        ::GetObject(image->hBitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBits == NULL ||
        section.dsBm.bmBitsPixel != 32)
        return false;
    ::GdiFlush(); // drawing that is still queued must land before the pixels change
    // The pixel count treats rows as unpadded 4-byte pixels, which holds for 32 bits per pixel
    // because such rows are already DWORD aligned.
    const size_t pixels = static_cast<size_t>(section.dsBm.bmWidth) * static_cast<size_t>(section.dsBm.bmHeight);
    AdjustPremultipliedPixelsHsl(static_cast<uint8_t*>(section.dsBm.bmBits), pixels, MakeShift(H, S, L));
    return true;
}

void CRenderEngine::DrawColor(HDC hDC, const RECT& rc, DWORD color)
{
    const BYTE alpha = static_cast<BYTE>(color >> 24);
    // Fully transparent colours draw nothing; fully opaque ones take the plain GDI fill below.
    if (alpha == 0) return;
    if (alpha == 255) {
        HBRUSH brush = ::CreateSolidBrush(ToColorRef(color));
        ::FillRect(hDC, &rc, brush);
        ::DeleteObject(brush);
        return;
    }
    // A translucent colour: one premultiplied pixel stretched with AlphaBlend.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    BYTE* bits = NULL;
    HBITMAP pixel = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), NULL, 0);
    if (pixel == NULL) return;
    // Channels are premultiplied by alpha: 0x80FF0000 has alpha 128, so red becomes 255*128/255 =
    // 128 and the pixel bytes are 0, 0, 128, 128.
    bits[0] = static_cast<BYTE>((color & 0xFF) * alpha / 255);
    bits[1] = static_cast<BYTE>(((color >> 8) & 0xFF) * alpha / 255);
    bits[2] = static_cast<BYTE>(((color >> 16) & 0xFF) * alpha / 255);
    bits[3] = alpha;
    // The alpha flag is set so the blit blends this pixel; stretched over rc, it paints the whole
    // fill in one call.
    TImageInfo image = {pixel, 1, 1, true, CUIString(), 0};
    DrawImage(hDC, &image, rc);
    ::DeleteObject(pixel);
}

void CRenderEngine::DrawBorder(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor)
{
    HBRUSH brush = ::CreateSolidBrush(ToColorRef(dwPenColor));
    // Four bands nSize thick along the inner edges of rc. The corner squares are filled twice with
    // the same colour, and nSize is not clamped, so a large size fills the whole rectangle.
    const RECT edges[] = {
        {rc.left, rc.top, rc.right, rc.top + nSize},
        {rc.left, rc.bottom - nSize, rc.right, rc.bottom},
        {rc.left, rc.top, rc.left + nSize, rc.bottom},
        {rc.right - nSize, rc.top, rc.right, rc.bottom},
    };
    for (const RECT& edge : edges) ::FillRect(hDC, &edge, brush);
    ::DeleteObject(brush);
}

void CRenderEngine::DrawBorderSides(HDC hDC, const RECT& rc, const RECT& sides, DWORD dwPenColor)
{
    HBRUSH brush = ::CreateSolidBrush(ToColorRef(dwPenColor));
    // Each band is limited to rc, so a side wider than the control fills it rather than spilling
    // out: rc 0..100 with a left width of 150 gives the band 0..100.
    const RECT edges[] = {
        {rc.left, rc.top, std::min<LONG>(rc.right, rc.left + sides.left), rc.bottom},
        {rc.left, rc.top, rc.right, std::min<LONG>(rc.bottom, rc.top + sides.top)},
        {std::max<LONG>(rc.left, rc.right - sides.right), rc.top, rc.right, rc.bottom},
        {rc.left, std::max<LONG>(rc.top, rc.bottom - sides.bottom), rc.right, rc.bottom},
    };
    const LONG widths[] = {sides.left, sides.top, sides.right, sides.bottom};
    // Sides of zero or negative width are skipped, since their band would be empty or inverted.
    for (int i = 0; i < 4; ++i)
        if (widths[i] > 0) ::FillRect(hDC, &edges[i], brush);
    ::DeleteObject(brush);
}

void CRenderEngine::DrawStyledBorder(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor, int nStyle)
{
    const int width = HeldBorderWidth(rc, nSize);
    HPEN pen = CreateBorderPen(width, dwPenColor, nStyle);
    HGDIOBJ oldPen = ::SelectObject(hDC, pen);
    // The null brush leaves the inside unfilled so only the outline is drawn. The old objects are
    // put back in reverse order before the pen is deleted, so the pen is no longer selected when
    // it goes.
    HGDIOBJ oldBrush = ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    const int oldMode = ::SetBkMode(hDC, TRANSPARENT); // the gaps of a dashed line show what is below
    const RECT path = PenPath(rc, width);
    ::Rectangle(hDC, path.left, path.top, path.right, path.bottom);
    ::SetBkMode(hDC, oldMode);
    ::SelectObject(hDC, oldBrush);
    ::SelectObject(hDC, oldPen);
    ::DeleteObject(pen);
}

void CRenderEngine::DrawRoundBorder(HDC hDC, const RECT& rc, int nSize, SIZE round, DWORD dwPenColor, int nStyle)
{
    const int width = HeldBorderWidth(rc, nSize);
    HPEN pen = CreateBorderPen(width, dwPenColor, nStyle);
    HGDIOBJ oldPen = ::SelectObject(hDC, pen);
    HGDIOBJ oldBrush = ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    const int oldMode = ::SetBkMode(hDC, TRANSPARENT);
    // The corner ellipse is clamped to the size of rc, so an oversized round value gives at most
    // an ellipse the size of the control.
    const RECT path = PenPath(rc, width);
    ::RoundRect(hDC, path.left, path.top, path.right, path.bottom, std::min<LONG>(round.cx, rc.right - rc.left),
                std::min<LONG>(round.cy, rc.bottom - rc.top));
    ::SetBkMode(hDC, oldMode);
    ::SelectObject(hDC, oldBrush);
    ::SelectObject(hDC, oldPen);
    ::DeleteObject(pen);
}

void CRenderEngine::ClipToRoundRect(HDC hDC, const RECT& rc, SIZE round)
{
    // Corners are converted from logical to device units because clip regions ignore the DC's
    // mapping. The region's right and bottom get 1 added since region creation excludes those
    // edges.
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    ::LPtoDP(hDC, corners, 2); // regions are in device coordinates
    // RGN_AND keeps only what lies inside both the current clip and the round rectangle;
    // ExtSelectClipRgn copies the region, so it can be deleted at once.
    HRGN region = ::CreateRoundRectRgn(corners[0].x, corners[0].y, corners[1].x + 1, corners[1].y + 1,
                                       std::min<LONG>(round.cx, rc.right - rc.left),
                                       std::min<LONG>(round.cy, rc.bottom - rc.top));
    ::ExtSelectClipRgn(hDC, region, RGN_AND);
    ::DeleteObject(region);
}

void CRenderEngine::DrawVerticalGradient(HDC hDC, const RECT& rc, const std::vector<DWORD>& colours)
{
    // One colour per row of rc comes back; an empty result or a zero-width rc draws nothing.
    const std::vector<uint32_t> column =
        VerticalGradientColumn(std::vector<uint32_t>(colours.begin(), colours.end()), rc.bottom - rc.top);
    if (column.empty() || rc.right <= rc.left) return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 1;
    // With a negative height, column[0] is the first row in memory and lands at the top of rc.
    info.bmiHeader.biHeight = -static_cast<LONG>(column.size()); // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    BYTE* bits = NULL;
    HBITMAP strip = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), NULL, 0);
    if (strip == NULL) return;
    // Set when any row is not fully opaque, so DrawImage blends only gradients that need it.
    bool alpha = false;
    for (size_t i = 0; i < column.size(); ++i) {
        memcpy(bits + i * 4, &column[i], 4); // 0xAARRGGBB little-endian is B, G, R, A
        if ((column[i] >> 24) != 0xFF) alpha = true;
    }
    // A strip one pixel wide, stretched across rc's width, paints the whole gradient.
    TImageInfo image = {strip, 1, static_cast<int>(column.size()), alpha, CUIString(), 0};
    DrawImage(hDC, &image, rc);
    ::DeleteObject(strip);
}

void CRenderEngine::DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                             int iFont, UINT uStyle)
{
    // Empty text, null text or a missing manager draws nothing.
    if (pstrText == NULL || *pstrText == 0 || pManager == NULL) return;
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, ToColorRef(dwTextColor));
    // DT_NOPREFIX prints an ampersand as itself instead of underlining the next character. rc is
    // passed on, so flags such as DT_CALCRECT can write back into it. Only the font is put back;
    // the background mode and text colour stay changed.
    HGDIOBJ old = ::SelectObject(hDC, pManager->GetFont(iFont));
    ::DrawTextW(hDC, pstrText, -1, &rc, uStyle | DT_NOPREFIX);
    ::SelectObject(hDC, old);
}

// The choice is held by CImageBlit, so it applies to every later blit from any caller, not just
// this engine's.
void CRenderEngine::UseOwnAlphaBlend(bool own) { CImageBlit::SetUseOwnBlend(own); }

void CRenderEngine::DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, BYTE fade)
{
    if (image == NULL) return;
    // The source is the whole image, nX by nY, stretched to rcDest.
    const RECT source = {0, 0, image->nX, image->nY};
    CImageBlit::Blit(hDC, image, rcDest, source, fade);
}

void CRenderEngine::DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, const RECT& rcPaint,
                              const RECT& rcSource, const RECT& rcCorner, BYTE fade, bool hole, bool xtiled,
                              bool ytiled)
{
    if (image == NULL) return;
    RECT visible;
    // Nothing is drawn when the destination does not meet the painted area.
    if (!::IntersectRect(&visible, &rcDest, &rcPaint)) return;
    NinePartOptions options;
    options.corner = ToImageRect(rcCorner);
    options.hole = hole;
    options.xtiled = xtiled;
    options.ytiled = ytiled;
    // Pieces outside the painted area are skipped; the device context's clipping cuts the rest.
    for (const ImagePiece& piece : LayoutNineParts(ToImageRect(rcDest), ToImageRect(rcSource), options)) {
        // Each piece from LayoutNineParts pairs a destination with a source rectangle and is
        // blitted on its own, so untouched pieces cost nothing.
        const RECT dest = ToRect(piece.dest);
        RECT overlap;
        if (!::IntersectRect(&overlap, &dest, &rcPaint)) continue;
        CImageBlit::Blit(hDC, image, dest, ToRect(piece.source), fade);
    }
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, LPCTSTR pStrImage,
                                    LPCTSTR pStrModify)
{
    // rcItem doubles as the paint area, so no part of the item is skipped early.
    return DrawImageString(hDC, pManager, rcItem, rcItem, pStrImage, pStrModify);
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                    LPCTSTR pStrImage, LPCTSTR pStrModify)
{
    if (pManager == NULL || pStrImage == NULL || *pStrImage == 0) return false;
    bool drawn = false;
    // The description and then the modifier may name several images, drawn in turn; each request
    // overwrites drawn, so earlier failures are not reported.
    for (const ImageDrawRequest& request : ReadImageDescription(pStrImage, pStrModify)) {
        drawn = DrawImageRequest(hDC, pManager, rcItem, rcPaint, request);
    }
    return drawn;
}

bool CRenderEngine::DrawImageRequest(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                     const ImageDrawRequest& request)
{
    // An entry without a name draws nothing and counts as missing.
    if (request.name.empty()) return false;
    // An empty resource type is passed as NULL, and the mask is passed only when the description
    // gave one, 0 otherwise.
    const TImageInfo* image =
        pManager->GetImageEx(request.name.c_str(), request.resourceType.empty() ? NULL : request.resourceType.c_str(),
                             request.hasMask ? request.mask : 0);
    if (image == NULL) return false;
    const RECT dest = ToRect(ResolveImageDestination(request, ToImageRect(rcItem)));
    RECT overlap;
    // A found image that lies outside the item or the painted area returns true: the image exists
    // and simply has nothing to show here.
    if (!::IntersectRect(&overlap, &dest, &rcItem) || !::IntersectRect(&overlap, &dest, &rcPaint)) return true;
    // The source part is resolved against the loaded image's own size, nX by nY.
    const RECT source = ToRect(ResolveImageSource(request, image->nX, image->nY));
    DrawImage(hDC, image, dest, rcPaint, source, ToRect(request.corner), request.fade, request.hole, request.xtiled,
              request.ytiled);
    return true;
}

namespace {

void OffsetImageRect(ImageRect& r, long dx, long dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Moves every rectangle of the layout from the text's own origin to its place on the device context.
void OffsetLayout(TaggedTextLayout& layout, long dx, long dy)
{
    for (TaggedTextRun& run : layout.runs) OffsetImageRect(run.rect, dx, dy);
    for (TaggedTextImage& image : layout.images) OffsetImageRect(image.rect, dx, dy);
    for (TaggedTextLink& link : layout.links)
        for (ImageRect& r : link.rects) OffsetImageRect(r, dx, dy);
    for (ImageRect& r : layout.selections) OffsetImageRect(r, dx, dy);
}

} // namespace

TaggedTextLayout CRenderEngine::DrawHtmlText(HDC hDC, CPaintManagerUI* pManager, const RECT& rc, LPCTSTR pstrText,
                                             DWORD dwTextColor, int iFont, UINT uStyle, int hotLink, bool measureOnly)
{
    // A null manager or null text returns an empty layout and draws nothing.
    if (pManager == NULL || pstrText == NULL) return TaggedTextLayout();
    CGdiTextMetrics metrics(hDC, pManager);
    const long width = rc.right - rc.left;
    const long height = rc.bottom - rc.top;
    // Lines wrap within rc's width unless DT_SINGLELINE is set.
    TaggedTextLayout layout = LayoutTaggedText(pstrText, width, (uStyle & DT_SINGLELINE) == 0, iFont, metrics);
    long dx = rc.left, dy = rc.top;
    // With rc 200 wide and a layout 120 wide, DT_CENTER gives dx = rc.left + 40 and DT_RIGHT gives
    // rc.left + 80. A layout wider than rc gets a negative offset and is cut by the clip below.
    if (uStyle & DT_CENTER)
        dx += (width - layout.width) / 2;
    else if (uStyle & DT_RIGHT)
        dx += width - layout.width;
    if (uStyle & DT_VCENTER)
        dy += (height - layout.height) / 2;
    else if (uStyle & DT_BOTTOM)
        dy += height - layout.height;
    OffsetLayout(layout, dx, dy);
    // Measuring returns before the DC is touched, with rectangles already in rc's coordinates.
    if (measureOnly) return layout;

    // One RestoreDC at the end undoes the clip, the fonts selected per run, the background mode
    // and the text colour set below.
    const int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    // Selection bands go under the text; the alpha is forced to 255, so DrawColor fills them with
    // an opaque brush.
    for (const ImageRect& r : layout.selections)
        DrawColor(hDC, ToRect(r), pManager->GetDefaultSelectedBkColor() | 0xFF000000);
    ::SetBkMode(hDC, TRANSPARENT);
    for (const TaggedTextRun& run : layout.runs) {
        DWORD colour = run.style.hasColour ? run.style.colour : dwTextColor;
        // A link's colour replaces any colour the run's tags gave. The link whose index equals
        // hotLink takes the hover colour, and the default hotLink of -1 matches no link.
        if (run.style.link >= 0)
            colour = run.style.link == hotLink ? pManager->GetDefaultLinkHoverFontColor()
                                               : pManager->GetDefaultLinkFontColor();
        ::SelectObject(hDC, metrics.FontFor(run.style));
        ::SetTextColor(hDC, ToColorRef(colour));
        ::TextOutW(hDC, run.rect.left, run.rect.top, run.text.c_str(), static_cast<int>(run.text.size()));
    }
    for (const TaggedTextImage& inline_ : layout.images) {
        const TImageInfo* image = pManager->GetImageEx(
            inline_.name.c_str(), inline_.resourceType.empty() ? NULL : inline_.resourceType.c_str());
        if (image == NULL) continue;
        // Inline images are horizontal strips of equal frames: a 96-pixel-wide image with 4 frames
        // at frame 2 uses source columns 48 to 72.
        const long frameWidth = image->nX / inline_.frames;
        const RECT source = {static_cast<LONG>(frameWidth * inline_.frame), 0,
                             static_cast<LONG>(frameWidth * (inline_.frame + 1)), image->nY};
        const RECT none = {0, 0, 0, 0};
        // Drawn with no corners, full opacity and no tiling, with rc as the paint area.
        DrawImage(hDC, image, ToRect(inline_.rect), rc, source, none, 255, false, false, false);
    }
    ::RestoreDC(hDC, saved);
    return layout;
}

} // namespace ZelUI
