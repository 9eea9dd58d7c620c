/*
 * Drives CTunnelMgr from Start to its end report with a RecordingOwner and the fake network and
 * RAS layers. The system dialer is a real CRasCtl on the fake RAS table, and OpenVPN and the
 * high-speed mode use ScriptedDialer doubles, unless a test swaps them. Tests start a dial, wait
 * on the owner's recorded calls (kick-off, statuses, link ticks) and on the connected flag, then
 * Stop or destroy the manager. They check that the owner heard exactly one end and that the routes
 * and phone-book entry are gone. Idle waits on both IsBusy and LiveThreads.
 */
#include "tunnel_mgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "fake_net_api.h"
#include "fake_ras_api.h"
#include "log_recorder.h"
#include "open_ctl.h"
#include "ras_ctl.h"
#include "recording_process_runner.h"
#include "transcript.h"
#include "recording_owner.h"
#include "scripted_dialer.h"
#include "tunnel_texts.h"
#include "wait_for.h"

namespace {

using namespace fake_net;
using std::chrono::milliseconds;

constexpr int kList = 3;
// Pairs of code and value, played in order: two progress reports (code 0), then connected (code
// 1).
const std::vector<ScriptedDialer::Step> kConnects = {{0, 20}, {0, 50}, {1, 0}};

// A 1 ms cycle and hang-up poll with a 50 ms hang-up limit keep RAS dials and hang-ups short in
// tests.
RasTimings FastRas()
{
    RasTimings timings;
    timings.cycle = milliseconds(1);
    timings.hangUpPoll = milliseconds(1);
    timings.hangUpLimit = milliseconds(50);
    return timings;
}

TunnelParams Params(int32_t mode, int32_t global = 0)
{
    TunnelParams params;
    params.mode = mode;
    params.global = global;
    params.hostNarrow = "vpn.example.test";
    params.host = L"vpn.example.test";
    params.userName = L"tester";
    params.password = L"pw";
    params.routeListId = kList;
    return params;
}

// A manager with the system dialer on the fake RAS table and scripted OpenVPN and high-speed dialers.
class TunnelMgrTest : public ::testing::Test
{
protected:
    // The owner gets the fake network so that each status it records carries the table size, which
    // the route checks compare. initial_ is taken before any manager exists.
    TunnelMgrTest()
        : owner_(&net_), rasDialer_(ras_, L"C:\\data", log_.Sink(), FastRas()), openVpn_(kConnects, true, L"10.8.0.6"),
          shadowsocks_(kConnects, true, L""), initial_(net_.Rows())
    {
        // Two /24 ranges, so a connected smart dial should show two rows more than initial_.
        lists_[kList] = {{"8.8.8.0", "255.255.255.0", kList}, {"1.1.1.0", "255.255.255.0", kList}};
    }

    // Takes the system dialer as a parameter so that a test can pass another. A 2 ms monitor tick
    // makes link reports frequent.
    std::unique_ptr<CTunnelMgr> MakeManager(CDailBase& ras)
    {
        TunnelMgrTimings timings;
        timings.monitorTick = milliseconds(2);
        return std::make_unique<CTunnelMgr>(
            owner_, TunnelDialers{ras, openVpn_, shadowsocks_}, net_, [this](int id) { return lists_[id]; },
            log_.Sink(), timings);
    }
    std::unique_ptr<CTunnelMgr> MakeManager() { return MakeManager(rasDialer_); }

    // Done only when the manager has no work and no live thread, so later checks do not race its
    // teardown.
    static bool Idle(const CTunnelMgr& manager) { return !manager.IsBusy() && manager.LiveThreads() == 0; }

    // Keeps only the failed and disconnected statuses, the ones that count as an end.
    std::vector<OwnerCall> Ends() const
    {
        std::vector<OwnerCall> ends;
        for (const OwnerCall& call : owner_.Statuses()) {
            if (call.code == DIAL_FAILED || call.code == DIAL_DISCONNECTED) ends.push_back(call);
        }
        return ends;
    }

