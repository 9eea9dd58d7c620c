// Proves the Windows test harness: a real window under Wine and Xvfb, Chinese text drawn with the face
// names our skins use, and a PNG screenshot of it in the build folder.
#include "screenshot.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <string>

namespace {

const wchar_t kText[] = L"加速器连接成功：中文显示测试";
const COLORREF kBackground = RGB(255, 255, 255);
const COLORREF kInk = RGB(20, 90, 200);

HFONT CreateFaceFont(const wchar_t* face, int height)
{
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face);
}

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(kBackground);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        HFONT font = CreateFaceFont(L"微软雅黑", 28);
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, kInk);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, kText, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// True when every character of the text has a glyph in the font the face name resolves to.
bool FaceHasGlyphs(const wchar_t* face, const std::wstring& text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFaceFont(face, 16);
    HGDIOBJ old = SelectObject(dc, font);
    std::wstring indices(text.size(), L'\0');
    const DWORD n = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()),
                                     reinterpret_cast<WORD*>(indices.data()), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    if (n != text.size()) return false;
    for (wchar_t index : indices)
        if (static_cast<WORD>(index) == 0xFFFF) return false;
    return true;
}

TEST(Harness, SkinFaceNamesResolveToACjkFont)
{
    for (const wchar_t* face : {L"微软雅黑", L"Microsoft YaHei", L"宋体", L"SimSun"})
        EXPECT_TRUE(FaceHasGlyphs(face, L"中文加速器")) << "face without CJK glyphs";
}

TEST(Harness, PlainWindowWithChineseTextIsCaptured)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"kavo_harness_plain";
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    ASSERT_NE(RegisterClassW(&wc), 0);

    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Kavo 测试窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 520,
                                  160, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    SetForegroundWindow(window);
    UpdateWindow(window);
    PumpMessagesFor(600);

    const std::wstring path = SaveWindowScreenshot(window, L"harness_plain_window");
    DestroyWindow(window);
    ASSERT_FALSE(path.empty());

    // The picture must hold the background and a good number of ink pixels: the text was drawn and captured.
    FILE* file = _wfopen(path.c_str(), L"rb");
    ASSERT_NE(file, nullptr);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_file(file, &width, &height, &channels, 3);
    fclose(file);
    ASSERT_NE(pixels, nullptr);
    int background = 0, ink = 0;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + i * 3;
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++background;
        if (p[2] > 150 && p[0] < 120) ++ink;
    }
    stbi_image_free(pixels);
    EXPECT_GT(background, width * height / 3);
    EXPECT_GT(ink, 300);
}

} // namespace
