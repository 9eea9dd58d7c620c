#include "ui_thread_call.h"

namespace ZelUI {

namespace {
// wParam of the carrier: who owns the closure after it ran.
const WPARAM kPostedClosure = 0; // heap copy, deleted by the receiver
const WPARAM kSentClosure = 1;   // the sender's own, left alone
} // namespace

UINT GetUiThreadCallMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"ZelUI.UiThreadCall");
    return message;
}

bool PostToUiThread(HWND hWnd, std::function<void()> fn)
{
    if (!fn || !::IsWindow(hWnd)) return false;
    auto* closure = new std::function<void()>(std::move(fn));
    if (::PostMessageW(hWnd, GetUiThreadCallMessage(), kPostedClosure, reinterpret_cast<LPARAM>(closure))) return true;
    delete closure;
    return false;
}

bool SendToUiThread(HWND hWnd, std::function<void()> fn)
{
    if (!fn || !::IsWindow(hWnd)) return false;
    if (::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId()) {
        fn();
        return true;
    }
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(hWnd, GetUiThreadCallMessage(), kSentClosure, reinterpret_cast<LPARAM>(&fn),
                                 SMTO_NORMAL, INFINITE, &result) != 0 &&
           result == 1;
}

void RunUiThreadCall(WPARAM wParam, LPARAM lParam)
{
    auto* closure = reinterpret_cast<std::function<void()>*>(lParam);
    if (closure == NULL) return;
    (*closure)();
    if (wParam == kPostedClosure) delete closure;
}

void DiscardUiThreadCalls(HWND hWnd)
{
    MSG msg;
    const UINT message = GetUiThreadCallMessage();
    while (::PeekMessageW(&msg, hWnd, message, message, PM_REMOVE))
        if (msg.wParam == kPostedClosure) delete reinterpret_cast<std::function<void()>*>(msg.lParam);
}

} // namespace ZelUI
