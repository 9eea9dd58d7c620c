/*
 * Takes screenshots by copying a screen rectangle into a top-down 32-bit DIB section and turning
 * its BGRX pixels into RGBA. stb then encodes the pixels as a PNG in memory, and the file is
 * written to KAVO_SCREENSHOT_DIR, or to "screenshots" beside the test program. A window screenshot
 * first raises and repaints the window, because the capture reads whatever is on the screen.
 * PumpMessagesFor dispatches this thread's messages for a fixed time, so that painting can
 * complete.
 */
#include "screenshot.h"

#include "scratch_program.h"
#include "text_convert.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <cstdio>
#include <vector>

namespace {

std::wstring ScreenshotFolder()
{
    wchar_t buffer[MAX_PATH];
    // The call returns 0 when the variable is unset, and the size it would need when the buffer is
    // too small, so only 0 < n < MAX_PATH is a usable value.
    const DWORD n = GetEnvironmentVariableW(L"KAVO_SCREENSHOT_DIR", buffer, MAX_PATH);
    if (n > 0 && n < MAX_PATH) return buffer;
    // Run by hand without the harness: beside the test program, which lives in the build folder.
    const std::wstring folder = TestProgramFolder() + L"screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// This is the stb write callback: the encoder hands over the PNG in chunks, each appended in
// order.
void AppendToVector(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool WriteFileBytes(const std::wstring& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file) return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked as well, because buffered bytes can still fail to reach the disk on close.
    return fclose(file) == 0 && ok;
}

} // namespace

bool CaptureScreenRect(const RECT& rect, std::vector<unsigned char>& rgba)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top row, as the PNG expects, and
    // no flip is needed.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // With 32 bits per pixel each row is exactly width*4 bytes with no padding, so the bits can be
    // walked as one flat array.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
        // The bits are read directly, so GDI must have finished the BitBlt first.
        GdiFlush();
        if (ok) {
            const auto* bgra = static_cast<const unsigned char*>(bits);
            rgba.resize(static_cast<size_t>(width) * height * 4);
            // Swaps blue and red and forces alpha to 255, since the fourth byte of a BI_RGB pixel
            // is not alpha. For example, bytes 20 90 200 x become 200 90 20 255.
            for (size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i] = bgra[i + 2];
                rgba[i + 1] = bgra[i + 1];
                rgba[i + 2] = bgra[i];
                rgba[i + 3] = 255;
            }
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

namespace {

std::wstring SaveRect(const RECT& rect, const std::wstring& name)
{
    std::vector<unsigned char> rgba;
    // An empty path is the only failure signal, whether capture, encoding or writing failed.
    if (!CaptureScreenRect(rect, rgba)) return L"";
    std::vector<unsigned char> png;
    const int width = rect.right - rect.left;
    // The stride is width*4, matching the packed rows built by CaptureScreenRect.
    if (!stbi_write_png_to_func(AppendToVector, &png, width, rect.bottom - rect.top, 4, rgba.data(), width * 4))
        return L"";
    const std::wstring path = ScreenshotFolder() + L"\\" + name + L".png";
    return WriteFileBytes(path, png) ? path : L"";
}

} // namespace

std::wstring SaveWindowScreenshot(HWND window, const std::wstring& name)
{
    // The capture reads the screen, so the window must be on top and painted.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessagesFor(150);
    RECT rect;
    if (!GetWindowRect(window, &rect)) return L"";
    return SaveRect(rect, name);
}

std::wstring SaveScreenScreenshot(const std::wstring& name)
{
    // Covers the primary screen only, with its origin at 0,0.
    const RECT rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return SaveRect(rect, name);
}

void PumpMessagesFor(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    // Unsigned subtraction survives the tick counter wrapping: start 0xFFFFFFF0 and now 0x10 give
    // an elapsed time of 0x20.
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Sleeps up to 10 ms or until input arrives, so the loop does not spin; the total wait can
        // overrun by about that much.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
