// One updater at a time: a second start hands over to the running one by restoring its window and
// ending. The named mutex is the marker; its handle stays open for as long as the owner lives.
#pragma once
#include <windows.h>

namespace kavo::updater::win32 {

inline constexpr wchar_t kUpdaterWindowClass[] = L"ORVEN_WINDOW_UPDATE";

class SingleUpdaterInstance
{
public:
    SingleUpdaterInstance();
    ~SingleUpdaterInstance();
    SingleUpdaterInstance(const SingleUpdaterInstance&) = delete;
    SingleUpdaterInstance& operator=(const SingleUpdaterInstance&) = delete;

    // False when another updater held the name first.
    bool IsFirst() const { return first_; }

private:
    HANDLE mutex_ = nullptr;
    bool first_ = true;
};

// Restores the running updater's window, if it has one yet; without one this does nothing.
void RestoreRunningUpdaterWindow();

} // namespace kavo::updater::win32
