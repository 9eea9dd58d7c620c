// Image loading for the paint manager's cache: from bytes (stb_image), from ".ico" files, from resources,
// from the resource path or zip, and finally from the name as a path.
#include "render_engine.h"

#include "resource_settings.h"

#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace ZelUI {

namespace {

// Image files are read whole; skins stay far below this.
const size_t kMaxImageBytes = 64u << 20;

// Creates a 32-bit top-down DIB section without a DC. *bits receives the pixel pointer: BGRA, four
// bytes per pixel, rows unpadded.
HBITMAP CreateTopDownDib(int width, int height, BYTE** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(bits), NULL, 0);
}

// The returned record is heap-owned by the caller, and FreeImage releases both it and its bitmap.
TImageInfo* NewImageInfo(HBITMAP bitmap, int width, int height, bool alpha, DWORD mask)
{
    TImageInfo* info = new TImageInfo;
    info->hBitmap = bitmap;
    info->nX = width;
    info->nY = height;
    info->alphaChannel = alpha;
    info->dwMask = mask;
    return info;
}

bool HasDriveLetter(const CUIString& name) { return name.GetLength() > 1 && name[1] == _T(':'); }

// Icons become 32-bit bitmaps with alpha: drawn on black and on white, the difference gives the alpha.
TImageInfo* LoadIconFile(const CUIString& name)
{
    // Only a name with a drive letter is used as it stands. Every other name is appended to the
    // resource path.
    const CUIString path = HasDriveLetter(name) ? name : CPaintManagerUI::GetResourcePath() + name;
    HICON icon = static_cast<HICON>(::LoadImageW(NULL, path, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (icon == NULL) return NULL;
    ICONINFO iconInfo = {};
    ::GetIconInfo(icon, &iconInfo);
    BITMAP bm = {};
    ::GetObject(iconInfo.hbmColor ? iconInfo.hbmColor : iconInfo.hbmMask, sizeof bm, &bm);
    const int width = bm.bmWidth;
    // An icon with no colour bitmap is monochrome. Its mask stacks AND and XOR halves, so its real
    // height is half the bitmap's.
    const int height = iconInfo.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    if (iconInfo.hbmColor) ::DeleteObject(iconInfo.hbmColor);
    // GetIconInfo hands back bitmaps the caller must delete, and only their sizes were needed
    // here.
    if (iconInfo.hbmMask) ::DeleteObject(iconInfo.hbmMask);

    BYTE* onBlack = NULL;
    BYTE* onWhite = NULL;
    HBITMAP black = CreateTopDownDib(width, height, &onBlack);
    HBITMAP white = CreateTopDownDib(width, height, &onWhite);
    HDC dc = ::CreateCompatibleDC(NULL);
    const RECT rc = {0, 0, width, height};
    // Draws the icon once over black and once over white, for the alpha comparison below.
    HGDIOBJ old = ::SelectObject(dc, black);
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::DrawIconEx(dc, 0, 0, icon, width, height, 0, NULL, DI_NORMAL);
    ::SelectObject(dc, white);
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(dc, 0, 0, icon, width, height, 0, NULL, DI_NORMAL);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DestroyIcon(icon);
    ::GdiFlush();

    bool alpha = false;
    for (int i = 0; i < width * height; ++i) {
        BYTE* b = onBlack + i * 4;
        const BYTE* w = onWhite + i * 4;
        // Only green is compared. A pixel of alpha a shows as c·a/255 over black and c·a/255 +
        // (255 − a) over white, so the difference is 255 − a: black 40 and white 140 give a = 155.
        // The black rendering's colour is therefore already premultiplied.
        const int a = 255 - (w[1] - b[1]);
        // Clamped against rounding in the two renderings.
        b[3] = static_cast<BYTE>(a < 0 ? 0 : (a > 255 ? 255 : a));
        if (b[3] < 255) alpha = true;
    }
    ::DeleteObject(white);
    // The black DIB becomes the image. Its mask is 0, so icons have no colour key.
    return NewImageInfo(black, width, height, alpha, 0);
}

// name is a resource name or a numeric identifier (MAKEINTRESOURCE); a name written in decimal digits
// ("130", as skins write res='130') is that identifier.
bool ReadResourceBytes(LPCTSTR name, LPCTSTR type, std::vector<unsigned char>& bytes)
{
    HINSTANCE module = CPaintManagerUI::GetResourceDll();
    HRSRC resource = NULL;
    // A string name starting with a digit is tried first as a numeric identifier. "130" becomes
    // identifier 130. "12a" fails the end check, and 0 or values above 0xFFFF are rejected; all of
    // these fall through to the lookup by name.
    if (!IS_INTRESOURCE(name) && *name >= _T('0') && *name <= _T('9')) {
        wchar_t* end = NULL;
        const unsigned long id = wcstoul(name, &end, 10);
        if (*end == 0 && id > 0 && id <= 0xFFFF) resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
    }
    // Covers integer-resource pointers, ordinary names, and digit names that found no resource by
    // identifier.
    if (resource == NULL) resource = ::FindResourceW(module, name, type);
    if (resource == NULL) return false;
    HGLOBAL loaded = ::LoadResource(module, resource);
    const DWORD size = ::SizeofResource(module, resource);
    if (loaded == NULL || size == 0) return false;
    const unsigned char* data = static_cast<const unsigned char*>(::LockResource(loaded));
    // The bytes are copied into the caller's vector.
    bytes.assign(data, data + size);
    return true;
}

} // namespace

TImageInfo* CRenderEngine::LoadImageFromBytes(const unsigned char* bytes, size_t size, DWORD mask)
{
    // The size must fit stb's int length parameter.
    if (bytes == NULL || size == 0 || size > 0x7FFFFFFF) return NULL;
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds. channels reports the original count
    // and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (pixels == NULL) return NULL;
    BYTE* bits = NULL;
    HBITMAP bitmap = CreateTopDownDib(width, height, &bits);
    if (bitmap == NULL) {
        stbi_image_free(pixels);
        return NULL;
    }
    bool alpha = false;
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = pixels + i * 4;
        BYTE* out = bits + i * 4;
        // rgb is laid out as 0xRRGGBB and compared against the mask's low 24 bits. A mask of
        // 0xFFFF00FF makes magenta pixels transparent; a mask of 0 disables keying.
        const DWORD rgb = (static_cast<DWORD>(p[0]) << 16) | (p[1] << 8) | p[2];
        BYTE a = p[3];
        if (mask != 0 && rgb == (mask & 0x00FFFFFF)) a = 0; // the mask colour becomes transparent
        // alpha records whether any pixel is less than opaque, and Blit uses it to choose blending
        // over a plain stretch.
        if (a < 255) alpha = true;
        // DIB sections are BGRA; AlphaBlend wants the colour premultiplied by alpha.
        out[0] = static_cast<BYTE>(p[2] * a / 255);
        // Premultiplied: red 200 at alpha 128 is stored as 100.
        out[1] = static_cast<BYTE>(p[1] * a / 255);
        out[2] = static_cast<BYTE>(p[0] * a / 255);
        out[3] = a;
    }
    stbi_image_free(pixels);
    return NewImageInfo(bitmap, width, height, alpha, mask);
}

