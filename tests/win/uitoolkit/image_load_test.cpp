// Image loading: any stb_image format becomes a 32-bit top-down DIB section with premultiplied alpha,
// the mask colour turns transparent, the alpha flag tells whether any pixel is not opaque, and the paint
// manager finds images below the resource path or in the resource zip, one image per name and mask.
// Colour shifts recolour loaded images.
#include "UIlib.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <string>
#include <vector>

using namespace ZelUI;

namespace {

void Append(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::string*>(context);
    bytes->append(static_cast<const char*>(data), size);
}

// A 3x1 RGBA picture: opaque red, the mask colour 10,20,30, and white at half opacity.
std::string ThreePixelPng()
{
    const unsigned char pixels[] = {255, 0, 0, 255, 10, 20, 30, 255, 255, 255, 255, 128};
    std::string png;
    stbi_write_png_to_func(Append, &png, 3, 1, 4, pixels, 12);
    return png;
}

std::vector<BYTE> Pixels(const TImageInfo* image)
{
    DIBSECTION dib = {};
    ::GetObject(image->hBitmap, sizeof dib, &dib);
    const BYTE* bits = static_cast<const BYTE*>(dib.dsBm.bmBits);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    return std::vector<BYTE>(bits, bits + image->nX * image->nY * 4);
}

TEST(ImageLoad, PremultipliedPixelsMaskAndAlphaFlag)
{
    const std::string png = ThreePixelPng();
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());

    TImageInfo* plain = CRenderEngine::LoadImageFromBytes(bytes, png.size(), 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->nX, 3);
    EXPECT_EQ(plain->nY, 1);
    EXPECT_TRUE(plain->alphaChannel);
    EXPECT_EQ(Pixels(plain), (std::vector<BYTE>{0, 0, 255, 255, 30, 20, 10, 255, 128, 128, 128, 128}));
    CRenderEngine::FreeImage(plain);

    TImageInfo* masked = CRenderEngine::LoadImageFromBytes(bytes, png.size(), 0xFF0A141E);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(Pixels(masked), (std::vector<BYTE>{0, 0, 255, 255, 0, 0, 0, 0, 128, 128, 128, 128}));
    CRenderEngine::FreeImage(masked);

    const unsigned char opaque[] = {1, 2, 3, 4, 5, 6};
    std::string bmp;
    stbi_write_bmp_to_func(Append, &bmp, 2, 1, 3, opaque);
    TImageInfo* solid =
        CRenderEngine::LoadImageFromBytes(reinterpret_cast<const unsigned char*>(bmp.data()), bmp.size(), 0);
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->alphaChannel);
    CRenderEngine::FreeImage(solid);

    // Top-down: the picture's first row comes first in memory.
    const unsigned char redOverBlue[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::string tall;
    stbi_write_png_to_func(Append, &tall, 1, 2, 4, redOverBlue, 4);
    TImageInfo* rows =
        CRenderEngine::LoadImageFromBytes(reinterpret_cast<const unsigned char*>(tall.data()), tall.size(), 0);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(Pixels(rows), (std::vector<BYTE>{0, 0, 255, 255, 255, 0, 0, 255}));
    CRenderEngine::FreeImage(rows);

    EXPECT_EQ(CRenderEngine::LoadImageFromBytes(reinterpret_cast<const unsigned char*>("not an image"), 12, 0),
              nullptr);
}

TEST(ImageLoad, ManagerFindsImagesBelowTheResourcePathOrAsAPath)
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring dir = std::wstring(folder) + L"zelui-image-test\\";
    ::CreateDirectoryW(dir.c_str(), NULL);
    const std::string png = ThreePixelPng();
    FILE* file = _wfopen((dir + L"dot.png").c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(png.data(), 1, png.size(), file);
    fclose(file);

    CPaintManagerUI::SetResourceZip(L"", false);
    CPaintManagerUI::SetResourcePath(dir.c_str());
    CPaintManagerUI manager;
    const TImageInfo* image = manager.GetImageEx(L"dot.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->nX, 3);
    EXPECT_EQ(manager.GetImage(L"dot.png"), image) << "cached by name";
    EXPECT_EQ(manager.GetImageEx(L"missing.png"), nullptr);
    // A name that is a path of its own is opened as given when the resource path has no such file.
    CPaintManagerUI::SetResourcePath(L"C:\\nowhere");
    EXPECT_NE(manager.AddImage((dir + L"dot.png").c_str()), nullptr);
}

// Writes the three-pixel picture as dot.png into a fresh folder and makes it the resource path.
std::wstring PrepareDotFolder()
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring dir = std::wstring(folder) + L"zelui-image-cache-test\\";
    ::CreateDirectoryW(dir.c_str(), NULL);
    const std::string png = ThreePixelPng();
    FILE* file = _wfopen((dir + L"dot.png").c_str(), L"wb");
    if (file != nullptr) {
        fwrite(png.data(), 1, png.size(), file);
        fclose(file);
    }
    CPaintManagerUI::SetResourceZip(L"", false);
    CPaintManagerUI::SetResourcePath(dir.c_str());
    return dir;
}

