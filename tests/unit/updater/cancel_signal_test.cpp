// The cancel signal between the window's thread and a download blocked on another thread.
#include "cancel_signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kavo::updater {
namespace {

// Stands in for a read that blocks until its connection is closed.
class BlockedRead
{
public:
    // Waits until Close has run. The predicate covers spurious wakeups and a Close that came
    // before the wait started.
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        woken_.wait(lock, [this] { return closed_; });
    }
    void Close()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        // Counts every call, so the test can see whether the abort ran more than once.
        ++closes_;
        woken_.notify_all();
    }
    int Closes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return closes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool closed_ = false;
    int closes_ = 0;
};

TEST(CancelSignalTest, ACancelFromAnotherThreadWakesTheBlockedSideOnce)
{
    CancelSignal cancel;
    BlockedRead read;
    std::atomic<bool> registered{false};
    std::thread downloader([&] {
        cancel.SetAbort([&] { read.Close(); });
        // Set only after SetAbort, so the main thread's Cancel always finds the abort registered
        // and Wait is woken.
        registered = true;
        read.Wait();
        cancel.ClearAbort();
    });
    while (!registered) std::this_thread::yield();
    cancel.Cancel();
    // A second Cancel must not run the abort again, which keeps Closes at 1.
    cancel.Cancel();
    downloader.join();
    EXPECT_TRUE(cancel.IsCancelled());
    EXPECT_EQ(read.Closes(), 1);
}

TEST(CancelSignalTest, AfterClearingNothingRuns)
{
    CancelSignal cancel;
    int aborts = 0;
    cancel.SetAbort([&] { ++aborts; });
    // Once cleared, Cancel still marks the signal cancelled but calls nothing.
    cancel.ClearAbort();
    cancel.Cancel();
    EXPECT_EQ(aborts, 0);
    EXPECT_TRUE(cancel.IsCancelled());
}

} // namespace
} // namespace kavo::updater