TImageInfo* CRenderEngine::LoadImage(STRINGorID bitmap, LPCTSTR type, DWORD mask)
{
    if (bitmap.IsId()) {
        std::vector<unsigned char> bytes;
        // A numeric identifier needs a non-empty resource type; without one, nothing loads.
        if (type == NULL || *type == 0 || !ReadResourceBytes(bitmap.m_lpstr, type, bytes)) return NULL;
        return LoadImageFromBytes(bytes.data(), bytes.size(), mask);
    }
    const CUIString name(bitmap.m_lpstr);
    // The extension check ignores case. ".ico" files skip resources and the resource settings and
    // go straight to LoadIconFile.
    if (name.GetLength() > 4 && name.Right(4).CompareNoCase(_T(".ico")) == 0) return LoadIconFile(name);
    std::vector<unsigned char> bytes;
    bool found = false;
    // A type means the name is a resource. Otherwise the resource settings supply the bytes,
    // capped at kMaxImageBytes.
    if (type != NULL && *type != 0)
        found = ReadResourceBytes(name, type, bytes);
    else
        found = ResourceSettings::Instance().ReadImageSource(name.GetData(), kMaxImageBytes, bytes);
    if (!found) return NULL;
    return LoadImageFromBytes(bytes.data(), bytes.size(), mask);
}

void CRenderEngine::FreeImage(TImageInfo* bitmap)
{
    // Null is ignored. The record is released with delete, so it must come from NewImageInfo's
    // new.
    if (bitmap == NULL) return;
    if (bitmap->hBitmap) ::DeleteObject(bitmap->hBitmap);
    delete bitmap;
}

} // namespace ZelUI
