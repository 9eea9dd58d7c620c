// The acceleration panel under Wine: jiasu.xml built into a test window, a real SQLCipher catalogue, a
// real CTunnelMgr with the system dialer over the fake RAS table and the OpenVPN dialer over the omode.exe
// double, real message boxes answered from another thread, and screenshots of each view.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "acceleration_test_window.h"
#include "client/shell/conn_log.h"
#include "client/shell/paths.h"
#include "file_system.h"
#include "fake_net_api.h"
#include "fake_ras_api.h"
#include "message_boxes.h"
#include "ras_ctl.h"
#include "scratch_program.h"
#include "screenshot.h"
#include "scripted_dialer.h"
#include "text_convert.h"
#include "../tunnel/system_bindings.h"
#include "open_ctl.h"

namespace {

// A program folder of its own: the catalogue, and "omode" with the certutil.exe and omode.exe doubles;
// files are named relative to "omode".
class AccelerationProgram : public ScratchProgram
{
public:
    // Every test starts with certutil_outcome.txt already in place under omode, next to the two
    // tool doubles.
    AccelerationProgram() : ScratchProgram(L"kavo_accel")
    {
        for (const wchar_t* tool : {L"certutil.exe", L"omode.exe"}) PlaceTool(tool, L"omode");
        Write(L"certutil_outcome.txt", "CertUtil: root\nO=ordanetix, CN=Kavo Root\n");
    }
    // Hides the base Write so that callers name files relative to omode. For example,
    // "scenario.txt" is written as "omode\scenario.txt".
    void Write(const std::wstring& file, const std::string& text) const
    {
        ScratchProgram::Write(L"omode\\" + file, text);
    }
    std::string Read(const std::wstring& file) const { return ScratchProgram::Read(L"omode\\" + file); }
};

// Every node allows all three protocol flags, points at the fake network's server, uses ports 443
// and 8388, and lists routes "1,2". Only the id, name, group and load differ.
_vpnlist Node(int32_t jieid, const wchar_t* name, int32_t radiusid, int32_t load)
{
    _vpnlist node;
    node.jieid = jieid;
    node.jiename = WideToAnsi(name);
    node.jiedomain = fake_net::kServerText;
    node.modedef = MODE_PPTP;
    node.radiusid = radiusid;
    node.canpptp = node.canltp = node.ikev = 1;
    node.tcpport = 443;
    node.socketport = 8388;
    node.routes = "1,2";
    node.fuzai = load;
    return node;
}

// Row 0 is node 101, row 1 is 102 and row 2 is 103. The refusal cases bear this out: 103's group 9
// is not in the member's "2,6", and 102's load is 100.
constexpr int kHongKongRow = 0, kTokyoRow = 1, kLosAngelesRow = 2;

// The catalogue, the member and the dialers of one test; the window is opened by each test.
class AccelerationPanelTest : public ::testing::Test
{
protected:
    // The catalogue and the dialer use program_.Folder(). They depend on program_ being declared,
    // and so built, before them.
    AccelerationPanelTest()
        : catalogue_(program_.Folder() + L"info.db"),
          rasDialer_(
              ras_, program_.Folder(), [](const std::wstring&) {}, RasTimings{std::chrono::milliseconds(100)})
    {}

    void SetUp() override
    {
        // The data folder and connection log are reset for each test, so ConnectionLog sees only
        // this test's lines. A start that is refused must leave the log empty.
        ASSERT_TRUE(CreateFolderChain(GetDataFolder()));
        ResetConnLog();
        // These route set ids, 1 and 2, are the same ids Choose passes to ListRouteSets. The
        // single route saved next carries 1, the first set's id.
        ASSERT_TRUE(catalogue_.DbSaveRouteNames({{WideToAnsi(L"智能线路"), 0, 1}, {WideToAnsi(L"全局线路"), 1, 2}}));
        ASSERT_TRUE(catalogue_.DbSaveRoutes({{"198.51.100.0", "255.255.255.0", 1}}));
        member_.user_name = "demo";
        member_.password = "kavo123";
        member_.password_md5 = "9be89b2622a2d860db740f74227648fa";
        // Groups 2 and 6 admit nodes 101 and 102 but not 103, whose group is 9.
        member_.radiusids = "2,6";
    }

