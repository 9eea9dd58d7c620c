// An auto-reset event: the system dialer's notification thread signals it, the dialing thread waits on
// it with a time limit. Waking consumes the signal, as with the system's auto-reset events.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class AutoResetEvent
{
public:
    void Set()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            signalled_ = true;
        }
        signal_.notify_one();
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = false;
    }
    // True when signalled within `limit`.
    bool WaitFor(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!signal_.wait_for(lock, limit, [this] { return signalled_; })) return false;
        signalled_ = false;
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable signal_;
    bool signalled_ = false;
};