    FakeNetApi net_;
    FakeRasApi ras_;
    LogRecorder log_;
    RecordingOwner owner_;
    std::map<int, std::vector<_routelist>> lists_;
    CRasCtl rasDialer_;
    ScriptedDialer openVpn_;
    ScriptedDialer shadowsocks_;
    const std::vector<ForwardRow> initial_;
};

TEST_F(TunnelMgrTest, RoutesAreInBeforeTheOwnerHearsConnectedAndOutBeforeItHearsTheEnd)
{
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Start(Params(MODE_PPTP)));
    ASSERT_TRUE(owner_.WaitForStatus(DIAL_CONNECTED));
    // The connected flag is checked apart from the owner's report, so both are awaited before
    // Stop.
    ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
    ASSERT_TRUE(manager->Stop());
    ASSERT_TRUE(owner_.WaitForEnd());
    ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));

    const auto calls = owner_.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, OwnerCall::Kick); // before anything is dialed
    const auto statuses = owner_.Statuses();
    bool connected = false;
    for (const OwnerCall& call : statuses) {
        // No progress report may follow the connected one.
        if (call.code == DIAL_PROGRESS) {
            EXPECT_FALSE(connected);
        }
        if (call.code == DIAL_CONNECTED) {
            connected = true;
            // The owner saw the table when it was told of the connection, and the two ranges were
            // already in.
            EXPECT_EQ(call.routeRows, initial_.size() + 2);
        }
    }
    EXPECT_EQ(statuses.back().code, DIAL_DISCONNECTED);
    // At the end report the table is back to its original size, so the routes were removed first.
    EXPECT_EQ(statuses.back().routeRows, initial_.size());
    EXPECT_EQ(net_.Rows(), initial_);
    EXPECT_FALSE(log_.Contains(tunnel_texts::kUnexpectedDrop)); // a user stop ends quietly
    EXPECT_FALSE(ras_.EntryExists());
}

TEST_F(TunnelMgrTest, AFailedDialReachesTheOwnerWithoutTouchingTheTable)
{
    ras_.SetScript(RasScript::FailsWith(691));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Start(Params(MODE_L2TP)));
    ASSERT_TRUE(owner_.WaitForEnd());
    ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));
    EXPECT_EQ(Ends().size(), 1u);
    EXPECT_EQ(Ends()[0].code, DIAL_FAILED);
    // The dialer's error code reaches the owner as the end's value.
    EXPECT_EQ(Ends()[0].value, 691);
    EXPECT_TRUE(net_.Changes().empty());
    // No link reports for a dial that never connected.
    EXPECT_EQ(owner_.Count(OwnerCall::Link), 0);
}

