#include "single_instance.h"

namespace kavo::updater::win32 {

SingleUpdaterInstance::SingleUpdaterInstance()
{
    mutex_ = CreateMutexW(nullptr, TRUE, L"zelsoft-update");
    // Read at once: any later call may overwrite the last error.
    first_ = GetLastError() != ERROR_ALREADY_EXISTS;
    // Only the name matters; nobody waits on the mutex, so ownership is given back straight away.
    if (mutex_) ReleaseMutex(mutex_);
}

SingleUpdaterInstance::~SingleUpdaterInstance()
{
    if (mutex_) CloseHandle(mutex_);
}

void RestoreRunningUpdaterWindow()
{
    if (HWND running = FindWindowW(kUpdaterWindowClass, nullptr)) PostMessageW(running, WM_SYSCOMMAND, SC_RESTORE, 0);
}

} // namespace kavo::updater::win32
