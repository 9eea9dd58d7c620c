// The in-memory limits: token buckets that refill over their window, login throttling by address and by
// account, and the per-address connection gate.
#include "connection_gate.h"
#include "login_throttle.h"

#include <gtest/gtest.h>

namespace kavo::server {
namespace {

using Clock = TokenBuckets::Clock;
using std::chrono::seconds;

// With capacity 3 and a 60 s window, one token comes back every 60 / 3 = 20 s, so at 19 s none has
// returned and at 20 s one has. After 600 s the bucket holds 3 again, not 30, because refilling
// stops at the capacity.
TEST(TokenBuckets, EmptyAfterCapacityAndRefillOverTheWindow)
{
    TokenBuckets buckets(3, seconds(60));
    const Clock::time_point start{};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(buckets.Take("a", start)) << i;
    EXPECT_FALSE(buckets.Take("a", start));
    EXPECT_FALSE(buckets.HasToken("a", start + seconds(19))) << "one token takes 20 s";
    EXPECT_TRUE(buckets.HasToken("a", start + seconds(20)));
    EXPECT_TRUE(buckets.Take("b", start)) << "keys are separate";
    EXPECT_TRUE(buckets.Take("a", start + seconds(600)));
    EXPECT_TRUE(buckets.Take("a", start + seconds(600)));
    EXPECT_TRUE(buckets.Take("a", start + seconds(600)));
    EXPECT_FALSE(buckets.Take("a", start + seconds(600))) << "never more than the capacity";
}

// All 10000 keys take their only token at time zero. With a 1 s window, every bucket is full again
// 5 s later, so after the next Take at most the new key and one other may still be tracked.
TEST(TokenBuckets, FullBucketsAreForgotten)
{
    TokenBuckets buckets(1, seconds(1));
    const Clock::time_point start{};
    for (int i = 0; i < 10000; ++i) buckets.Take("address-" + std::to_string(i), start);
    buckets.Take("late", start + seconds(5));
    EXPECT_LE(buckets.Tracked(), 2u);
}

TEST(LoginThrottle, FailuresLockTheAccountAttemptsLimitTheAddress)
{
    LoginThrottle throttle(LoginLimits{5, 2});
    const Clock::time_point now{};
    EXPECT_TRUE(throttle.Admit("10.0.0.1", "demo", now));
    throttle.RecordFailure("demo", now);
    throttle.RecordFailure("demo", now);
    EXPECT_FALSE(throttle.Admit("10.0.0.2", "demo", now)) << "from any address";
    EXPECT_TRUE(throttle.Admit("10.0.0.2", "other", now));
    EXPECT_TRUE(throttle.Admit("10.0.0.2", "demo", now + seconds(450))) << "one failure refilled";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(throttle.Admit("10.0.0.3", "x" + std::to_string(i), now)) << i;
    EXPECT_TRUE(throttle.Admit("10.0.0.3", "y", now));
    EXPECT_TRUE(throttle.Admit("10.0.0.3", "z", now));
    EXPECT_FALSE(throttle.Admit("10.0.0.3", "w", now)) << "five attempts per minute from one address";
}

// With a limit of 2 open connections per address, a Leave frees one slot. Calling Leave for "b"
// twice with only one open leaves its count at 0, not below, so "b" can still enter.
TEST(ConnectionGate, CountsPerAddress)
{
    ConnectionGate gate(2);
    EXPECT_TRUE(gate.Enter("a"));
    EXPECT_TRUE(gate.Enter("a"));
    EXPECT_FALSE(gate.Enter("a"));
    EXPECT_TRUE(gate.Enter("b"));
    gate.Leave("a");
    EXPECT_TRUE(gate.Enter("a"));
    EXPECT_EQ(gate.OpenFrom("a"), 2);
    gate.Leave("b");
    gate.Leave("b");
    EXPECT_EQ(gate.OpenFrom("b"), 0);
    EXPECT_TRUE(gate.Enter("b"));
}

} // namespace
} // namespace kavo::server
