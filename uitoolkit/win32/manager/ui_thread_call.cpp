#include "ui_thread_call.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace ZelUI {

namespace {

// One queued call. A sent call's sender waits until it is finished; the entry is shared so that whichever
// side is done last frees it.
struct QueuedCall
{
    enum State { Queued, Running, Ran, Dropped };
    std::function<void()> fn;
    State state = Queued;
};

using CallQueue = std::deque<std::shared_ptr<QueuedCall>>;

std::mutex& QueueLock()
{
    static std::mutex lock;
    return lock;
}

// Signalled whenever a call finishes or is dropped (guarded by QueueLock).
std::condition_variable& CallFinished()
{
    static std::condition_variable finished;
    return finished;
}

std::map<HWND, CallQueue>& Queues()
{
    static std::map<HWND, CallQueue> queues;
    return queues;
}

void Enqueue(HWND hWnd, const std::shared_ptr<QueuedCall>& call)
{
    std::lock_guard<std::mutex> guard(QueueLock());
    Queues()[hWnd].push_back(call);
}

// Takes the call out of the window's queue if it is still there; true when it was (so it never ran).
bool Withdraw(HWND hWnd, const std::shared_ptr<QueuedCall>& call)
{
    std::lock_guard<std::mutex> guard(QueueLock());
    auto found = Queues().find(hWnd);
    if (found == Queues().end()) return false;
    CallQueue& queue = found->second;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (*it != call) continue;
        queue.erase(it);
        if (queue.empty()) Queues().erase(found);
        return true;
    }
    return false;
}

std::shared_ptr<QueuedCall> TakeNext(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(QueueLock());
    auto found = Queues().find(hWnd);
    if (found == Queues().end()) return nullptr;
    std::shared_ptr<QueuedCall> next = found->second.front();
    found->second.pop_front();
    next->state = QueuedCall::Running;
    if (found->second.empty()) Queues().erase(found);
    return next;
}

} // namespace

UINT GetUiThreadCallMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"ZelUI.UiThreadCall");
    return message;
}

bool PostToUiThread(HWND hWnd, std::function<void()> fn)
{
    if (!fn || !::IsWindow(hWnd)) return false;
    auto call = std::make_shared<QueuedCall>();
    call->fn = std::move(fn);
    Enqueue(hWnd, call);
    if (::PostMessageW(hWnd, GetUiThreadCallMessage(), 0, 0)) return true;
    // Not woken: the window is gone or its queue is full. Unless an earlier wake already ran it, it never will.
    return !Withdraw(hWnd, call);
}

bool SendToUiThread(HWND hWnd, std::function<void()> fn)
{
    if (!fn || !::IsWindow(hWnd)) return false;
    if (::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId()) {
        fn();
        return true;
    }
    auto call = std::make_shared<QueuedCall>();
    call->fn = std::move(fn);
    Enqueue(hWnd, call);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(hWnd, GetUiThreadCallMessage(), 0, 0, SMTO_NORMAL, INFINITE, &result);
    // The window ran its queue while handling the message (or an earlier wake did). Anything still queued
    // belongs to a window that does not run calls, or is gone.
    // A call that is running now (taken by an earlier wake, inside a nested message loop) is waited for.
    if (Withdraw(hWnd, call)) return false;
    std::unique_lock<std::mutex> guard(QueueLock());
    CallFinished().wait(guard, [&] { return call->state == QueuedCall::Ran || call->state == QueuedCall::Dropped; });
    return call->state == QueuedCall::Ran;
}

void RunUiThreadCalls(HWND hWnd)
{
    // One at a time: a closure may run a nested message loop that runs the next ones itself.
    while (std::shared_ptr<QueuedCall> call = TakeNext(hWnd)) {
        call->fn();
        std::lock_guard<std::mutex> guard(QueueLock());
        call->state = QueuedCall::Ran;
        CallFinished().notify_all();
    }
}

void DiscardUiThreadCalls(HWND hWnd)
{
    CallQueue dropped;
    {
        std::lock_guard<std::mutex> guard(QueueLock());
        auto found = Queues().find(hWnd);
        if (found == Queues().end()) return;
        dropped.swap(found->second);
        Queues().erase(found);
        for (const auto& call : dropped) call->state = QueuedCall::Dropped;
        CallFinished().notify_all();
    }
    // The closures are destroyed outside the lock: their captures may queue calls again.
}

} // namespace ZelUI
