// Detached threads in numbers: every one that was started runs its work. The Windows build once lost a
// thread in a few hundred this way (it never ran), which left probe passes unfinished.
#include "detached_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

TEST(DetachedThread, EveryStartedThreadRunsItsWork)
{
    constexpr int kThreads = 2000;
    std::atomic<int> started{0};
    auto ran = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < kThreads; ++i)
        if (StartDetachedThread([ran] { ++*ran; })) ++started;
    EXPECT_EQ(started.load(), kThreads);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ran->load() < started.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ran->load(), started.load());
}
