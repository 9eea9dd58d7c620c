// Running work on a window's user-interface thread from any thread. Worker threads never touch controls or
// windows themselves: they hand a closure to the window's thread, which runs it between messages. The
// closures wait in a queue inside this process, one per window; the registered carrier message only wakes
// the window to run its queue and carries nothing, so a message posted by anyone else (with any wParam
// and lParam) at most runs closures this process queued itself. A closure that can no longer be
// delivered (the window is gone) is deleted without running.
#pragma once

#include <windows.h>

#include <functional>

namespace ZelUI {

// Queues fn for the window's thread and returns at once; false (fn not run) when the window is gone.
bool PostToUiThread(HWND hWnd, std::function<void()> fn);
// Runs fn on the window's thread and waits for it; runs it at once when called on that thread. The
// caller must not hold anything the UI thread waits for. False when fn did not run.
bool SendToUiThread(HWND hWnd, std::function<void()> fn);

// For the paint manager: the carrier message, running the closures queued for a window (in the order
// they were queued), and deleting those still queued for a window that is being destroyed.
UINT GetUiThreadCallMessage();
void RunUiThreadCalls(HWND hWnd);
void DiscardUiThreadCalls(HWND hWnd);

} // namespace ZelUI