    void TearDown() override
    {
        // Closing first lets the window end any live connection while the fixture objects it
        // refers to still exist. Those members are destroyed only after TearDown returns.
        if (window_) window_->Close();
        window_.reset();
    }

    // Only the second dialer varies between tests. The system dialer and the unused third dialer
    // come from the fixture.
    AccelerationTestWindow& OpenWindow(CDailBase& openVpn)
    {
        AccelerationTestSetup setup{
            TunnelDialers{rasDialer_, openVpn, unusedSs_}, net_, catalogue_, member_, {}, program_.Folder()};
        setup.nodes[101] = Node(101, L"香港 01", 2, 35);
        setup.nodes[102] = Node(102, L"日本 东京", 6, 100);
        setup.nodes[103] = Node(103, L"美国 洛杉矶", 9, 10);
        window_ = std::make_unique<AccelerationTestWindow>(std::move(setup));
        EXPECT_TRUE(window_->Open());
        window_->ListNodes();
        return *window_;
    }
    AccelerationTestWindow& OpenWindow() { return OpenWindow(unusedOpenVpn_); }

    // Node row, the two route sets with the first chosen, and a mode option.
    void Choose(int nodeRow, int modeOption)
    {
        window_->SelectNodeRow(nodeRow);
        window_->ListRouteSets({{L"智能线路", 1}, {L"全局线路", 2}}, 0);
        window_->SelectMode(modeOption);
    }

    // The log holds ANSI bytes. They are widened here so the tests can search them for wide
    // labels.
    std::wstring ConnectionLog() const { return AnsiToWide(ReadFileBytes(GetConnLogPath())); }

    AccelerationProgram program_;
    CatalogueDb catalogue_;
    FakeNetApi net_;
    FakeRasApi ras_;
    CRasCtl rasDialer_;
    ScriptedDialer unusedOpenVpn_{{}, false, L""};
    ScriptedDialer unusedSs_{{}, false, L""};
    MemberRecord member_;
    std::unique_ptr<AccelerationTestWindow> window_;
};

TEST_F(AccelerationPanelTest, EachRefusalShowsItsMessageAndDialsNothing)
{
    AccelerationTestWindow& window = OpenWindow();
    window.Screenshot(L"acceleration_page0_empty");
    struct Case
    {
        const char* what;
        int nodeRow; // -1: no row selected
        bool placeholderRoute;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"no node chosen", -1, false, L"请先选择线路！"},
        {"node without route sets", kHongKongRow, true, L"该线路暂时无法使用，请更换！"},
        {"node of another group", kLosAngelesRow, false, L"您没有权限使用该线路！请先升级会员类型！"},
        {"full node", kTokyoRow, false, L"该线路已爆满，请更换其它线路！"},
    };
    // Each case lists the nodes and route sets again before making its own choice, so no case sees
    // the previous case's selection.
    for (const auto& c : cases) {
        window.ListNodes();
        if (c.nodeRow >= 0) window.SelectNodeRow(c.nodeRow);
        // A single placeholder set with id 0 stands for a node that has no usable route set.
        if (c.placeholderRoute)
            window.ListRouteSets({{L"该线路暂时无法使用", 0}}, 0);
        else
            window.ListRouteSets({{L"智能线路", 1}, {L"全局线路", 2}}, 0);
        const bool first = &c == &cases[0];
        MessageBoxAnswerer answerer({IDOK}, first ? L"acceleration_refusal" : L"");
        window.Click(L"btn_connect");
        // The box is answered on another thread. The main thread pumps messages until that thread
        // reports exactly one box.
        ASSERT_TRUE(window.PumpUntil([&] { return answerer.Seen().size() == 1; })) << c.what;
        EXPECT_EQ(answerer.Seen()[0].caption, L"提示") << c.what;
        EXPECT_EQ(answerer.Seen()[0].text, c.text) << c.what;
        EXPECT_EQ(window.Page(), 0) << c.what;
        EXPECT_FALSE(window.Tunnels().IsBusy()) << c.what;
    }
    // Across all four refusals the fake RAS table was never dialed, and no balloon appeared.
    EXPECT_EQ(ras_.DialCount(), 0);
    EXPECT_TRUE(window.Balloons().empty());
    EXPECT_EQ(ConnectionLog(), L"") << "nothing is logged for a refused start";
}

