#include "render_engine.h"

#include "color_hsl.h"
#include "gdi_text_metrics.h"
#include "image_blit.h"
#include "image_description.h"
#include "nine_part_layout.h"

namespace ZelUI {

namespace {

ImageRect ToImageRect(const RECT& r) { return ImageRect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const ImageRect& r)
{
    RECT out = {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                static_cast<LONG>(r.bottom)};
    return out;
}

COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

HslShift MakeShift(short H, short S, short L)
{
    HslShift shift;
    shift.hue = H;
    shift.saturation = S;
    shift.lightness = L;
    return shift;
}

} // namespace

DWORD CRenderEngine::AdjustColor(DWORD dwColor, short H, short S, short L)
{
    return AdjustColorHsl(dwColor, MakeShift(H, S, L));
}

bool CRenderEngine::AdjustImage(TImageInfo* image, short H, short S, short L)
{
    DIBSECTION section = {};
    if (image == NULL || image->hBitmap == NULL ||
        ::GetObject(image->hBitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBits == NULL ||
        section.dsBm.bmBitsPixel != 32)
        return false;
    ::GdiFlush(); // drawing that is still queued must land before the pixels change
    const size_t pixels = static_cast<size_t>(section.dsBm.bmWidth) * static_cast<size_t>(section.dsBm.bmHeight);
    AdjustPremultipliedPixelsHsl(static_cast<uint8_t*>(section.dsBm.bmBits), pixels, MakeShift(H, S, L));
    return true;
}

void CRenderEngine::DrawColor(HDC hDC, const RECT& rc, DWORD color)
{
    const BYTE alpha = static_cast<BYTE>(color >> 24);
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
    bits[0] = static_cast<BYTE>((color & 0xFF) * alpha / 255);
    bits[1] = static_cast<BYTE>(((color >> 8) & 0xFF) * alpha / 255);
    bits[2] = static_cast<BYTE>(((color >> 16) & 0xFF) * alpha / 255);
    bits[3] = alpha;
    TImageInfo image = {pixel, 1, 1, true, CUIString(), 0};
    DrawImage(hDC, &image, rc);
    ::DeleteObject(pixel);
}

void CRenderEngine::DrawBorder(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor)
{
    HBRUSH brush = ::CreateSolidBrush(ToColorRef(dwPenColor));
    const RECT edges[] = {
        {rc.left, rc.top, rc.right, rc.top + nSize},
        {rc.left, rc.bottom - nSize, rc.right, rc.bottom},
        {rc.left, rc.top, rc.left + nSize, rc.bottom},
        {rc.right - nSize, rc.top, rc.right, rc.bottom},
    };
    for (const RECT& edge : edges) ::FillRect(hDC, &edge, brush);
    ::DeleteObject(brush);
}

void CRenderEngine::DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                             int iFont, UINT uStyle)
{
    if (pstrText == NULL || *pstrText == 0 || pManager == NULL) return;
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, ToColorRef(dwTextColor));
    HGDIOBJ old = ::SelectObject(hDC, pManager->GetFont(iFont));
    ::DrawTextW(hDC, pstrText, -1, &rc, uStyle | DT_NOPREFIX);
    ::SelectObject(hDC, old);
}

void CRenderEngine::UseOwnAlphaBlend(bool own) { CImageBlit::SetUseOwnBlend(own); }

void CRenderEngine::DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, BYTE fade)
{
    if (image == NULL) return;
    const RECT source = {0, 0, image->nX, image->nY};
    CImageBlit::Blit(hDC, image, rcDest, source, fade);
}

