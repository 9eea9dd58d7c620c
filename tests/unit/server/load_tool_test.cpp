// The load tool: its percentiles, and a short run against the real service in which every simulated
// client goes through its whole visit without an error.
#include "demo_data.h"
#include "demo_service_test.h"
#include "latency_summary.h"

#include <cstdio>

namespace kavo::server::test {
namespace {

using load::LatencySummary;

TEST(LatencySummary, NearestRankPercentilesAndErrors)
{
    LatencySummary summary;
    for (int i = 1; i <= 100; ++i) summary.Add(i % 2 ? "a" : "b", i * 1000, i != 7);
    struct Case
    {
        double p;
        std::int64_t micros;
    };
    for (const Case& c : {Case{50, 50000}, Case{99, 99000}, Case{100, 100000}, Case{0, 1000}, Case{1, 1000}})
        EXPECT_EQ(summary.Percentile(c.p), c.micros) << c.p;
    EXPECT_EQ(summary.Percentile("a", 50), 49000);
    EXPECT_EQ(summary.Percentile("none", 50), 0);
    EXPECT_EQ(summary.Requests(), 100);
    EXPECT_EQ(summary.Errors(), 1);
    LatencySummary other;
    other.Add("c", 5, false);
    summary.Merge(other);
    EXPECT_EQ(summary.Requests(), 101);
    EXPECT_EQ(summary.Errors(), 2);
    EXPECT_NE(summary.Report(1.0).find("all                  101 requests      2 errors"), std::string::npos)
        << summary.Report(1.0);
}

std::string RunLoadTool(const std::string& arguments, int& exitCode)
{
    FILE* pipe = popen((std::string(KAVO_LOAD_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

class LoadToolTest : public DemoServiceTest
{};

TEST_F(LoadToolTest, EveryClientCompletesItsVisit)
{
    ASSERT_EQ(Admin({"account", "--name", kDemoUser, "--usecount", "1000"}).exitCode, 0);
    int exitCode = -1;
    const std::string output =
        RunLoadTool("--target " + Base() + " --clients 20 --duration 1 --workers 4 --heartbeats 2", exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    for (const char* line : {"pc_login              20 requests      0 errors", "ss_fastonline         40 requests",
                             "all                  140 requests      0 errors"})
        EXPECT_NE(output.find(line), std::string::npos) << line << " in\n" << output;

    ASSERT_EQ(Admin({"account", "--name", kDemoUser, "--usecount", "0"}).exitCode, 0);
    RunLoadTool("--target " + Base() + " --clients 2 --duration 0", exitCode);
    EXPECT_EQ(exitCode, 1) << "refused sessions are errors";
    RunLoadTool("--clients 2", exitCode);
    EXPECT_EQ(exitCode, 2);
}

} // namespace
} // namespace kavo::server::test