TEST_F(AccelerationPanelTest, SystemDialerModeConnectsRunsTimeAndTrafficAndStops)
{
    RasScript script = RasScript::Connects();
    // Without the hold the dial would finish at once, and the progress view checked below could
    // not be observed.
    script.steps.back().awaitRelease = true; // hold the connected state so the dialing view can be seen
    ras_.SetScript(script);
    // These are baseline counters set before connecting. The traffic shown later is the difference
    // from them.
    net_.SetCounters(fake_net::kRasIndex, {1000, 2000});
    AccelerationTestWindow& window = OpenWindow();
    Choose(kHongKongRow, 1);
    window.Screenshot(L"acceleration_page0");

    window.Click(L"btn_connect");
    EXPECT_EQ(window.Page(), 1);
    EXPECT_EQ(window.Text(L"ok_jiename"), L"香港 01");
    EXPECT_EQ(window.Text(L"ok_mode"), L"模式一");
    EXPECT_EQ(window.Text(L"ok_fs"), L"智能线路");
    for (const wchar_t* name : {L"ok_up", L"ok_down", L"ok_times"}) EXPECT_EQ(window.Text(name), L"--") << name;
    EXPECT_FALSE(window.Visible(L"conn_ok"));
    EXPECT_FALSE(window.Visible(L"conn_fail"));
    // The check waits until progress reaches at least 3 before looking at the bar. Then the
    // percent text must match the value, for example 3 reads "3%".
    ASSERT_TRUE(window.PumpUntil([&] { return window.ProgressValue() >= 3; }));
    EXPECT_TRUE(window.Visible(L"Progress_bfb"));
    EXPECT_EQ(window.Text(L"Progress_text"), std::to_wstring(window.ProgressValue()) + L"%");
    window.Screenshot(L"acceleration_dialing");

    ras_.Release();
    ASSERT_TRUE(window.PumpUntil([&] { return window.Visible(L"conn_ok"); }));
    EXPECT_FALSE(window.Visible(L"Progress_text"));
    EXPECT_FALSE(window.Visible(L"conn_text"));
    // Equality, not >=, so the pump has to catch the exact second while the timer runs.
    ASSERT_TRUE(window.PumpUntil([&] { return window.Text(L"ok_times") == L"00:00:02"; }));
    // The differences from the baseline are 5 MiB + 1 bytes down, shown as "5.00MB", and 1536
    // bytes up, shown as "1.50KB" (1536 / 1024 = 1.5).
    net_.SetCounters(fake_net::kRasIndex, {1000 + (5u << 20) + 1, 2000 + 1536});
    ASSERT_TRUE(window.PumpUntil([&] { return window.Text(L"ok_down") == L"5.00MB"; }));
    EXPECT_EQ(window.Text(L"ok_up"), L"1.50KB");
    window.Screenshot(L"acceleration_connected");

    const RasDialParams dial = ras_.LastDial();
    EXPECT_EQ(dial.userName, L"demo");
    EXPECT_EQ(dial.password, L"kavo123");
    // Connecting in this mode throws exactly one other login off-line. The high-speed test expects
    // none.
    EXPECT_EQ(window.Kicks(), 1);
    const std::wstring log = ConnectionLog();
    EXPECT_NE(log.find(L"] 连接节点：香港 01\r\n"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"] 连接模式：模式一\r\n"), std::wstring::npos) << log;
    bool routeAdded = false;
    for (const auto& change : net_.Changes()) routeAdded |= change.added && change.row.destination == 0xC6336400;
    EXPECT_TRUE(routeAdded) << "the chosen route set's range went into the table";

    window.Click(L"btn_stop");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Page() == 0; }));
    EXPECT_EQ(window.Balloons(), (std::vector<std::wstring>{L"连接成功！", L"连接已断开！"}));
    // Stopping has to hang up every line the fake table opened.
    EXPECT_EQ(ras_.OpenLines(), 0);
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Tunnels().IsBusy(); }));
}

