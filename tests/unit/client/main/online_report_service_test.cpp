// The reports and the keep-alive loop against the running reference service.
#include "demo_data.h"
#include "demo_service_test.h"
#include "fast_heartbeat.h"
#include "online_report.h"

namespace kavo::server::test {
namespace {

// Fixture on the demo service: each reporter is built from the service's base address and a login
// key, and fault rules are installed on the running service between reports.
class OnlineReportTest : public DemoServiceTest
{
protected:
    // Builds a reporter against the service's apipc endpoint with the key a login returned, so its
    // reports count as that account's session.
    OnlineReporter Reporter(const std::string& key) const
    {
        return OnlineReporter(Base() + "/client.php?p=apipc", key);
    }
    // An answer other than 200 fails the test at once; the keep-alive test passes an empty string
    // for a keep-alive that must succeed.
    void SetFaults(const std::string& rules) { ASSERT_EQ(SetServiceFaults(Base(), rules).status, 200); }
};

TEST_F(OnlineReportTest, OpenKeepAliveCloseAndKick)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    const OnlineReporter reporter = Reporter(key);
    // The open report returns the new online id, which must be positive; later keep-alive and
    // close reports name the session by that id.
    const int32_t id = reporter.ReportFastOk("&jdip=127.0.0.1");
    ASSERT_GT(id, 0);
    EXPECT_EQ(reporter.ReportFastOk("&jdip=127.0.0.1"), 0) << "one session per account: refused";
    EXPECT_NE(reporter.ReportFastOnline("&onlineid=" + std::to_string(id)), 0);
    reporter.ReportFastOver("&onlineid=" + std::to_string(id));
    EXPECT_EQ(reporter.ReportFastOnline("&onlineid=" + std::to_string(id)), 0) << "closed";
    // The request log must hold open, keep-alive and close in that order; if an earlier entry were
    // missing, its npos would be larger than the later position and the ordering check would fail.
    const std::string log = ReadLogOnce("ss_overfast");
    const size_t ok = log.find("ss_fastok"), online = log.find("ss_fastonline"), over = log.find("ss_overfast");
    ASSERT_NE(over, std::string::npos);
    EXPECT_LT(ok, online);
    EXPECT_LT(online, over);

    reporter.KickOtherLogins();
    EXPECT_NE(ReadLogOnce("outline").find("outline"), std::string::npos);
    SetFaults("* ss_fastok garbage");
    EXPECT_EQ(reporter.ReportFastOk("&jdip=127.0.0.1"), 0) << "garbage reads as a refusal";
}

TEST_F(OnlineReportTest, SixthFailedKeepAliveDisconnectsAndASuccessResetsTheCount)
{
    const OnlineReporter reporter = Reporter(Login(kDemoUser, kDemoPassword));
    const int32_t id = reporter.ReportFastOk("&jdip=127.0.0.1");
    ASSERT_GT(id, 0);
    // Keep-alive k (one every 30 ticks) succeeds when plan[k] is true.
    const std::vector<bool> plan = {false, false, false, false, false, true, false, false, false, false, false, false};
    bool connected = true;
    std::vector<std::wstring> log;
    int sleeps = 0;
    // Odd reports get a garbage answer and even ones a closed connection, so both kinds of failure
    // count towards the limit.
    const auto setFaultsFor = [&](size_t report) {
        SetFaults(plan.at(report) ? "" : (report % 2 ? "* ss_fastonline garbage" : "* ss_fastonline close"));
    };
    setFaultsFor(0);
    HeartbeatLink link;
    link.isConnected = [&] { return connected; };
    link.onlineId = [&] { return id; };
    link.disconnect = [&] { connected = false; };
    link.claimUnexpectedDrop = [] { return false; };
    HeartbeatEnv env{[&](const std::wstring& line) { log.push_back(line); }, [](int32_t) {},
                     [&] {
                         // Each sleep is one tick; every 30th sets the faults for the next
                         // keep-alive, so keep-alive k at tick 30k sees plan[k], e.g. sleep 150
                         // readies plan[5], the success.
                         if (++sleeps % 30 == 0 && size_t(sleeps / 30) < plan.size()) setFaultsFor(sleeps / 30);
                     }};
    FastHeartbeatLoop(link, reporter, env);

    std::vector<std::wstring> expected;
    for (int i = 1; i <= 5; ++i) expected.push_back(L"连续与远程通讯不稳定 " + std::to_wstring(i) + L" 次");
    expected.push_back(L"已修正上次通讯的不稳定！");
    for (int i = 1; i <= 6; ++i) expected.push_back(L"连续与远程通讯不稳定 " + std::to_wstring(i) + L" 次");
    expected.push_back(L"意外断开，可能是被远程中断或者本地网络不稳定！！");
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(connected);
    // Keep-alive 11 at tick 330 is the sixth failure after the reset, and the loop returns after
    // it without sleeping again.
    EXPECT_EQ(sleeps, 11 * 30) << "the loop returns at once after giving up, without its last sleep";
}

} // namespace
} // namespace kavo::server::test
