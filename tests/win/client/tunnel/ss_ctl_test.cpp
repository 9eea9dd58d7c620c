// The high-speed dialer with real processes, sockets and the WinINet proxy settings, against the
// sshelp.exe double copied into a scratch program folder.
#include "ss_ctl.h"
#include "proxy_guard.h"
#include "system_bindings.h"

#include <winsock2.h>
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "log_recorder.h"
#include "note_recorder.h"
#include "scratch_program.h"
#include "wait_for.h"

namespace {

// A program folder with "ssmode\sshelp.exe" and the helper's scenario.
class SsProgram : public ScratchProgram
{
public:
    // The scenario defaults to empty text; it is written next to the helper.
    explicit SsProgram(const char* scenario = "") : ScratchProgram(L"kavo_ss")
    {
        PlaceTool(L"sshelp.exe", L"ssmode");
        Write(L"ssmode\\sshelp_scenario.txt", scenario);
    }
    std::wstring Ssmode() const { return Path(L"ssmode"); }
    // The proxy record file in the scratch folder, given both to the dialer and to ProxyGuard.
    std::wstring Record() const { return Path(L"proxy.record"); }
    // What the helper double wrote of the configuration it was given.
    std::string Config() const { return Read(L"ssmode\\sshelp_config.txt"); }
};

using NoteList = std::vector<Note>;

// The service's side as the dialer sees it: the start report answers `answer`; every call is kept.
struct ReportLog
{
    // The start report's answer, 41 unless changed, comes back as OnlineId.
    int32_t answer = 41;
    std::mutex mutex;
    std::vector<std::string> calls;
    // Returns two callbacks: a start report that records "ss_fastok" plus its extra text and
    // returns answer, and an end report that records "ss_overfast" plus its extra. The mutex is
    // needed because the dialer's thread calls them while the test thread reads calls.
    FastReports Reports()
    {
        return {[this](const std::string& extra) {
                    std::lock_guard<std::mutex> lock(mutex);
                    calls.push_back("ss_fastok" + extra);
                    return answer;
                },
                [this](const std::string& extra) {
                    std::lock_guard<std::mutex> lock(mutex);
                    calls.push_back("ss_overfast" + extra);
                }};
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

TunnelParams Params(int32_t routeListId, const char* host = "127.0.0.1")
{
    TunnelParams params;
    params.mode = MODE_SS;
    params.hostNarrow = host;
    params.ssPort = 8388;
    params.routeListId = routeListId;
    return params;
}

struct Dial
{
    // Same layout as the OpenVPN Dial: params is declared before the thread, so it exists before
    // Connect runs.
    Dial(CSsCtl& dialer, const TunnelParams& p, NoteRecorder& notes)
        : params(p),
          thread([this, &dialer, &notes] { result = dialer.Connect(&params, NoteRecorder::Receive, &notes); })
    {}
    int Finish()
    {
        thread.join();
        return result;
    }
    TunnelParams params;
    int result = -1;
    std::thread thread;
};

// Installed in SetUp as the user's settings, so the tests can check they are restored.
ProxySettings UsersOwnProxy()
{
    ProxySettings own;
    own.flags = 3;
    own.server = L"proxy.corp:8080";
    // No bypass list: Wine's WinINet does not keep one, so it could not be read back here.
    return own;
}

// One HTTP/1.0 exchange with 127.0.0.1:port; the whole answer.
std::string HttpExchange(int port, const std::string& request)
{
    // Connects to the loopback port, sends the request once and reads until the peer closes or an
    // error occurs. A failed connect gives an empty answer.
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    std::string answer;
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        send(s, request.data(), static_cast<int>(request.size()), 0);
        char buffer[4096];
        // recv returns 0 when the peer closes and SOCKET_ERROR (-1) on failure; either ends the
        // loop.
        for (int n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, n);
    }
    closesocket(s);
    return answer;
}

int PortAfter(const std::wstring& text, const std::wstring& prefix)
{
    const size_t at = text.find(prefix);
    return at == std::wstring::npos ? 0 : _wtoi(text.c_str() + at + prefix.size());
}

// Terminates every process named sshelp.exe. The result reflects only the last one opened, and is
// false when none is found.
bool KillHelpers()
{
    bool killed = false;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, L"sshelp.exe") != 0) continue;
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
            killed = TerminateProcess(p, 9) != 0;
            CloseHandle(p);
        }
    }
    CloseHandle(snapshot);
    return killed;
}

class SsCtlTest : public ::testing::Test
{
protected:
    // Winsock is started for HttpExchange, and the user's own proxy is installed so its
    // restoration can be checked.
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        ASSERT_TRUE(WriteSystemProxy(UsersOwnProxy()));
    }
    void TearDown() override
    {
        // Leaves the direct form behind, whatever a test ended with.
        WriteSystemProxy(DirectForm());
        WSACleanup();
    }
    // The 20 progress notes a full start sends: code 0 with 5, 10, ..., 100.
    static NoteList Progress()
    {
        NoteList list;
        for (int k = 1; k <= 20; ++k) list.push_back({0, 5 * k});
        return list;
    }
};

