// Putting narrow text on the system clipboard as CF_TEXT.
#pragma once

#include <windows.h>

#include <string>

// False when the clipboard could not be opened or the memory not allocated; the clipboard is unchanged.
bool PutTextOnClipboard(HWND owner, const std::string& ansiText);
