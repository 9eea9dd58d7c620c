// Many connections started and stopped at random moments, the way an impatient user clicks: every one
// must end with exactly one end report, and nothing may be left behind (routes, the phone-book entry,
// an open line, a thread). Run under ThreadSanitizer this also checks the threads' shared state.
#include <gtest/gtest.h>

#include <random>

#include "fake_net_api.h"
#include "fake_ras_api.h"
#include "log_recorder.h"
#include "ras_ctl.h"
#include "recording_owner.h"
#include "scripted_dialer.h"
#include "tunnel_mgr.h"
#include "wait_for.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(TunnelCycles, AThousandRandomStartsAndStopsLeaveNothingBehind)
{
    constexpr int kCycles = 1000;
    FakeNetApi net;
    const auto initial = net.Rows();
    FakeRasApi ras;
    LogRecorder log;
    RecordingOwner owner;
    RasTimings rasTimings;
    rasTimings.cycle = milliseconds(1);
    rasTimings.hangUpPoll = milliseconds(1);
    rasTimings.hangUpLimit = milliseconds(20);
    CRasCtl rasDialer(ras, L"C:\\data", log.Sink(), rasTimings);
    ScriptedDialer openVpn({{0, 20}, {1, 0}}, true, L"10.8.0.6");
    ScriptedDialer shadowsocks({{0, 5}, {1, 0}}, true, L"");
    const std::vector<_routelist> ranges = {{"8.8.8.0", "255.255.255.0", 1},
                                            {"1.0.0.0", "255.0.0.0", 1},
                                            {"203.0.113.0", "domain", 1},
                                            {"9.9.9.9", "255.255.255.255", 1}};
    TunnelMgrTimings timings;
    timings.monitorTick = milliseconds(1);
    CTunnelMgr manager(
        owner, TunnelDialers{rasDialer, openVpn, shadowsocks}, net, [&](int) { return ranges; }, log.Sink(), timings);

    std::mt19937 random(20261212);
    const int32_t modes[] = {MODE_PPTP, MODE_L2TP, MODE_IKEV2, MODE_OPENVPN, MODE_SS, 0};
    int endsExpected = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        RasScript script = random() % 5 == 0 ? RasScript::FailsWith(691, microseconds(random() % 300))
                                             : RasScript::Connects(microseconds(random() % 300));
        script.hangUpCompletes = random() % 7 != 0;
        ras.SetScript(script);
        TunnelParams params;
        params.mode = modes[random() % 6];
        params.global = static_cast<int32_t>(random() % 2);
        params.hostNarrow = "vpn.example.test";
        params.host = L"vpn.example.test";
        params.routeListId = 1;
        ASSERT_TRUE(manager.Start(params)) << cycle;
        ++endsExpected;
        std::this_thread::sleep_for(microseconds(random() % 3000));
        manager.Stop();
        // A stop during the dial does nothing; stop again once it connects.
        ASSERT_TRUE(WaitFor([&] {
            manager.Stop();
            return !manager.IsBusy();
        })) << cycle;
        ras.JoinThreads();
    }
    ASSERT_TRUE(WaitFor([&] { return manager.LiveThreads() == 0; }));

    int ends = 0;
    for (const OwnerCall& call : owner.Statuses()) ends += call.code == DIAL_FAILED || call.code == DIAL_DISCONNECTED;
    EXPECT_EQ(ends, endsExpected);
    EXPECT_EQ(net.Rows(), initial);
    EXPECT_FALSE(ras.EntryExists());
    EXPECT_EQ(ras.LinesNeverHungUp(), 0); // lines scripted never to close were still hung up
}

} // namespace