TEST_F(SsCtlTest, PacFormWhileConnectedAndAHelperThatDiesEndsLikeAStop)
{
    SsProgram program;
    LogRecorder log;
    ReportLog reports;
    CSsCtl dialer(program.Folder(), log.Sink(), reports.Reports(), SystemRunner(), SystemProxy(), program.Record(),
                  SsTimings{20});
    NoteRecorder notes;
    Dial dial(dialer, Params(2), notes);
    ASSERT_TRUE(WaitFor([&] { return notes.Has(DIAL_CONNECTED); }));
    EXPECT_EQ(dialer.IsConnected(nullptr), 1);
    EXPECT_EQ(dialer.OnlineId(), 41);
    // The helper's configuration is one line of '?'-separated fields, compared whole.
    EXPECT_EQ(program.Config(), "127.0.0.1?8388?127.0.0.1?0?wivotrelan?aes-256-cfb?600?1?1?0?0?0\n");
    // Wine's WinINet keeps neither the auto-configuration bit nor its address, so the address is checked as
    // the dialer reports it, and served by the local client.
    int pacPort = 0;
    // The port comes from the last log line starting with the PAC prefix.
    for (const auto& line : log.Lines())
        if (line.rfind(L"PAC地址 ", 0) == 0) pacPort = PortAfter(line, L"http://127.0.0.1:");
    EXPECT_TRUE(log.Contains(L"PAC地址 http://127.0.0.1:" + std::to_wstring(pacPort) + L"/pac/2.pac"));
    EXPECT_NE(HttpExchange(pacPort, "GET /pac/2.pac HTTP/1.0\r\n\r\n").find("FindProxyForURL"), std::string::npos);
    EXPECT_FALSE(*ReadSystemProxy() == UsersOwnProxy()) << "the user's proxy was replaced";

    // The helper is killed from outside; the dial must then end on its own.
    ASSERT_TRUE(KillHelpers());
    EXPECT_EQ(dial.Finish(), 1);
    const NoteList notesSeen = notes.Notes();
    ASSERT_GE(notesSeen.size(), 4u);
    EXPECT_EQ(notesSeen.front(), (Note{0, 5}));
    // The last three notes are the final progress value, the connected note and the end.
    EXPECT_EQ(NoteList(notesSeen.end() - 3, notesSeen.end()), (NoteList{{0, 100}, {1, 0}, {3, 0}}));
    // Exactly two reports: the start report with the host, and the end report with the id that the
    // start answer returned.
    EXPECT_EQ(reports.Calls(), (std::vector<std::string>{"ss_fastok&jdip=127.0.0.1", "ss_overfast&onlineid=41"}));
    const auto after = ReadSystemProxy();
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, UsersOwnProxy()) << "the user's own proxy is back";
    EXPECT_EQ(after->autoConfigUrl, L"");
    EXPECT_EQ(dialer.IsConnected(nullptr), 0);
    EXPECT_TRUE(log.Contains(L"连接成功！服务编号：41"));
}

