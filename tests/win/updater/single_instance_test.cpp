// The start-up's single-instance rule: the first updater holds the name, a second one is told so and
// restores the first one's window.
#include "single_instance.h"

#include <gtest/gtest.h>

namespace kavo::updater::win32 {
namespace {

TEST(SingleUpdaterInstance, OnlyTheFirstHoldsTheNameWhileItLives)
{
    {
        SingleUpdaterInstance first;
        EXPECT_TRUE(first.IsFirst());
        SingleUpdaterInstance second;
        EXPECT_FALSE(second.IsFirst());
    }
    SingleUpdaterInstance afterBothEnded;
    EXPECT_TRUE(afterBothEnded.IsFirst());
}

TEST(RestoreRunningUpdaterWindow, RestoresAMinimisedUpdaterWindow)
{
    RestoreRunningUpdaterWindow(); // no updater window yet: nothing happens

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kUpdaterWindowClass;
    ASSERT_TRUE(RegisterClassW(&windowClass));
    HWND window = CreateWindowW(kUpdaterWindowClass, L"running updater", WS_OVERLAPPEDWINDOW, 0, 0, 382, 176, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(window));

    RestoreRunningUpdaterWindow();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_FALSE(IsIconic(window));
    DestroyWindow(window);
}

} // namespace
} // namespace kavo::updater::win32
