// Lets the window stop a download that blocks in the network: the downloading thread registers how to
// break its wait (closing its connection), and Cancel, from any thread, runs that once. A cancel that
// comes before the registration is remembered and runs the abort as soon as it is registered.
#pragma once
#include <functional>
#include <mutex>

namespace kavo::updater {

class CancelSignal
{
public:
    void Cancel();
    bool IsCancelled() const;

    // Called by the blocking side; abort runs at once when the signal was already given.
    void SetAbort(std::function<void()> abort);
    // After this returns, the registered abort is not running and will not run.
    void ClearAbort();

private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::function<void()> abort_;
};

} // namespace kavo::updater
