#include "render_engine.h"

namespace ZelUI {

namespace {

COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

} // namespace

DWORD CRenderEngine::AdjustColor(DWORD dwColor, short H, short S, short L) { return dwColor; }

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

void CRenderEngine::DrawImage(HDC hDC, const TImageInfo* image, const RECT& rcDest, BYTE fade)
{
    if (image == NULL || image->hBitmap == NULL) return;
    HDC source = ::CreateCompatibleDC(hDC);
    HGDIOBJ old = ::SelectObject(source, image->hBitmap);
    const int width = rcDest.right - rcDest.left;
    const int height = rcDest.bottom - rcDest.top;
    if (image->alphaChannel || fade < 255) {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
        ::AlphaBlend(hDC, rcDest.left, rcDest.top, width, height, source, 0, 0, image->nX, image->nY, blend);
    } else {
        ::SetStretchBltMode(hDC, HALFTONE);
        ::StretchBlt(hDC, rcDest.left, rcDest.top, width, height, source, 0, 0, image->nX, image->nY, SRCCOPY);
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, LPCTSTR pStrImage)
{
    if (pManager == NULL || pStrImage == NULL || *pStrImage == 0) return false;
    const TImageInfo* image = pManager->GetImageEx(pStrImage);
    if (image == NULL) return false;
    DrawImage(hDC, image, rcItem);
    return true;
}

} // namespace ZelUI