void CRenderEngine::DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, const RECT& rcPaint,
                              const RECT& rcSource, const RECT& rcCorner, BYTE fade, bool hole, bool xtiled,
                              bool ytiled)
{
    if (image == NULL) return;
    RECT visible;
    if (!::IntersectRect(&visible, &rcDest, &rcPaint)) return;
    NinePartOptions options;
    options.corner = ToImageRect(rcCorner);
    options.hole = hole;
    options.xtiled = xtiled;
    options.ytiled = ytiled;
    // Pieces outside the painted area are skipped; the device context's clipping cuts the rest.
    for (const ImagePiece& piece : LayoutNineParts(ToImageRect(rcDest), ToImageRect(rcSource), options)) {
        const RECT dest = ToRect(piece.dest);
        RECT overlap;
        if (!::IntersectRect(&overlap, &dest, &rcPaint)) continue;
        CImageBlit::Blit(hDC, image, dest, ToRect(piece.source), fade);
    }
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, LPCTSTR pStrImage,
                                    LPCTSTR pStrModify)
{
    return DrawImageString(hDC, pManager, rcItem, rcItem, pStrImage, pStrModify);
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                    LPCTSTR pStrImage, LPCTSTR pStrModify)
{
    if (pManager == NULL || pStrImage == NULL || *pStrImage == 0) return false;
    bool drawn = false;
    for (const ImageDrawRequest& request : ReadImageDescription(pStrImage, pStrModify)) {
        drawn = DrawImageRequest(hDC, pManager, rcItem, rcPaint, request);
    }
    return drawn;
}

bool CRenderEngine::DrawImageRequest(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                     const ImageDrawRequest& request)
{
    if (request.name.empty()) return false;
    const TImageInfo* image =
        pManager->GetImageEx(request.name.c_str(), request.resourceType.empty() ? NULL : request.resourceType.c_str(),
                             request.hasMask ? request.mask : 0);
    if (image == NULL) return false;
    const RECT dest = ToRect(ResolveImageDestination(request, ToImageRect(rcItem)));
    RECT overlap;
    if (!::IntersectRect(&overlap, &dest, &rcItem) || !::IntersectRect(&overlap, &dest, &rcPaint)) return true;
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
    if (pManager == NULL || pstrText == NULL) return TaggedTextLayout();
    CGdiTextMetrics metrics(hDC, pManager);
    const long width = rc.right - rc.left;
    const long height = rc.bottom - rc.top;
    TaggedTextLayout layout = LayoutTaggedText(pstrText, width, (uStyle & DT_SINGLELINE) == 0, iFont, metrics);
    long dx = rc.left, dy = rc.top;
    if (uStyle & DT_CENTER)
        dx += (width - layout.width) / 2;
    else if (uStyle & DT_RIGHT)
        dx += width - layout.width;
    if (uStyle & DT_VCENTER)
        dy += (height - layout.height) / 2;
    else if (uStyle & DT_BOTTOM)
        dy += height - layout.height;
    OffsetLayout(layout, dx, dy);
    if (measureOnly) return layout;

    const int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    for (const ImageRect& r : layout.selections)
        DrawColor(hDC, ToRect(r), pManager->GetDefaultSelectedBkColor() | 0xFF000000);
    ::SetBkMode(hDC, TRANSPARENT);
    for (const TaggedTextRun& run : layout.runs) {
        DWORD colour = run.style.hasColour ? run.style.colour : dwTextColor;
        if (run.style.link >= 0)
            colour = run.style.link == hotLink ? pManager->GetDefaultLinkHoverFontColor()
                                               : pManager->GetDefaultLinkFontColor();
        ::SelectObject(hDC, metrics.FontFor(run.style));
        ::SetTextColor(hDC, ToColorRef(colour));
        ::TextOutW(hDC, run.rect.left, run.rect.top, run.text.c_str(), static_cast<int>(run.text.size()));
    }
    for (const TaggedTextImage& inline_ : layout.images) {
        const TImageInfo* image = pManager->GetImageEx(inline_.name.c_str());
        if (image == NULL) continue;
        const long frameWidth = image->nX / inline_.frames;
        const RECT source = {static_cast<LONG>(frameWidth * inline_.frame), 0,
                             static_cast<LONG>(frameWidth * (inline_.frame + 1)), image->nY};
        const RECT none = {0, 0, 0, 0};
        DrawImage(hDC, image, ToRect(inline_.rect), rc, source, none, 255, false, false, false);
    }
    ::RestoreDC(hDC, saved);
    return layout;
}

} // namespace ZelUI
