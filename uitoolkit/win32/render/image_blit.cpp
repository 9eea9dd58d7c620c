/*
 * Draws one rectangle of a cached image into a DC, scaled to a destination rectangle. Blit picks
 * the path: an opaque image at full opacity goes through StretchBlt. Any other image goes through
 * the system AlphaBlend, looked up once from msimg32.dll, or through OwnAlphaBlend when that
 * function is absent or SetUseOwnBlend(true) has been called. The switch is one process-wide flag,
 * read on every Blit.
 */
#include "image_blit.h"

#include <vector>

namespace ZelUI {

namespace {

// Matches AlphaBlend's signature so the looked-up address can be called directly.
typedef BOOL(WINAPI* AlphaBlendFunction)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

bool g_useOwnBlend = false;

// Looked up once at run time so that the toolkit still loads where msimg32.dll is missing.
AlphaBlendFunction SystemAlphaBlend()
{
    // The static initialiser runs once, on the first call. A failed load or lookup yields null,
    // which stays cached for the life of the process.
    static AlphaBlendFunction function = []() -> AlphaBlendFunction {
        HMODULE module = ::LoadLibraryW(L"msimg32.dll");
        FARPROC proc = module ? ::GetProcAddress(module, "AlphaBlend") : NULL;
        return reinterpret_cast<AlphaBlendFunction>(reinterpret_cast<void*>(proc));
    }();
    return function;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

void CImageBlit::SetUseOwnBlend(bool own) { g_useOwnBlend = own; }

void CImageBlit::Blit(HDC hDC, const TImageInfo* image, const RECT& dest, const RECT& source, BYTE fade)
{
    // Empty or inverted rectangles draw nothing.
    if (image == NULL || image->hBitmap == NULL || Width(dest) <= 0 || Height(dest) <= 0) return;
    if (Width(source) <= 0 || Height(source) <= 0) return;
    // Only an image with no alpha drawn at fade 255 takes the plain copy.
    const bool blend = image->alphaChannel || fade < 255;
    AlphaBlendFunction alphaBlend = g_useOwnBlend ? NULL : SystemAlphaBlend();
    if (blend && alphaBlend == NULL) {
        OwnAlphaBlend(hDC, image, dest, source, fade);
        return;
    }
    HDC sourceDc = ::CreateCompatibleDC(hDC);
    HGDIOBJ old = ::SelectObject(sourceDc, image->hBitmap);
    if (blend) {
        // SourceConstantAlpha is fade. AC_SRC_ALPHA makes AlphaBlend also apply per-pixel alpha,
        // which it expects premultiplied, as the loader stores it.
        BLENDFUNCTION function = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
        alphaBlend(hDC, dest.left, dest.top, Width(dest), Height(dest), sourceDc, source.left, source.top,
                   Width(source), Height(source), function);
    } else {
        ::SetStretchBltMode(hDC, HALFTONE);
        ::SetBrushOrgEx(hDC, 0, 0, NULL);
        ::StretchBlt(hDC, dest.left, dest.top, Width(dest), Height(dest), sourceDc, source.left, source.top,
                     Width(source), Height(source), SRCCOPY);
    }
    ::SelectObject(sourceDc, old);
    ::DeleteDC(sourceDc);
}

// Reads the destination pixels into a DIB, blends the source over them with nearest-neighbour scaling,
// and writes them back: result = src * fade / 255 + dst * (1 - srcAlpha * fade / 255²).
void CImageBlit::OwnAlphaBlend(HDC hDC, const TImageInfo* image, const RECT& dest, const RECT& source, BYTE fade)
{
    DIBSECTION dib = {};
    // Only a DIB section exposes readable bits. Any other bitmap draws nothing on this path.
    if (::GetObject(image->hBitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == NULL) return;
    const BYTE* imageBits = static_cast<const BYTE*>(dib.dsBm.bmBits);
    // Source pixels are read as 4 bytes each, with rows counted downward from bmBits, as in the
    // 32-bit top-down DIBs the loader creates.
    const int stride = dib.dsBm.bmWidthBytes;
    const int w = Width(dest), h = Height(dest);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // The negative height makes the canvas top-down. Row y starts at bits + y·w·4, since 32-bit
    // rows need no padding.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    BYTE* bits = NULL;
    HBITMAP canvas = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), NULL, 0);
    if (canvas == NULL) return;
    HDC canvasDc = ::CreateCompatibleDC(hDC);
    HGDIOBJ old = ::SelectObject(canvasDc, canvas);
    ::BitBlt(canvasDc, 0, 0, w, h, hDC, dest.left, dest.top, SRCCOPY);
    ::GdiFlush();
    for (int y = 0; y < h; ++y) {
        // Nearest neighbour, computed in 64-bit so large products cannot overflow. With 20
        // destination rows over a 10-row source, y = 0 and 1 read row 0, and y = 2 and 3 read row
        // 1.
        const int sy = source.top + static_cast<int>(static_cast<long long>(y) * Height(source) / h);
        const BYTE* row = imageBits + static_cast<size_t>(sy) * stride;
        BYTE* out = bits + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            const int sx = source.left + static_cast<int>(static_cast<long long>(x) * Width(source) / w);
            const BYTE* px = row + sx * 4;
            // Per-pixel alpha scaled by fade: alpha 200 at fade 128 gives 100. The colour is
            // already premultiplied, so it is scaled by fade alone.
            const int alpha = px[3] * fade / 255;
            // Only blue, green and red are written. The canvas alpha byte keeps what was read from
            // the destination.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(px[c] * fade / 255 + out[c] * (255 - alpha) / 255);
        }
    }
    ::BitBlt(hDC, dest.left, dest.top, w, h, canvasDc, 0, 0, SRCCOPY);
    ::SelectObject(canvasDc, old);
    ::DeleteDC(canvasDc);
    ::DeleteObject(canvas);
}

} // namespace ZelUI
