// CRenderEngine: the drawing routines controls paint with, and the image loader behind the paint
// manager's image cache. Images become 32-bit top-down DIB sections with premultiplied alpha, the form
// AlphaBlend draws directly. The image description language and tagged text arrive with the controls'
// painting; for now an image name is drawn stretched over the rectangle and text is drawn plainly.
#pragma once

#include "ui_base.h"
#include "paint_manager.h"

namespace ZelUI {

class CRenderEngine
{
public:
    static DWORD AdjustColor(DWORD dwColor, short H, short S, short L);
    // Image lookup: ".ico" files, resources of a type, the resource path or zip, then the name as a path.
    static TImageInfo* LoadImage(STRINGorID bitmap, LPCTSTR type = NULL, DWORD mask = 0);
    // Decodes image file bytes (any stb_image format); null when they are no image.
    static TImageInfo* LoadImageFromBytes(const unsigned char* bytes, size_t size, DWORD mask);
    static void FreeImage(TImageInfo* bitmap);

    static void DrawColor(HDC hDC, const RECT& rc, DWORD color);
    static void DrawBorder(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor);
    static void DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                         int iFont, UINT uStyle);
    static bool DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, LPCTSTR pStrImage);
    static void DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, BYTE fade = 255);
};

} // namespace ZelUI
