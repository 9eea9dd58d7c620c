// The high-speed dial sequence against the recording process runner and system proxy: which proxy form
// is applied, which helper is started with which command line, what the service hears, and in what
// order; also a helper that dies, a refused service number and a stop while the dial waits for ports.
#include "ss_ctl.h"

#include "dialer_command_lines.h"
#include "log_recorder.h"
#include "note_recorder.h"
#include "recording_process_runner.h"
#include "recording_system_proxy.h"
#include "scratch_folder.h"
#include "text_convert.h"
#include "transcript.h"
#include "wait_for.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

using Lines = std::vector<std::string>;

// The helper's port file: a section header, then the pac, socks and http ports. The expected log
// lines and proxy forms below use 1081, 1080 and 1082 from here.
const char kPorts[] = "[succlocalport]\r\npac=1081\r\nsocks=1080\r\nhttp=1082\r\n";

// How the recording proxy shows the user's own settings when they are written back.
const char kUsersOwnForm[] = "proxy: flags 3 server 'proxy.example:3128' bypass '*.lan' url ''";

// The helper as the double of sshelp.exe plays it: it reports its ports at once and runs until stopped.
ChildScript ReportingHelper()
{
    ChildScript script;
    // Writes the port file into the helper's start folder as soon as it starts, which lets the
    // dial's wait for ports succeed.
    script.onStart = [](const ProcessStart& start) { ScratchFolder::Write(start.folder + L"\\sshelp.ini", kPorts); };
    return script;
}

class SsDialTest : public ::testing::Test
{
protected:
    // runner_ and proxy_ both write into transcript_, so one list shows process and proxy steps in
    // the order they happened. The proxy starts out with the user's own settings.
    SsDialTest() : runner_(transcript_), proxy_(transcript_, UsersOwnProxy())
    {
        // Lets start lines under the program folder be compared with kStartLine.
        transcript_.SetProgramFolder(program_.Folder());
        // Creates the ssmode folder that the helper starts in and that port files are written to.
        std::filesystem::create_directories(std::filesystem::path(program_.Folder() + L"ssmode"));
        // Built in the body, after the folder exists, and held by pointer so that it can be
        // created there.
        dialer_ = std::make_unique<CSsCtl>(program_.Folder(), log_.Sink(), Reports(), runner_, proxy_, Record(),
                                           SsTimings{1});
    }

    // The first callback stands for the connect report and returns serviceNumber_, which a test
    // sets to 0 to refuse. The second stands for the end report. Both add their extra query text
    // to the transcript.
    FastReports Reports()
    {
        return {[this](const std::string& extra) {
                    transcript_.Add(L"service: ss_fastok" + Utf8ToWide(extra));
                    return serviceNumber_;
                },
                [this](const std::string& extra) { transcript_.Add(L"service: ss_overfast" + Utf8ToWide(extra)); }};
    }

    CSsCtl& Dialer() { return *dialer_; }

    static TunnelParams Params(int32_t routeListId, const char* host = "127.0.0.1")
    {
        TunnelParams params;
        params.mode = MODE_SS;
        params.hostNarrow = host;
        params.host = AnsiToWide(host);
        params.ssPort = 8388;
        params.routeListId = routeListId;
        return params;
    }

    // Dials on a thread of its own, as the tunnel manager does.
    void StartDial(const TunnelParams& params)
    {
        params_ = params;
        // Connect blocks until the connection ends, so it runs on its own thread while the test
        // polls or stops it. params_ is a member so that the pointer stays valid for the whole
        // thread.
        thread_ = std::thread([this] { result_ = Dialer().Connect(&params_, NoteRecorder::Receive, &notes_); });
    }
    int FinishDial()
    {
        // Must follow every StartDial, since a joinable std::thread destroyed unjoined terminates
        // the program.
        thread_.join();
        return result_;
    }
    int Dial(const TunnelParams& params)
    {
        StartDial(params);
        return FinishDial();
    }

