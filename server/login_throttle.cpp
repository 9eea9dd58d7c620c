#include "login_throttle.h"

#include <algorithm>

namespace kavo::server {
namespace {

// Past this many tracked keys, full buckets are dropped on the next change.
constexpr size_t kForgetAbove = 4096;

} // namespace

double TokenBuckets::Refilled(const Bucket& bucket, Clock::time_point now) const
{
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    const double perSecond = capacity_ / std::chrono::duration<double>(window_).count();
    return std::min<double>(capacity_, bucket.tokens + std::max(0.0, elapsed) * perSecond);
}

void TokenBuckets::ForgetFull(Clock::time_point now)
{
    // Sweep when the table has grown, and at most once a window otherwise, when buckets have had time to fill.
    const bool grown = buckets_.size() > sweepAbove_;
    const bool due = buckets_.size() > kForgetAbove && now - lastSweep_ >= window_;
    if (!grown && !due) return;
    lastSweep_ = now;
    for (auto it = buckets_.begin(); it != buckets_.end();)
        it = Refilled(it->second, now) >= capacity_ ? buckets_.erase(it) : std::next(it);
    // When most buckets are still in use, sweep again only after the table has doubled: many addresses at
    // once must not make every attempt walk the whole table.
    sweepAbove_ = std::max(kForgetAbove, 2 * buckets_.size());
}

bool TokenBuckets::HasToken(const std::string& key, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    const auto found = buckets_.find(key);
    return found == buckets_.end() || Refilled(found->second, now) >= 1.0;
}

bool TokenBuckets::Take(const std::string& key, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    ForgetFull(now);
    const auto [it, added] = buckets_.try_emplace(key, Bucket{static_cast<double>(capacity_), now});
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.updated = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

size_t TokenBuckets::Tracked()
{
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

LoginThrottle::LoginThrottle(const LoginLimits& limits)
    : addresses_(limits.attemptsPerAddressPerMinute, std::chrono::seconds(60)),
      accounts_(limits.failuresPerAccountPer15Min, std::chrono::seconds(15 * 60))
{}

bool LoginThrottle::Admit(const std::string& clientAddress, const std::string& account,
                          TokenBuckets::Clock::time_point now)
{
    if (!accounts_.HasToken(account, now)) return false;
    return addresses_.Take(clientAddress, now);
}

void LoginThrottle::RecordFailure(const std::string& account, TokenBuckets::Clock::time_point now)
{
    accounts_.Take(account, now);
}

} // namespace kavo::server