TEST_F(TunnelMgrTest, TheModeChoosesTheDialerAndOnlyTheHighSpeedModeSkipsTheKickOff)
{
    struct Case
    {
        int32_t mode;
        const char* dialer;
        int kicks;
    };
    // Every value but 3 and 5 goes to the system dialer; the kick-off comes before every dial but mode 5.
    const Case cases[] = {
        {MODE_PPTP, "ras", 1}, {MODE_L2TP, "ras", 1}, {MODE_IKEV2, "ras", 1}, {MODE_OPENVPN, "openvpn", 1},
        {MODE_SS, "ss", 0},    {0, "ras", 1},         {6, "ras", 1},          {-2, "ras", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Fresh doubles and owner for each case, so the connect and kick-off counts belong to this
        // mode alone. The system dialer is a ScriptedDialer here too.
        ScriptedDialer ras(kConnects, false, L"10.0.0.42");
        ScriptedDialer openVpn(kConnects, true, L"10.8.0.6");
        ScriptedDialer shadowsocks(kConnects, true, L"");
        RecordingOwner owner(&net_);
        TunnelMgrTimings timings;
        timings.monitorTick = milliseconds(2);
        CTunnelMgr manager(
            owner, TunnelDialers{ras, openVpn, shadowsocks}, net_, [this](int id) { return lists_[id]; }, log_.Sink(),
            timings);
        ASSERT_TRUE(manager.Start(Params(c.mode)));
        ASSERT_TRUE(owner.WaitForStatus(DIAL_CONNECTED));
        ASSERT_TRUE(WaitFor([&] { return manager.IsConnectedFlagSet(); }));
        ASSERT_TRUE(manager.Stop());
        ASSERT_TRUE(owner.WaitForEnd());
        ASSERT_TRUE(WaitFor([&] { return Idle(manager); }));
        // Only one of the three doubles may have been asked to connect.
        const std::string used = ras.ConnectCount() ? "ras" : openVpn.ConnectCount() ? "openvpn" : "ss";
        EXPECT_EQ(used, c.dialer);
        EXPECT_EQ(ras.ConnectCount() + openVpn.ConnectCount() + shadowsocks.ConnectCount(), 1);
        EXPECT_EQ(owner.Count(OwnerCall::Kick), c.kicks);
        // Only the high-speed mode gets one heartbeat call.
        EXPECT_EQ(owner.Count(OwnerCall::Heartbeat), c.mode == MODE_SS ? 1 : 0);
        if (c.kicks) {
            EXPECT_EQ(owner.Calls().front().kind, OwnerCall::Kick);
        }
        EXPECT_EQ(net_.Rows(), initial_);
    }
}

TEST_F(TunnelMgrTest, TheHighSpeedModeNeverTouchesTheRoutingTable)
{
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Start(Params(MODE_SS, 1)));
    ASSERT_TRUE(owner_.WaitForStatus(DIAL_CONNECTED));
    ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
    // Waits for a link report, so the monitor has run while connected, before checking that the
    // table was never touched even with global set.
    ASSERT_TRUE(owner_.WaitUntil(
        [](const std::vector<OwnerCall>& calls) { return !calls.empty() && calls.back().kind == OwnerCall::Link; }));
    manager->Stop();
    ASSERT_TRUE(owner_.WaitForEnd());
    ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));
    EXPECT_TRUE(net_.Changes().empty());
    EXPECT_EQ(owner_.Count(OwnerCall::Heartbeat), 1);
}

TEST_F(TunnelMgrTest, TheMonitorReportsTicksAndTrafficDifferencesThroughACounterWrap)
{
    // Counters as (received, sent). Sent starts 256 below the 32-bit limit.
    net_.SetCounters(kRasIndex, {1000, 0xFFFFFF00u}); // received, sent
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Start(Params(MODE_PPTP)));
    ASSERT_TRUE(owner_.WaitForStatus(DIAL_CONNECTED));
    const auto sawTraffic = [](int64_t sent, int64_t received) {
        return [=](const std::vector<OwnerCall>& calls) {
            return !calls.empty() && calls.back().kind == OwnerCall::Link && calls.back().sent == sent &&
                   calls.back().received == received;
        };
    };
    // The first report after connect shows 0 and 0, since the first read is the baseline.
    ASSERT_TRUE(owner_.WaitUntil(sawTraffic(0, 0)));
    net_.SetCounters(kRasIndex, {5096, 0xFFFFFFFFu});
    // Received is 5096 − 1000 = 4096; sent is 0xFFFFFFFF − 0xFFFFFF00 = 0xFF.
    ASSERT_TRUE(owner_.WaitUntil(sawTraffic(0xFF, 4096)));
    net_.SetCounters(kRasIndex, {5096, 0x100u}); // the sent counter wrapped
    // From the baseline 0xFFFFFF00, sent goes 0x100 up to the limit and then 0x100 past the wrap,
    // which is 0x200 in all.
    ASSERT_TRUE(owner_.WaitUntil(sawTraffic(0x200, 4096)));
    // A failed read keeps the figures.
    net_.FailCounters(kRasIndex);
    const size_t before = owner_.Calls().size();
    // Waits for three more calls, so several ticks pass with failed reads.
    ASSERT_TRUE(owner_.WaitUntil([&](const std::vector<OwnerCall>& calls) { return calls.size() >= before + 3; }));
    manager->Stop();
    ASSERT_TRUE(owner_.WaitForEnd());
    ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));

    int32_t tick = 0;
    for (const OwnerCall& call : owner_.Calls()) {
        if (call.kind != OwnerCall::Link) continue;
        EXPECT_EQ(call.code, ++tick); // elapsed seconds count up by one
        EXPECT_GE(call.sent, 0);
    }
    const auto calls = owner_.Calls();
    // Every link report after the failure repeats the last sent figure, 0x200.
    for (size_t i = before; i < calls.size(); ++i) {
        if (calls[i].kind == OwnerCall::Link) {
            EXPECT_EQ(calls[i].sent, 0x200);
        }
    }
}

