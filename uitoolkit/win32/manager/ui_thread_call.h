// Running work on a window's user-interface thread from any thread. Worker threads never touch controls or
// windows themselves: they hand a closure to the window's thread, which runs it between messages. The
// carrier is one registered window message whose lParam holds the closure; every skinned window's paint
// manager runs it. A posted closure that can no longer be delivered (the window is gone) is deleted
// without running.
#pragma once

#include <windows.h>

#include <functional>

namespace ZelUI {

// Queues fn for the window's thread and returns at once; false (fn not run) when the window is gone.
bool PostToUiThread(HWND hWnd, std::function<void()> fn);
// Runs fn on the window's thread and waits for it; runs it at once when called on that thread. The
// caller must not hold anything the UI thread waits for.
bool SendToUiThread(HWND hWnd, std::function<void()> fn);

// For the paint manager: the carrier message, running one delivered closure, and deleting the closures
// still queued for a window that is being destroyed.
UINT GetUiThreadCallMessage();
void RunUiThreadCall(WPARAM wParam, LPARAM lParam);
void DiscardUiThreadCalls(HWND hWnd);

} // namespace ZelUI
