// Login rate limits, kept in memory per service instance: every attempt from one client address takes a
// token from that address's bucket, and every wrong password takes one from the account's bucket. An
// empty bucket refuses the login before the password is checked, so guessing stays slow even for an
// attacker who spreads over addresses. Buckets refill evenly over their window; full buckets are
// forgotten, so the table holds only addresses and accounts that were refused or tried lately.
#pragma once

#include "serve_settings.h"

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kavo::server {

class TokenBuckets
{
public:
    using Clock = std::chrono::steady_clock;
    TokenBuckets(int capacity, std::chrono::seconds window) : capacity_(capacity), window_(window) {}

    bool HasToken(const std::string& key, Clock::time_point now);
    // Takes a token; false (and nothing taken) when the bucket is empty.
    bool Take(const std::string& key, Clock::time_point now);
    size_t Tracked();

private:
    struct Bucket
    {
        double tokens;
        Clock::time_point updated;
    };
    double Refilled(const Bucket& bucket, Clock::time_point now) const;
    void ForgetFull(Clock::time_point now);

    const int capacity_;
    const std::chrono::seconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    size_t sweepAbove_ = 4096;
    Clock::time_point lastSweep_{};
};

class LoginThrottle
{
public:
    explicit LoginThrottle(const LoginLimits& limits);

    // Called before the password is checked; takes the address's token. False: refuse the attempt.
    bool Admit(const std::string& clientAddress, const std::string& account,
               TokenBuckets::Clock::time_point now = TokenBuckets::Clock::now());
    void RecordFailure(const std::string& account, TokenBuckets::Clock::time_point now = TokenBuckets::Clock::now());

private:
    TokenBuckets addresses_;
    TokenBuckets accounts_;
};

} // namespace kavo::server
