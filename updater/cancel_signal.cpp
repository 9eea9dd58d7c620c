#include "cancel_signal.h"

namespace kavo::updater {

void CancelSignal::Cancel()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return;
    cancelled_ = true;
    // Run under the lock so that ClearAbort cannot return while the abort still uses the handles.
    if (abort_) abort_();
}

bool CancelSignal::IsCancelled() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
}

void CancelSignal::SetAbort(std::function<void()> abort)
{
    std::lock_guard<std::mutex> lock(mutex_);
    abort_ = std::move(abort);
    if (cancelled_ && abort_) abort_();
}

void CancelSignal::ClearAbort()
{
    std::lock_guard<std::mutex> lock(mutex_);
    abort_ = nullptr;
}

} // namespace kavo::updater