    std::wstring Record() const { return program_.Folder() + L"proxy.record"; }
    // The plain helper settings carried by the start line's " -s <hex>".
    std::string HelperConfig() const
    {
        for (const std::string& line : transcript_.Lines()) {
            // Takes the text between "| -s " and the next '|': for "start x | -s ABCD| in y" that
            // is "ABCD". The +5 skips the marker itself. Only the first matching line is used.
            const size_t at = line.find("| -s ");
            if (at == std::string::npos) continue;
            const std::string hex = line.substr(at + 5, line.find('|', at + 1) - at - 5);
            return DecipherSsConfig(hex).value_or("(not a configuration)");
        }
        return "(no helper started)";
    }
    // The transcript with the enciphered settings shortened, which HelperConfig checks.
    Lines Steps() const
    {
        Lines steps = transcript_.Lines();
        for (std::string& line : steps) {
            const size_t at = line.find("| -s ");
            // Replaces the same span that HelperConfig reads, so the enciphered settings are
            // checked there and not compared verbatim here.
            if (at != std::string::npos) line.replace(at + 5, line.find('|', at + 1) - at - 5, "<settings>");
        }
        return steps;
    }

    ScratchFolder program_{"ss_dial"};
    Transcript transcript_;
    RecordingProcessRunner runner_;
    RecordingSystemProxy proxy_;
    LogRecorder log_;
    NoteRecorder notes_;
    // The number the connect report returns. A test reads it back as OnlineId and in the end
    // report.
    int32_t serviceNumber_ = 41;
    std::unique_ptr<CSsCtl> dialer_;
    TunnelParams params_;
    std::thread thread_;
    // Stays -1 until the dial thread stores Connect's result.
    int result_ = -1;
};

const char kStartLine[] =
    "start <program>\\ssmode\\sshelp.exe | -s <settings>| in <program>\\ssmode [new console, hidden]";

