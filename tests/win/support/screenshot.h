// Screenshots for Windows tests: what is on the (Xvfb) screen inside a window's rectangle, or the whole
// screen, saved as PNG into the folder the test harness names in KAVO_SCREENSHOT_DIR (the build folder's
// screenshots/). Tests save one for every window state a person should look at.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Returns the full path written, or "" when the capture or the write failed.
std::wstring SaveWindowScreenshot(HWND window, const std::wstring& name);
std::wstring SaveScreenScreenshot(const std::wstring& name);

// Copies a screen rectangle into top-down RGBA rows (for tests that compare what was drawn).
bool CaptureScreenRect(const RECT& rect, std::vector<unsigned char>& rgba);

// Pumps the thread's messages for the given time so a window can paint before it is captured.
void PumpMessagesFor(DWORD milliseconds);