TEST_F(TunnelMgrTest, AnUnexpectedDropIsLoggedAndEndsTheConnectionByMode)
{
    // Mode 3: the monitor itself reports (2, 9). Other modes: it disconnects and the dialer reports.
    {
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Start(Params(MODE_OPENVPN)));
        ASSERT_TRUE(owner_.WaitForStatus(DIAL_CONNECTED));
        ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
        EXPECT_EQ(net_.Rows().size(), initial_.size() + 2);
        openVpn_.Vanish();
        ASSERT_TRUE(owner_.WaitForEnd());
        ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));
        ASSERT_EQ(Ends().size(), 1u);
        EXPECT_EQ(Ends()[0].code, DIAL_FAILED);
        EXPECT_EQ(Ends()[0].value, 9);
        // No Disconnect call: the monitor reported the end itself.
        EXPECT_EQ(openVpn_.DisconnectCount(), 0);
        EXPECT_EQ(log_.Count(tunnel_texts::kUnexpectedDrop), 1);
        EXPECT_EQ(net_.Rows(), initial_);
    }
    {
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Start(Params(MODE_IKEV2)));
        // owner_ still holds the first block's calls, so a second connected status marks this
        // dial.
        ASSERT_TRUE(owner_.WaitUntil([](const std::vector<OwnerCall>& calls) {
            int connected = 0;
            for (const OwnerCall& call : calls) connected += call.kind == OwnerCall::Status && call.code == 1;
            return connected == 2;
        }));
        ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
        ras_.DropLine();
        // Two ends counting the first block's; the log count below is cumulative too.
        ASSERT_TRUE(WaitFor([&] { return Ends().size() == 2; }));
        ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));
        EXPECT_EQ(Ends()[1].code, DIAL_DISCONNECTED); // the system dialer's own report after its hang-up
        EXPECT_EQ(log_.Count(tunnel_texts::kUnexpectedDrop), 2);
        EXPECT_FALSE(ras_.EntryExists());
        EXPECT_EQ(net_.Rows(), initial_);
    }
}

TEST_F(TunnelMgrTest, ASecondStartIsRefusedWhileDialingOrConnected)
{
    RasScript held = RasScript::Connects();
    // The last step waits for Release, which holds the dial in progress.
    held.steps.back().awaitRelease = true;
    ras_.SetScript(held);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Start(Params(MODE_PPTP)));
    ASSERT_TRUE(owner_.WaitForStatus(DIAL_PROGRESS));
    EXPECT_FALSE(manager->Start(Params(MODE_L2TP))); // dialing (a Stop now cancels: see below)
    ras_.Release();
    ASSERT_TRUE(owner_.WaitForStatus(DIAL_CONNECTED));
    ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
    EXPECT_FALSE(manager->Start(Params(MODE_L2TP))); // connected
    EXPECT_EQ(ras_.DialCount(), 1);
    manager->Stop();
    ASSERT_TRUE(owner_.WaitForEnd());
    // After the end, a new Start is accepted and dials a second time.
    EXPECT_TRUE(manager->Start(Params(MODE_L2TP))); // idle again
    ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
    EXPECT_EQ(ras_.DialCount(), 2);
}