TEST_F(SsCtlTest, HttpProxyFormCarriesTrafficUntilDisconnect)
{
    SsProgram program;
    LogRecorder log;
    ReportLog reports;
    CSsCtl dialer(program.Folder(), log.Sink(), reports.Reports(), SystemRunner(), SystemProxy(), program.Record(),
                  SsTimings{20});
    NoteRecorder notes;
    Dial dial(dialer, Params(0), notes);
    ASSERT_TRUE(WaitFor([&] { return notes.Has(DIAL_CONNECTED); }));
    const auto proxy = ReadSystemProxy();
    ASSERT_TRUE(proxy);
    // Of the bits 2 and 4, only 2 is set in this form.
    EXPECT_EQ(proxy->flags & 6u, 2u);
    const int httpPort = PortAfter(proxy->server, L"127.0.0.1:");
    ASSERT_GT(httpPort, 0);
    int pacPort = 0;
    for (const auto& line : log.Lines())
        if (line.rfind(L"PAC地址 ", 0) == 0) pacPort = PortAfter(line, L"http://127.0.0.1:");
    // Through the local proxy to the local client's own PAC server.
    const std::string answer = HttpExchange(httpPort, "GET http://127.0.0.1:" + std::to_string(pacPort) +
                                                          "/pac/0.pac HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_NE(answer.find("FindProxyForURL"), std::string::npos) << answer;

    EXPECT_EQ(dialer.Disconnect(), 1);
    EXPECT_EQ(dial.Finish(), 1);
    EXPECT_EQ(notes.Notes().back(), (Note{3, 0}));
    EXPECT_EQ(*ReadSystemProxy(), UsersOwnProxy()) << "the user's own proxy is back";
    EXPECT_EQ(reports.Calls().back(), "ss_overfast&onlineid=41");
}

TEST_F(SsCtlTest, RefusedStartEndsTheDialAndLeavesTheProxyAlone)
{
    SsProgram program;
    LogRecorder log;
    ReportLog reports;
    // An answer of 0 makes the start report a refusal.
    reports.answer = 0;
    CSsCtl dialer(program.Folder(), log.Sink(), reports.Reports(), SystemRunner(), SystemProxy(), program.Record(),
                  SsTimings{20});
    NoteRecorder notes;
    Dial dial(dialer, Params(0), notes);
    EXPECT_EQ(dial.Finish(), 0);
    EXPECT_EQ(notes.Notes().back(), (Note{2, 0}));
    EXPECT_TRUE(log.Contains(L"与服务器握手失败!"));
    // Only the start report was made; there is no end report.
    EXPECT_EQ(reports.Calls().size(), 1u);
    EXPECT_EQ(ReadSystemProxy(), UsersOwnProxy());
    EXPECT_FALSE(KillHelpers()) << "the helper was stopped";
}

TEST_F(SsCtlTest, BrokenPortReportsAndBadStartsEndInDefinedNotifications)
{
    struct Case
    {
        const char* scenario;
        const char* host;
        bool helperPresent;
        NoteList tail;
        int result;
    };
    // "noports" and "garbage" still complete the progress and end, with result 1. A host beginning
    // with '-' and holding '?' is refused, as is a missing helper; both give one code-2 note and
    // result 0.
    const Case cases[] = {
        {"noports", "127.0.0.1", true, {{0, 100}, {3, 0}}, 1},
        {"garbage", "127.0.0.1", true, {{0, 100}, {3, 0}}, 1},
        {"", "-x?1?2", true, {{2, 0}}, 0},
        {"", "127.0.0.1", false, {{2, 0}}, 0},
    };
    for (const auto& c : cases) {
        SsProgram program(c.scenario);
        if (!c.helperPresent) DeleteFileW((program.Ssmode() + L"\\sshelp.exe").c_str());
        LogRecorder log;
        ReportLog reports;
        CSsCtl dialer(program.Folder(), log.Sink(), reports.Reports(), SystemRunner(), SystemProxy(), program.Record(),
                      SsTimings{1});
        NoteRecorder notes;
        Dial dial(dialer, Params(0, c.host), notes);
        EXPECT_EQ(dial.Finish(), c.result) << c.scenario << c.host;
        NoteList expected = c.tail;
        // A started case expects all 20 progress notes, then the end; its tail field is not used.
        if (c.result == 1) {
            expected = Progress();
            expected.push_back({3, 0});
        }
        EXPECT_EQ(notes.Notes(), expected) << c.scenario << c.host;
        // No case makes any report, and the proxy keeps the user's settings.
        EXPECT_TRUE(reports.Calls().empty());
        EXPECT_EQ(ReadSystemProxy(), UsersOwnProxy());
        EXPECT_FALSE(KillHelpers()) << "no helper left running";
    }
}

TEST_F(SsCtlTest, StartAfterACrashPutsTheUsersProxyBack)
{
    SsProgram program;
    LogRecorder log;
    ReportLog reports;
    CSsCtl dialer(program.Folder(), log.Sink(), reports.Reports(), SystemRunner(), SystemProxy(), program.Record(),
                  SsTimings{20});
    NoteRecorder notes;
    Dial dial(dialer, Params(0), notes);
    ASSERT_TRUE(WaitFor([&] { return notes.Has(DIAL_CONNECTED); }));
    ASSERT_TRUE(PointsAtLocalClient(*ReadSystemProxy()));
    // What the next start of a client that died here does: the record holds the settings from before.
    EXPECT_TRUE(ProxyGuard(SystemProxy(), program.Record()).RestoreAfterCrash());
    EXPECT_EQ(ReadSystemProxy(), UsersOwnProxy());
    // The second restore finds no record and returns false.
    EXPECT_FALSE(ProxyGuard(SystemProxy(), program.Record()).RestoreAfterCrash()) << "the record is used once";
    // The dial thread still runs, so it is stopped and joined.
    dialer.Disconnect();
    dial.Finish();
}

} // namespace

// Google Test uses this to print ProxySettings in failed comparisons. Each wide character is
// narrowed by plain conversion, so only ASCII text prints as written.
void PrintTo(const ProxySettings& s, std::ostream* os)
{
    std::string server(s.server.begin(), s.server.end()), bypass(s.bypass.begin(), s.bypass.end()),
        url(s.autoConfigUrl.begin(), s.autoConfigUrl.end());
    *os << "{flags " << s.flags << ", server '" << server << "', bypass '" << bypass << "', url '" << url << "'}";
}
