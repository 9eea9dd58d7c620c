// The high-speed mode from the panel: the Shadowsocks dialer over the sshelp.exe double, its start and end
// reported to the running reference service (KAVO_SERVICE_BASE, its request log in KAVO_SERVICE_FOLDER),
// the heartbeat keeping the elapsed time running, and a stop that returns to the selection page.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "my_md5.h"
#include "acceleration_rules.h"
#include "acceleration_test_window.h"
#include "client/service/http_client.h"
#include "client/service/service_answer.h"
#include "client/shell/paths.h"
#include "fake_net_api.h"
#include "scratch_program.h"
#include "scripted_dialer.h"
#include "text_convert.h"
#include "ss_ctl.h"
#include "../tunnel/system_bindings.h"

namespace {

// An unset variable gives an empty string. The test turns an empty base address into an assertion
// failure.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The service's Linux folder as Wine shows it.
std::wstring WinePath(const std::string& linuxPath)
{
    // The Z: prefix plus backslashes turns a path such as "/tmp/s/requests.log" into
    // "Z:\tmp\s\requests.log", a path the Windows side can open.
    std::wstring path = L"Z:" + AnsiToWide(linuxPath);
    for (auto& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

// The member record of a fresh login of the demo account.
MemberRecord LogIn(const std::string& base)
{
    // The login request carries the password's MD5 hex digest, never the password itself. The
    // plain text is stored only in the returned record.
    const std::string digest = MyMD5::MD5String(std::string("kavo123"));
    HttpClient http;
    const std::string body =
        http.Post(base + "/client.php?p=apipc&t=pc_login", "d={\"password\":\"" + digest + "\",\"username\":\"demo\"}");
    Json::Value root;
    MemberRecord member;
    // On an answer that cannot be parsed, or that is a refusal, the record stays default with an
    // empty AccessKey. The caller's ASSERT on that key then stops the test.
    if (!ParseServiceAnswer(body, root) || IsRefusal(root)) return member;
    const Json::Value& answer = root["member"];
    member.AccessKey = ReadUtf8(answer, "AccessKey");
    member.user_name = ReadUtf8(answer, "user_name");
    member.radiusids = ReadUtf8(answer, "radiusids");
    member.conn_md5 = ReadInt(answer, "conn_md5");
    member.password = "kavo123";
    return member;
}

// A program folder with "ssmode\sshelp.exe"; the catalogue and the proxy record go beside it.
class HighSpeedProgram : public ScratchProgram
{
public:
    // Places the sshelp.exe double in the ssmode subfolder of the scratch program.
    HighSpeedProgram() : ScratchProgram(L"kavo_accel_ss") { PlaceTool(L"sshelp.exe", L"ssmode"); }
    std::wstring Record() const { return Path(L"proxy.record"); }
};

TEST(AccelerationHighSpeed, ConnectsThroughTheLocalClientReportsToTheServiceAndStops)
{
    const std::string base = Environment("KAVO_SERVICE_BASE");
    ASSERT_FALSE(base.empty()) << "run through with_service.sh";
    const std::wstring requestLog = WinePath(Environment("KAVO_SERVICE_FOLDER") + "/requests.log");
    const MemberRecord member = LogIn(base);
    ASSERT_FALSE(member.AccessKey.empty());
    // The dialer's start and end reports go through this reporter with this AccessKey. That is why
    // the request log later holds "ss_fastok [AccessKey=".
    const OnlineReporter reporter(base + "/client.php?p=apipc", member.AccessKey);

    HighSpeedProgram program;
    CatalogueDb catalogue(program.Folder() + L"info.db");
    ASSERT_TRUE(catalogue.DbSaveRouteNames({{WideToAnsi(L"智能线路"), 0, 1}}));
    FakeNetApi net;
    ScriptedDialer unusedRas({}, false, L""), unusedOpenVpn({}, false, L"");
    // The first lambda passes the start report's result back to the dialer. The second sends the
    // end report and drops its result.
    CSsCtl shadowsocks(
        program.Folder(), [](const std::wstring&) {},
        FastReports{[&](const std::string& extra) { return reporter.ReportFastOk(extra); },
                    [&](const std::string& extra) { reporter.ReportFastOver(extra); }},
        SystemRunner(), SystemProxy(), program.Record(), SsTimings{50});

    _vpnlist node;
    node.jieid = 7;
    node.jiename = WideToAnsi(L"香港 高速 01");
    node.jiedomain = "127.0.0.1";
    node.modedef = MODE_SS;
    node.socketport = 8388;
    // front() needs radiusids to hold at least one id, so the demo login has to return one.
    node.radiusid = SplitRadiusIds(member.radiusids).front();
    AccelerationTestSetup setup{
        TunnelDialers{unusedRas, unusedOpenVpn, shadowsocks}, net, catalogue, member, {}, program.Folder()};
    setup.nodes[node.jieid] = node;
    setup.reporter = &reporter;
    setup.heartbeatTickMs = 100; // a keep-alive every 30 ticks: one within the first seconds
    auto window = std::make_unique<AccelerationTestWindow>(std::move(setup));
    ASSERT_TRUE(window->Open());
    window->ListNodes();
    window->SelectNodeRow(0);
    window->ListRouteSets({{L"智能线路", 1}}, 0);
    // Mode option 5 is the high-speed mode, and the ok_mode check below expects its label.
    window->SelectMode(5);

    window->Click(L"btn_connect");
    EXPECT_EQ(window->Text(L"ok_mode"), L"高速模式");
    ASSERT_TRUE(window->PumpUntil([&] { return window->Visible(L"conn_ok"); }));
    ASSERT_TRUE(
        window->PumpUntil([&] { return ReadFileBytes(requestLog).find("ss_fastonline") != std::string::npos; }));
    // The comparison is on text. It works because the elapsed time always has the same fixed
    // width, so "00:00:03" sorts after "00:00:02".
    ASSERT_TRUE(window->PumpUntil([&] { return window->Text(L"ok_times") >= L"00:00:02"; }))
        << "the time runs with the heartbeat's ticks";
    // Even with the connection up, the upload field keeps its placeholder.
    EXPECT_EQ(window->Text(L"ok_up"), L"--") << "the heartbeat carries no traffic counts";
    EXPECT_EQ(window->Kicks(), 0) << "the high-speed mode throws no other logins off-line";
    window->Screenshot(L"acceleration_connected_high_speed");

    window->Click(L"btn_stop");
    // After stop, the page returns to 0, the selection page.
    ASSERT_TRUE(window->PumpUntil([&] { return window->Page() == 0; }));
    EXPECT_EQ(window->Balloons(), (std::vector<std::wstring>{L"连接成功！", L"连接已断开！"}));
    ASSERT_TRUE(window->PumpUntil([&] { return ReadFileBytes(requestLog).find("ss_overfast") != std::string::npos; }));
    const std::string log = ReadFileBytes(requestLog);
    // Each later search starts from the previous match. The log therefore has to show the start,
    // then the keep-alive, then the end, in that order.
    const size_t started = log.find("ss_fastok [AccessKey=");
    ASSERT_NE(started, std::string::npos) << log;
    EXPECT_NE(log.find("jdip=127.0.0.1", started), std::string::npos) << log;
    // One connection, one service number: the keep-alive and the end name the number the start was given.
    const size_t online = log.find("ss_fastonline [", started);
    ASSERT_NE(online, std::string::npos) << log;
    const size_t over = log.find("ss_overfast [", online);
    ASSERT_NE(over, std::string::npos) << log;
    // Cuts the text from "onlineid=" up to the next & or ]. For example, "onlineid=42&x" gives
    // "onlineid=42". A missing field gives an empty string, so the emptiness check below rules out
    // two empty values passing as equal.
    const auto onlineIdIn = [&](size_t at) {
        const size_t id = log.find("onlineid=", at);
        return id == std::string::npos ? std::string() : log.substr(id, log.find_first_of("&]", id) - id);
    };
    EXPECT_FALSE(onlineIdIn(online).empty()) << log;
    EXPECT_EQ(onlineIdIn(online), onlineIdIn(over)) << log;
    window->Close();
    window.reset();
    // Puts the system proxy back to its direct form so later tests do not inherit what this
    // connection set.
    WriteSystemProxy(DirectForm());
}

} // namespace