TEST(ImageLoad, SameFileWithTwoMasksGivesTwoImagesAndANameUseGetsTheFirst)
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    PrepareDotFolder();
    CPaintManagerUI manager;
    // As a skin declares it: the image with the mask colour 10,20,30.
    const TImageInfo* declared = manager.AddImage(L"dot.png", NULL, 0xFF0A141E);
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(manager.GetImageEx(L"dot.png"), declared) << "a use by name alone gets the declared image";
    EXPECT_EQ(Pixels(declared)[7], 0) << "masked pixel transparent";

    const TImageInfo* redMasked = manager.GetImageEx(L"dot.png", NULL, 0xFFFF0000);
    ASSERT_NE(redMasked, nullptr);
    EXPECT_NE(redMasked, declared);
    EXPECT_EQ(Pixels(redMasked)[3], 0) << "the other mask makes the red pixel transparent";
    EXPECT_EQ(Pixels(redMasked)[7], 255) << "and leaves the first mask colour opaque";
    EXPECT_EQ(manager.GetImageEx(L"dot.png", NULL, 0xFFFF0000), redMasked) << "each variant is cached";
    EXPECT_EQ(manager.GetImageEx(L"dot.png", NULL, 0xFF0A141E), declared);
    EXPECT_EQ(manager.GetImageEx(L"dot.png", L"NOSUCHTYPE", 0), nullptr) << "another type is looked up as such";
}

TEST(ImageLoad, ColourShiftRecoloursImagesAndControlsThatFollowIt)
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    const std::string png = ThreePixelPng();
    TImageInfo* image =
        CRenderEngine::LoadImageFromBytes(reinterpret_cast<const unsigned char*>(png.data()), png.size(), 0);
    ASSERT_NE(image, nullptr);
    // Red turned by 120 degrees becomes green; the half-transparent white stays white and half transparent.
    ASSERT_TRUE(CRenderEngine::AdjustImage(image, 300, 100, 100));
    const std::vector<BYTE> shifted = Pixels(image);
    EXPECT_EQ(std::vector<BYTE>(shifted.begin(), shifted.begin() + 4), (std::vector<BYTE>{0, 255, 0, 255}));
    EXPECT_EQ(std::vector<BYTE>(shifted.begin() + 8, shifted.end()), (std::vector<BYTE>{128, 128, 128, 128}));
    CRenderEngine::FreeImage(image);
    EXPECT_FALSE(CRenderEngine::AdjustImage(nullptr, 300, 100, 100));

    // A control with "colorhsl" paints its background shifted while the program's shift is on.
    CPaintManagerUI manager;
    CControlUI follower, other;
    follower.ApplyAttributeList(L"bkcolor=\"#FFFF0000\" colorhsl=\"true\"");
    other.ApplyAttributeList(L"bkcolor=\"#FFFF0000\"");
    follower.SetManager(&manager, NULL, false);
    other.SetManager(&manager, NULL, false);
    follower.SetPos(RECT{0, 0, 10, 10}, false);
    other.SetPos(RECT{10, 0, 20, 10}, false);
    HDC dc = ::CreateCompatibleDC(NULL);
    HBITMAP bitmap = ::CreateBitmap(20, 10, 1, 32, NULL);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    CPaintManagerUI::SetHSL(true, 60, 100, 100);
    const RECT all = {0, 0, 20, 10};
    follower.DoPaint(dc, all);
    other.DoPaint(dc, all);
    EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(0, 0, 255)) << "red turned by -120 degrees is blue";
    EXPECT_EQ(::GetPixel(dc, 15, 5), RGB(255, 0, 0));
    CPaintManagerUI::SetHSL(false, 180, 100, 100);
    follower.DoPaint(dc, all);
    EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(255, 0, 0));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

} // namespace