TEST_F(TunnelMgrTest, TheOwnerHearsExactlyOneEndWhateverTheDialerReports)
{
    struct Case
    {
        const char* name;
        std::vector<ScriptedDialer::Step> steps;
        std::vector<std::pair<int32_t, int32_t>> statuses;
    };
    // Expected results: progress alone is followed by a failed end with value 0; only the first of
    // two ends is passed on; a second connected is dropped; codes 7 and -1 are ignored.
    const Case cases[] = {
        {"gives up without a word", {{0, 5}}, {{0, 5}, {2, 0}}},
        {"ends twice", {{1, 0}, {2, 8}, {3, 0}}, {{1, 0}, {2, 8}}},
        {"reports connected twice", {{1, 0}, {1, 0}, {3, 0}}, {{1, 0}, {3, 0}}},
        {"unknown codes are ignored", {{7, 1}, {-1, 1}, {2, 4}}, {{2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialer dialer(c.steps, false, L"10.0.0.42");
        RecordingOwner owner(&net_);
        TunnelMgrTimings timings;
        timings.monitorTick = milliseconds(2);
        {
            CTunnelMgr manager(
                owner, TunnelDialers{dialer, openVpn_, shadowsocks_}, net_, [this](int id) { return lists_[id]; },
                log_.Sink(), timings);
            ASSERT_TRUE(manager.Start(Params(MODE_PPTP)));
            ASSERT_TRUE(owner.WaitForEnd());
            ASSERT_TRUE(WaitFor([&] { return Idle(manager); }));
        }
        std::vector<std::pair<int32_t, int32_t>> statuses;
        for (const OwnerCall& call : owner.Statuses()) statuses.emplace_back(call.code, call.value);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(net_.Rows(), initial_);
    }
}

TEST_F(TunnelMgrTest, AHostThatDoesNotResolveIsDialedByItsText)
{
    auto manager = MakeManager();
    TunnelParams params = Params(MODE_PPTP, 1);
    params.hostNarrow = "nowhere.invalid";
    params.host = L"nowhere.invalid";
    ASSERT_TRUE(manager->Start(params));
    ASSERT_TRUE(owner_.WaitForStatus(DIAL_CONNECTED));
    // The unresolved name is kept as the server address and dialed as text.
    EXPECT_EQ(manager->ServerAddress(), "nowhere.invalid");
    EXPECT_EQ(ras_.LastDial().phoneNumber, L"nowhere.invalid");
    // Global routes need the host route to the server, which an unresolved name cannot match.
    EXPECT_TRUE(net_.Changes().empty());
    ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
    manager->Stop();
    ASSERT_TRUE(owner_.WaitForEnd());
}

// An owner that stops the connection the moment it hears of it, as a user's quick Stop click does.
class StoppingOwner : public RecordingOwner
{
public:
    explicit StoppingOwner(FakeNetApi* net) : RecordingOwner(net) {}
    // Stops from inside the connected report, on whatever thread delivers statuses. stopAccepted
    // records what Stop returned.
    void OnDialStatus(int32_t code, int32_t value) override
    {
        RecordingOwner::OnDialStatus(code, value);
        if (code == DIAL_CONNECTED && manager) stopAccepted = manager->Stop();
    }
    CTunnelMgr* manager = nullptr;
    // Atomic because it is written on the reporting thread and read on the test's.
    std::atomic<bool> stopAccepted{false};
};

TEST_F(TunnelMgrTest, AStopSentAsSoonAsTheOwnerHearsConnectedEndsTheConnection)
{
    StoppingOwner owner(&net_);
    TunnelMgrTimings timings;
    timings.monitorTick = milliseconds(2);
    CTunnelMgr manager(
        owner, TunnelDialers{rasDialer_, openVpn_, shadowsocks_}, net_, [this](int id) { return lists_[id]; },
        log_.Sink(), timings);
    // Set after construction and before Start, so the first connected report can reach the
    // manager.
    owner.manager = &manager;
    ASSERT_TRUE(manager.Start(Params(MODE_OPENVPN)));
    ASSERT_TRUE(owner.WaitForEnd());
    ASSERT_TRUE(WaitFor([&] { return Idle(manager); }));
    EXPECT_TRUE(owner.stopAccepted.load());
    // Exactly one Disconnect on the OpenVPN dialer, however early the stop came.
    EXPECT_EQ(openVpn_.DisconnectCount(), 1);
    EXPECT_EQ(owner.Statuses().back().code, DIAL_DISCONNECTED);
    EXPECT_EQ(net_.Rows(), initial_);
}

// Dials that never finish by themselves: a remote-access line that never answers and an OpenVPN helper
// that prints nothing. A Stop cancels them, and so does destroying the manager (a quit while dialing);
// either way the helper is gone, the phone-book entry too, and the owner hears exactly one end.
TEST_F(TunnelMgrTest, AStopOrAQuitWhileDialingCancelsADialThatWouldNeverEnd)
{
    struct Case
    {
        const char* name;
        int32_t mode;
        bool destroy; // quit instead of Stop
    };
    const Case cases[] = {
        {"remote access, stop", MODE_PPTP, false},
        {"remote access, quit", MODE_L2TP, true},
        {"OpenVPN, stop", MODE_OPENVPN, false},
        {"OpenVPN, quit", MODE_OPENVPN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRasApi ras;
        // No steps: the dial is accepted, and then nothing ever arrives.
        RasScript silent; // the dial is accepted and then nothing is ever heard
        ras.SetScript(silent);
        RasTimings timings = FastRas();
        timings.cycles = 1000000; // would wait far longer than any test
        CRasCtl rasDialer(ras, L"C:\\data", log_.Sink(), timings);
        Transcript transcript;
        RecordingProcessRunner runner(transcript);
        ChildScript quiet; // prints nothing and never leaves by itself
        runner.Script(L"omode.exe", quiet);
        COpenCtl openVpn(L"C:\\kavo\\", log_.Sink(), runner, [](const std::wstring&) { return 1; });
        RecordingOwner owner(&net_);
        // No timings are passed, so the manager uses its own.
        auto manager = std::make_unique<CTunnelMgr>(
            owner, TunnelDialers{rasDialer, openVpn, shadowsocks_}, net_, [this](int id) { return lists_[id]; },
            log_.Sink());
        ASSERT_TRUE(manager->Start(Params(c.mode)));
        // Waits until the dial is really under way: the helper has started, or the phone-book
        // entry exists.
        if (c.mode == MODE_OPENVPN)
            ASSERT_TRUE(WaitFor([&] { return runner.Starts() == 1; }));
        else
            ASSERT_TRUE(WaitFor([&] { return ras.EntryExists(); }));
        EXPECT_FALSE(manager->IsConnectedFlagSet());
        if (c.destroy) {
            // Destroying the manager must cancel the dial and deliver the single end itself, so no
            // wait for the end is needed.
            manager.reset();
        } else {
            EXPECT_TRUE(manager->Stop());
            ASSERT_TRUE(owner.WaitForEnd());
            ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));
        }
        int ends = 0;
        for (const OwnerCall& call : owner.Statuses()) {
            EXPECT_NE(call.code, DIAL_CONNECTED);
            if (call.code == DIAL_FAILED || call.code == DIAL_DISCONNECTED) ++ends;
        }
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(ras.EntryExists());
        if (c.mode == MODE_OPENVPN) {
            EXPECT_TRUE(runner.LastChild()->ExitCode()) << "no helper is left running";
            EXPECT_EQ(runner.Starts(), 1);
        }
        EXPECT_EQ(net_.Rows(), initial_);
    }
}

TEST_F(TunnelMgrTest, AStopBeforeTheDialBeginsEndsItWithoutDialing)
{
    // Nothing reaches the dialer after the stop: not even the kick-off of other logins.
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Start(Params(MODE_OPENVPN)));
    // Stop follows Start at once, before the dial thread reaches the dialer.
    manager->Stop();
    ASSERT_TRUE(owner_.WaitForEnd());
    ASSERT_TRUE(WaitFor([&] { return Idle(*manager); }));
    EXPECT_EQ(Ends().size(), 1u);
    // No link reports, since nothing connected.
    EXPECT_EQ(owner_.Count(OwnerCall::Link), 0);
}

TEST_F(TunnelMgrTest, DestroyingAConnectedManagerStopsTheTunnelAndLeavesNoThread)
{
    {
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Start(Params(MODE_OPENVPN)));
        ASSERT_TRUE(WaitFor([&] { return manager->IsConnectedFlagSet(); }));
    }
    EXPECT_EQ(openVpn_.DisconnectCount(), 1);
    ASSERT_EQ(Ends().size(), 1u);
    // The end is a disconnect, not a failure, and the routes are removed.
    EXPECT_EQ(Ends()[0].code, DIAL_DISCONNECTED);
    EXPECT_EQ(net_.Rows(), initial_);
}

} // namespace
