// Windows threads are started through the C runtime directly. std::thread::detach of the MinGW thread
// library races with the start of the thread: measured under Wine, about one detached thread in a few
// hundred never ran, and now and then the process faulted. A thread whose handle is simply closed has
// neither problem.
#include "detached_thread.h"

#include <windows.h>

#include <process.h>

#include <memory>
#include <utility>

namespace {

unsigned __stdcall RunBody(void* raw)
{
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(raw));
    (*body)();
    return 0;
}

} // namespace

bool StartDetachedThread(std::function<void()> body)
{
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    const uintptr_t thread = _beginthreadex(nullptr, 0, RunBody, owned.get(), 0, nullptr);
    if (thread == 0) return false;
    owned.release(); // the thread owns it now
    ::CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}
