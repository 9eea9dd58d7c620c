#include "ordered_work_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(OrderedWorkQueue, WorkFromSeveralThreadsKeepsEachThreadsOrder)
{
    OrderedWorkQueue queue;
    std::vector<std::pair<int, int>> applied; // (thread, sequence), touched by the draining thread only
    constexpr int kThreads = 4, kEach = 500;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) queue.Push([&applied, t, i] { applied.emplace_back(t, i); });
            ++finished;
        });
    // The user-interface thread drains while the pushes go on, as posted drains would.
    while (finished < kThreads) queue.Drain();
    queue.Drain();
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(applied.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const auto& [thread, sequence] : applied) EXPECT_EQ(sequence, next[thread]++);
}

TEST(OrderedWorkQueue, ADrainInsideWorkWaitsForTheOuterPiece)
{
    // The certificate question's message loop runs posted drains; later notifications must wait for the
    // answer and come after it.
    OrderedWorkQueue queue;
    std::string trace;
    queue.Push([&] {
        trace += "question(";
        queue.Push([&] { trace += "later"; });
        queue.Drain(); // what a modal message loop would do
        trace += ")";
    });
    queue.Drain();
    EXPECT_EQ(trace, "question()later");
}

TEST(OrderedWorkQueue, ClosedQueueDropsQueuedAndLaterWork)
{
    OrderedWorkQueue queue;
    int runs = 0;
    EXPECT_TRUE(queue.Push([&] { ++runs; }));
    queue.Push([&] { queue.Close(); }); // the window ends while a piece runs
    queue.Push([&] { ++runs; });
    queue.Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(queue.IsClosed());
    EXPECT_FALSE(queue.Push([&] { ++runs; }));
    queue.Drain();
    EXPECT_EQ(runs, 1);
}

TEST(OrderedWorkQueue, DroppedWorkReleasesWhatItHeld)
{
    auto held = std::make_shared<int>(1);
    {
        OrderedWorkQueue queue;
        queue.Push([held] {});
        EXPECT_EQ(held.use_count(), 2);
        queue.Close();
        EXPECT_EQ(held.use_count(), 1);
    }
}

} // namespace