TEST_F(AccelerationPanelTest, FailureShowsTheCodeAndStopReturnsWithoutDisconnecting)
{
    // The dial is scripted to fail with code 691, which the view has to show in conn_text.
    ras_.SetScript(RasScript::FailsWith(691));
    AccelerationTestWindow& window = OpenWindow();
    Choose(kHongKongRow, 2);
    window.Click(L"btn_connect");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Visible(L"conn_fail"); }));
    EXPECT_EQ(window.Page(), 1);
    EXPECT_EQ(window.Text(L"ok_mode"), L"模式二");
    EXPECT_TRUE(window.Visible(L"conn_text"));
    EXPECT_EQ(window.Text(L"conn_text"), L"错误代码：691");
    EXPECT_FALSE(window.Visible(L"conn_ok"));
    EXPECT_FALSE(window.Visible(L"Progress_bfb"));
    EXPECT_EQ(window.Balloons(), (std::vector<std::wstring>{L"异常断开！"}));
    window.Screenshot(L"acceleration_failed");
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Tunnels().IsBusy(); }));

    // Counted before stop, so any hang-up the stop caused would show up as a difference.
    const int hangUps = ras_.HangUpCount();
    window.Click(L"btn_stop");
    EXPECT_EQ(window.Page(), 0);
    // Gives any late disconnect 300 ms of message pumping to appear before the count is compared.
    PumpMessagesFor(300);
    EXPECT_EQ(ras_.HangUpCount(), hangUps) << "nothing to disconnect after a failure";
    EXPECT_EQ(window.Balloons().size(), 1u);
}

TEST_F(AccelerationPanelTest, CertificateQuestionAnsweredNoShowsTheFailure)
{
    // With code 13801 in mode four, the panel asks about installing a certificate. Answering no
    // leaves the failure on screen.
    ras_.SetScript(RasScript::FailsWith(13801));
    AccelerationTestWindow& window = OpenWindow();
    Choose(kHongKongRow, 4);
    MessageBoxAnswerer answerer({IDNO}, L"acceleration_certificate_question");
    window.Click(L"btn_connect");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Visible(L"conn_fail"); }));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, L"提示");
    EXPECT_EQ(answerer.Seen()[0].text, L"首次使用模式四需要安装证书，是否安装？");
    EXPECT_EQ(window.Text(L"conn_text"), L"错误代码：13801");
    EXPECT_EQ(window.Text(L"ok_mode"), L"模式四");
    EXPECT_EQ(window.Balloons(), (std::vector<std::wstring>{L"异常断开！"}));
    // An empty call log shows the certutil.exe double was never run.
    EXPECT_EQ(program_.Read(L"certutil_calls.txt"), "");
    // Answering no means there is no redial, so only the first dial counts.
    EXPECT_EQ(ras_.DialCount(), 1);
}

TEST_F(AccelerationPanelTest, CertificateQuestionAnsweredYesInstallsAndDialsAgain)
{
    ras_.SetScript(RasScript::FailsWith(13801));
    AccelerationTestWindow& window = OpenWindow();
    Choose(kHongKongRow, 4);
    // While the question is up the first dial has ended; the next one succeeds.
    MessageBoxAnswerer answerer({IDYES}, L"", [this] { ras_.SetScript(RasScript::Connects()); });
    window.Click(L"btn_connect");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Visible(L"conn_ok"); }));
    EXPECT_EQ(answerer.Texts(), (std::vector<std::wstring>{L"首次使用模式四需要安装证书，是否安装？"}));
    EXPECT_NE(program_.Read(L"certutil_calls.txt").find("certutil.exe -addstore root ik.cert.pem"), std::string::npos)
        << program_.Read(L"certutil_calls.txt");
    // One failed dial plus one redial after the install.
    EXPECT_EQ(ras_.DialCount(), 2);
    EXPECT_EQ(window.Page(), 1);
    EXPECT_EQ(window.Balloons(), (std::vector<std::wstring>{L"连接成功！"})) << "the failure was answered, not shown";

    window.Click(L"btn_stop");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Page() == 0; }));
    EXPECT_EQ(window.Balloons().back(), L"连接已断开！");
}

