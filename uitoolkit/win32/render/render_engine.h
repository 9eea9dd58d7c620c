// CRenderEngine: the drawing routines controls paint with, and the image loader behind the paint
// manager's image cache. Images become 32-bit top-down DIB sections with premultiplied alpha, the form
// AlphaBlend draws directly. Image descriptions are read by the portable ReadImageDescription and split by
// LayoutNineParts; this file only loads the images and blits the pieces.
#pragma once

#include "ui_base.h"
#include "paint_manager.h"
#include "tagged_text_layout.h"

#include <vector>

namespace ZelUI {

struct ImageDrawRequest;

class CRenderEngine
{
public:
    // Hue, saturation and lightness shifts (hue 0..360 with 180 neutral; saturation and lightness 0..200
    // with 100 neutral; see color_hsl.h) of a colour, and of a loaded image's pixels in place.
    static DWORD AdjustColor(DWORD dwColor, short H, short S, short L);
    static bool AdjustImage(TImageInfo* image, short H, short S, short L);
    // Image lookup: ".ico" files, resources of a type, the resource path or zip, then the name as a path.
    static TImageInfo* LoadImage(STRINGorID bitmap, LPCTSTR type = NULL, DWORD mask = 0);
    // Decodes image file bytes (any stb_image format); null when they are no image.
    static TImageInfo* LoadImageFromBytes(const unsigned char* bytes, size_t size, DWORD mask);
    static void FreeImage(TImageInfo* bitmap);

    static void DrawColor(HDC hDC, const RECT& rc, DWORD color);
    static void DrawBorder(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor);
    // A border with its own width on each side (sides: left, top, right, bottom widths).
    static void DrawBorderSides(HDC hDC, const RECT& rc, const RECT& sides, DWORD dwPenColor);
    // A border drawn with a pen style (PS_DASH, PS_DOT, ...) inside rc.
    static void DrawStyledBorder(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor, int nStyle);
    // A border with round corners (the corner ellipse's width and height) inside rc.
    static void DrawRoundBorder(HDC hDC, const RECT& rc, int nSize, SIZE round, DWORD dwPenColor, int nStyle);
    // Narrows the DC's clipping to rc with round corners (restore it with SaveDC/RestoreDC).
    static void ClipToRoundRect(HDC hDC, const RECT& rc, SIZE round);
    // Two or three AARRGGBB colours blended from the top of rc to its bottom (background_gradient.h).
    static void DrawVerticalGradient(HDC hDC, const RECT& rc, const std::vector<DWORD>& colours);
    static void DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor, int iFont,
                         UINT uStyle);
    // Lays out tagged text in rc (single line when uStyle has DT_SINGLELINE, aligned by its DT_ flags) and
    // draws it unless measureOnly; the returned layout's rectangles are in the same coordinates as rc, so
    // callers map a mouse point to a link with FindTaggedTextLink. hotLink is drawn in the hover colour.
    static TaggedTextLayout DrawHtmlText(HDC hDC, CPaintManagerUI* pManager, const RECT& rc, LPCTSTR pstrText,
                                         DWORD dwTextColor, int iFont, UINT uStyle, int hotLink = -1,
                                         bool measureOnly = false);
    // Draws every image the description (then the modifier) names; false when the last one is missing.
    static bool DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, LPCTSTR pStrImage,
                                LPCTSTR pStrModify = NULL);
    static bool DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                LPCTSTR pStrImage, LPCTSTR pStrModify);
    // Nine-part drawing of the source part of the image into rcDest, clipped to rcPaint.
    static void DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, const RECT& rcPaint,
                          const RECT& rcSource, const RECT& rcCorner, BYTE fade, bool hole, bool xtiled, bool ytiled);
    // The whole image stretched over rcDest.
    static void DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, BYTE fade = 255);
    // Blends with the own routine instead of msimg32's AlphaBlend (for systems without it, and for tests).
    static void UseOwnAlphaBlend(bool own);

private:
    static bool DrawImageRequest(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                 const ImageDrawRequest& request);
};

} // namespace ZelUI
