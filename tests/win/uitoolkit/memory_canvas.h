// A 200x100 32-bit memory bitmap selected into a device context and filled with a known background, for
// tests that paint and read pixels back.
#pragma once

#include <windows.h>

const DWORD kBackground = 0x404040;

class MemoryCanvas
{
public:
    MemoryCanvas()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = ::CreateCompatibleDC(NULL);
        bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), NULL, 0);
        old_ = ::SelectObject(dc_, bitmap_);
        Fill(kBackground);
    }
    void Fill(DWORD colour)
    {
        ::GdiFlush();
        for (int i = 0; i < kWidth * kHeight; ++i) bits_[i] = colour;
    }
    ~MemoryCanvas()
    {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    DWORD At(int x, int y) const
    {
        ::GdiFlush();
        return bits_[y * kWidth + x] & 0xFFFFFF;
    }

    static const int kWidth = 200, kHeight = 100;

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    DWORD* bits_ = nullptr;
};
