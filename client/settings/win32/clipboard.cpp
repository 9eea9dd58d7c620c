/*
 * Copies the narrow text, terminator included, into a movable global block and hands that block to
 * the clipboard as CF_TEXT, freeing it on every path where the clipboard did not take it.
 */
#include "clipboard.h"

#include <cstring>

namespace {

// The clipboard takes the memory only when SetClipboardData succeeds.
HGLOBAL CopyToMovableMemory(const std::string& text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return nullptr;
    void* bytes = GlobalLock(memory);
    if (!bytes) {
        GlobalFree(memory);
        return nullptr;
    }
    // The terminating null is copied too, so "abc" fills all 4 allocated bytes and the CF_TEXT
    // block ends in '\0'.
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    return memory;
}

} // namespace

bool PutTextOnClipboard(HWND owner, const std::string& ansiText)
{
    HGLOBAL memory = CopyToMovableMemory(ansiText);
    if (!memory) return false;
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
    // Only a successful SetClipboardData hands the block over; otherwise it is still ours to free.
    if (!placed) GlobalFree(memory);
    CloseClipboard();
    return placed;
}