TEST_F(SsDialTest, AppliesTheFormOfTheRouteSetWhileTheHelperRunsAndPutsTheUsersOwnBackAtItsEnd)
{
    struct Case
    {
        int32_t routeListId;
        const char* form;
    };
    // List 2 gets the PAC form with its id in the URL. Lists 1 and 7 both get the plain HTTP form
    // with a local bypass.
    const Case cases[] = {
        {2, "proxy: pac http://127.0.0.1:1081/pac/2.pac"},
        {1, "proxy: http 127.0.0.1:1082 bypass <local>"},
        {7, "proxy: http 127.0.0.1:1082 bypass <local>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routeListId);
        // Each case builds its own transcript, runner, proxy and dialer, so no steps carry over
        // from one route set to the next.
        Transcript transcript;
        transcript.SetProgramFolder(program_.Folder());
        RecordingProcessRunner runner(transcript);
        RecordingSystemProxy proxy(transcript, UsersOwnProxy());
        runner.Script(L"sshelp.exe", ReportingHelper());
        LogRecorder log;
        NoteRecorder notes;
        CSsCtl dialer(program_.Folder(), log.Sink(), Reports(), runner, proxy, Record(), SsTimings{1});
        // The dialer's reports go to the fixture's transcript; only the system's steps are compared here.
        TunnelParams params = Params(c.routeListId);
        int result = -1;
        std::thread dial([&] { result = dialer.Connect(&params, NoteRecorder::Receive, &notes); });
        // Connected only after the helper has written its ports and the service accepted the
        // number.
        ASSERT_TRUE(WaitFor([&] { return dialer.IsConnected(nullptr) == 1; }));
        // While connected, the record file holds the user's own settings, the ones to restore at
        // the end.
        EXPECT_EQ(ParseProxyRecord(ScratchFolder::Read(Record())), UsersOwnProxy()) << "the user's own proxy is kept";
        runner.LastChild()->End(0); // the helper ends: the connection is over
        dial.join();
        EXPECT_EQ(result, 1);
        // The second entry is taken from the transcript as is, since it holds the enciphered
        // settings. The list fixes the order: cleanup, start, route-set form, helper end, and only
        // then the user's own form.
        const Lines expected = {"end left-over sshelp.exe", transcript.Lines().at(1), c.form,
                                "sshelp.exe ended (code 0)", kUsersOwnForm};
        EXPECT_EQ(transcript.Lines(), expected) << transcript.Text();
        EXPECT_EQ(notes.Ends(), (std::vector<Note>{{DIAL_CONNECTED, 0}, {DIAL_DISCONNECTED, 0}}));
        EXPECT_FALSE(ScratchFolder::Exists(Record())) << "the record goes with the connection";
        EXPECT_EQ(dialer.IsConnected(nullptr), 0);
    }
}

TEST_F(SsDialTest, StartsTheHelperWithTheNodeSettingsAndReportsToTheServiceInOrder)
{
    runner_.Script(L"sshelp.exe", ReportingHelper());
    StartDial(Params(1, "node.example"));
    ASSERT_TRUE(WaitFor([&] { return Dialer().IsConnected(nullptr) == 1; }));
    // OnlineId returns the number the connect report returned.
    EXPECT_EQ(Dialer().OnlineId(), 41);
    Dialer().Disconnect(); // the user stops: the helper is ended and the sequence winds down
    EXPECT_EQ(FinishDial(), 1);

    // The user's stop terminates the helper instead of waiting for it to end. The user's proxy is
    // restored before the end report carries the online id.
    const Lines expected = {"end left-over sshelp.exe",
                            kStartLine,
                            "service: ss_fastok&jdip=node.example",
                            "proxy: http 127.0.0.1:1082 bypass <local>",
                            "terminate sshelp.exe",
                            "sshelp.exe terminated (code 0)",
                            kUsersOwnForm,
                            "service: ss_overfast&onlineid=41"};
    EXPECT_EQ(Steps(), expected) << transcript_.Text();
    // The deciphered settings must carry the node's host and the port 8388 from Params.
    EXPECT_EQ(HelperConfig(), SsConfigText("node.example", 8388));
    EXPECT_EQ(log_.Lines(),
              (std::vector<std::wstring>{L"开始连接...", L"SOCKS5地址 127.0.0.1:1080", L"HTTP代理 127.0.0.1:1082",
                                         L"PAC地址 http://127.0.0.1:1081/pac/1.pac", L"连接成功！服务编号：41"}));
    const std::vector<int32_t> progress = notes_.Progress();
    // Two progress notes: one at the start and 100 on connect.
    EXPECT_EQ(progress, (std::vector<int32_t>{5, 100}));
}

TEST_F(SsDialTest, AHelperThatDiesBeforeReportingEndsTheDialWithoutTouchingTheProxy)
{
    ChildScript dying;
    // Without onStart, no port file ever appears.
    dying.onStart = nullptr;
    runner_.Script(L"sshelp.exe", dying);
    // Waits until the helper has started, then ends it with code 1 as though it had died.
    std::thread killer([this] {
        WaitFor([this] { return runner_.LastChild() != nullptr; });
        runner_.LastChild()->End(1);
    });
    EXPECT_EQ(Dial(Params(1)), 1);
    killer.join();
    EXPECT_EQ(notes_.Ends(), (std::vector<Note>{{DIAL_DISCONNECTED, 0}}));
    EXPECT_EQ(notes_.Progress().size(), 20u) << "every look at the port file is reported";
    // The proxy keeps the user's settings, since it was never set.
    EXPECT_EQ(proxy_.Current(), UsersOwnProxy());
    for (const std::string& line : transcript_.Lines()) {
        EXPECT_EQ(line.find("proxy:"), std::string::npos) << transcript_.Text();
        EXPECT_EQ(line.find("service:"), std::string::npos) << transcript_.Text();
    }
}

TEST_F(SsDialTest, ARefusedServiceNumberEndsTheHelperAndLeavesTheProxyAlone)
{
    // A service number of 0 counts as a refusal.
    serviceNumber_ = 0;
    runner_.Script(L"sshelp.exe", ReportingHelper());
    EXPECT_EQ(Dial(Params(2)), 0);
    // After the refused report the helper is terminated, and no proxy step follows.
    const Lines expected = {"end left-over sshelp.exe", kStartLine, "service: ss_fastok&jdip=127.0.0.1",
                            "terminate sshelp.exe", "sshelp.exe terminated (code 0)"};
    EXPECT_EQ(Steps(), expected) << transcript_.Text();
    EXPECT_TRUE(log_.Contains(L"与服务器握手失败!"));
    EXPECT_EQ(notes_.Ends(), (std::vector<Note>{{DIAL_FAILED, 0}})) << "the owner hears of the end";
    EXPECT_EQ(proxy_.Current(), UsersOwnProxy());
    EXPECT_FALSE(ScratchFolder::Exists(Record()));
}

TEST_F(SsDialTest, AStopWhileWaitingForThePortsEndsTheHelperAndNeverSetsTheProxy)
{
    runner_.Script(L"sshelp.exe", ChildScript{}); // never reports its ports
    notes_.OnNote([this](int32_t code, int32_t value) {
        // The stop is sent from the note with progress 15, while the dial is still looking for the
        // port file.
        if (code == DIAL_PROGRESS && value == 15) Dialer().Disconnect();
    });
    // A stop ends the dial with 1 and a disconnected end, not a failure.
    EXPECT_EQ(Dial(Params(2)), 1);
    // The stop ends the helper at once; the sequence then ends it again after its last look.
    const Lines expected = {"end left-over sshelp.exe", kStartLine, "terminate sshelp.exe",
                            "sshelp.exe terminated (code 0)", "terminate sshelp.exe"};
    EXPECT_EQ(Steps(), expected) << transcript_.Text();
    EXPECT_EQ(notes_.Ends(), (std::vector<Note>{{DIAL_DISCONNECTED, 0}}));
    EXPECT_EQ(proxy_.Current(), UsersOwnProxy());
}

TEST_F(SsDialTest, RefusesAnUnsafeHostOrAMissingHelperBeforeAnythingRuns)
{
    struct Case
    {
        const char* host;
        bool helperStarts;
        const wchar_t* log;
        Lines steps;
    };
    // The first two hosts are refused before the helper starts, so only the left-over cleanup
    // shows. The third is valid, but the runner refuses to start the helper.
    const Case cases[] = {
        {"node.example?1?x", true, L"节点地址无效，已拒绝连接：node.example?1?x", {"end left-over sshelp.exe"}},
        {"-x", true, L"节点地址无效，已拒绝连接：-x", {"end left-over sshelp.exe"}},
        {"node.example",
         false,
         L"高速模式组件不完整，请重新安装软件！",
         {"end left-over sshelp.exe", kStartLine, "sshelp.exe could not start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Transcript transcript;
        transcript.SetProgramFolder(program_.Folder());
        RecordingProcessRunner runner(transcript);
        RecordingSystemProxy proxy(transcript, UsersOwnProxy());
        ChildScript script = ReportingHelper();
        script.refuseStart = !c.helperStarts;
        runner.Script(L"sshelp.exe", script);
        LogRecorder log;
        NoteRecorder notes;
        CSsCtl dialer(program_.Folder(), log.Sink(), Reports(), runner, proxy, Record(), SsTimings{1});
        TunnelParams params = Params(1, c.host);
        EXPECT_EQ(dialer.Connect(&params, NoteRecorder::Receive, &notes), 0);
        Lines steps = transcript.Lines();
        // The second step carries enciphered settings, so it is replaced by kStartLine before the
        // comparison.
        if (steps.size() > 1) steps[1] = kStartLine;
        EXPECT_EQ(steps, c.steps) << transcript.Text();
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(notes.Ends(), (std::vector<Note>{{DIAL_FAILED, 0}}));
    }
}

TEST_F(SsDialTest, DeletesAnOldPortFileBeforeStartingTheHelper)
{
    ScratchFolder::Write(program_.Folder() + L"ssmode\\sshelp.ini", kPorts); // left by an earlier run
    runner_.Script(L"sshelp.exe", ChildScript{});                            // this helper never reports
    // The helper never writes ports, so only the old file could have let the dial connect. A
    // disconnected end without a connect shows the file was gone first.
    EXPECT_EQ(Dial(Params(1)), 1);
    EXPECT_EQ(notes_.Ends(), (std::vector<Note>{{DIAL_DISCONNECTED, 0}})) << "the old ports were not taken";
}

} // namespace
