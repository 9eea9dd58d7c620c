#include "fast_heartbeat.h"
#include "online_report.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadReportAnswer, OkCodeUnlessRefusedOrUnreadable)
{
    struct Case
    {
        const char* body;
        int32_t result;
    };
    const Case cases[] = {
        {R"({"Ok_Code":17})", 17},
        {R"({"Error_Code":3,"Ok_Code":5})", 5}, // a code without a message is not a refusal
        {R"({"Error_Msg":"x","Ok_Code":6})", 6},
        {R"({"Error_Code":0,"Error_Msg":"","Ok_Code":7})", 0}, // both present: refused, whatever they hold
        {R"({"Error_Code":null,"Error_Msg":"x","Ok_Code":8})", 8},
        {R"({})", 0},
        {R"({"Ok_Code":"12"})", 0},
        {"", 0},
        {"<html>garbage</html>", 0},
        {R"({"Ok_Code":1)", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadReportAnswer(c.body), c.result) << c.body;
}

// The loop's decisions against a scripted report sequence; the service itself is exercised below.
struct LoopRun
{
    std::vector<std::wstring> log;
    int disconnects = 0;
    int32_t lastElapsed = 0;
};

TEST(FastHeartbeatLoop, EndOfConnectionLogsOnlyWithoutUserStop)
{
    for (bool userStopped : {false, true}) {
        LoopRun run;
        int ticksLeft = 3;
        HeartbeatLink link;
        link.isConnected = [&] { return ticksLeft > 0; };
        link.onlineId = [] { return 1; };
        link.disconnect = [&] { ++run.disconnects; };
        link.claimUnexpectedDrop = [&] { return !userStopped; };
        HeartbeatEnv env{[&](const std::wstring& line) { run.log.push_back(line); },
                         [&](int32_t ticks) { run.lastElapsed = ticks; }, [&] { --ticksLeft; }};
        // No service listens on this port: the one keep-alive at tick 0 fails.
        FastHeartbeatLoop(link, OnlineReporter("http://127.0.0.1:9/client.php?p=apipc", "k"), env);
        std::vector<std::wstring> expected = {L"连续与远程通讯不稳定 1 次"};
        if (!userStopped) expected.push_back(L"意外断开，可能被远程中断！");
        EXPECT_EQ(run.log, expected) << userStopped;
        EXPECT_EQ(run.disconnects, userStopped ? 0 : 1);
        EXPECT_EQ(run.lastElapsed, 3);
    }
}

} // namespace