// Two prompts, whose answers the double records in answers.txt as checked below, then three
// printed lines, ending with the completion line.
const char kOpenVpnScenario[] =
    "prompt Enter Auth Username:\n"
    "prompt Enter Auth Password:\n"
    "print Sat Dec 12 [server] Peer Connection Initiated with [AF_INET]203.0.113.7:443\n"
    "print TAP-WIN32 driver to set a DHCP IP/netmask of 10.8.0.6/255.255.255.252 on interface\n"
    "print Initialization Sequence Completed\n"
    "wait\n";

TEST_F(AccelerationPanelTest, OpenVpnModeThroughTheOmodeDoubleConnectsAndStops)
{
    program_.Write(L"scenario.txt", kOpenVpnScenario);
    // A real dialer over the omode.exe double takes the place of the unused scripted one the other
    // tests pass.
    COpenCtl openVpn(
        program_.Folder(), [](const std::wstring&) {}, SystemRunner(), InstallAdapterDriver);
    net_.SetCounters(fake_net::kOpenVpnIndex, {0, 0});
    AccelerationTestWindow& window = OpenWindow(openVpn);
    Choose(kHongKongRow, 3);
    window.Click(L"btn_connect");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Visible(L"conn_ok"); }));
    EXPECT_EQ(window.Text(L"ok_mode"), L"模式三");
    // 3u << 30 is 3 GiB down, shown as "3.00GB". The 700 bytes up stay in bytes as "700B".
    net_.SetCounters(fake_net::kOpenVpnIndex, {3u << 30, 700});
    ASSERT_TRUE(window.PumpUntil([&] { return window.Text(L"ok_times") == L"00:00:02"; }));
    ASSERT_TRUE(window.PumpUntil([&] { return window.Text(L"ok_down") == L"3.00GB"; }));
    EXPECT_EQ(window.Text(L"ok_up"), L"700B");
    EXPECT_EQ(program_.Read(L"answers.txt"), "demo\nkavo123\n");
    window.Screenshot(L"acceleration_connected_openvpn");

    window.Click(L"btn_stop");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Page() == 0; }));
    EXPECT_EQ(window.Balloons(), (std::vector<std::wstring>{L"连接成功！", L"连接已断开！"}));
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Tunnels().IsBusy(); }));
}

TEST_F(AccelerationPanelTest, AStartWhileTheLastConnectionIsStillBusyIsRefusedWithANotice)
{
    RasScript script = RasScript::Connects();
    script.steps.back().awaitRelease = true;
    ras_.SetScript(script);
    AccelerationTestWindow& window = OpenWindow();
    Choose(kHongKongRow, 1);
    window.Click(L"btn_connect");
    // The held script keeps the first connection busy, so the second start below finds the manager
    // occupied.
    ASSERT_TRUE(window.Tunnels().IsBusy());
    {
        // The main window only offers "btn_connect" on the selection page; a start that still comes (the
        // certificate retry, say) must not leave the page waiting for a dial that never began.
        MessageBoxAnswerer answerer({IDOK});
        // Calls the panel directly, because the page shown now no longer offers btn_connect.
        window.Panel().StartAcceleration();
        ASSERT_TRUE(window.PumpUntil([&] { return answerer.Seen().size() == 1; }));
        EXPECT_EQ(answerer.Seen()[0].text, L"上一次连接尚未结束，请稍后再试！");
    }
    // The refused start added no dial.
    EXPECT_EQ(ras_.DialCount(), 1);
    // Releasing the held step lets the first connection finish, and the test then stops it
    // normally.
    ras_.Release();
    ASSERT_TRUE(window.PumpUntil([&] { return window.Visible(L"conn_ok"); }));
    window.Click(L"btn_stop");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Page() == 0; }));
}

TEST_F(AccelerationPanelTest, ClosingTheWindowWhileConnectedEndsTheConnectionQuietly)
{
    AccelerationTestWindow& window = OpenWindow();
    Choose(kHongKongRow, 1);
    window.Click(L"btn_connect");
    ASSERT_TRUE(window.PumpUntil([&] { return window.Visible(L"conn_ok"); }));
    // The window goes first; the manager then stops the line, and its notifications find no window.
    window_->Close();
    window_.reset();
    EXPECT_EQ(ras_.OpenLines(), 0);
}

} // namespace
