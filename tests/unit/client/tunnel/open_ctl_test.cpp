// The OpenVPN run loop against the recording process runner: the child's command line and flags, the
// answers to its prompts, the stop through "vpn_exit", a child that dies, the driver install and retry.
#include "open_ctl.h"

#include "log_recorder.h"
#include "note_recorder.h"
#include "recording_process_runner.h"
#include "transcript.h"
#include "wait_for.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using Lines = std::vector<std::string>;
using Notes = std::vector<Note>;

const char kFolder[] = "C:\\kavo\\";
// This is the transcript line for the omode start: executable, command line, working folder and
// flags. "--remote node.example 443" comes from the defaults of Params, and the doubled spaces are
// part of the expected text.
const char kStartLine[] =
    "start C:\\kavo\\omode\\omode.exe | --service vpn_exit 0 --config zel.config --verb 3 --client --dev tun"
    " --keepalive 10 120 --cipher AES-256-CBC --auth SHA1 --auth-user-pass --reneg-sec 0 --ping-timer-rem "
    " --proto tcp --remote node.example 443  | in C:\\kavo\\omode [new console, hidden, pipes]";

// The prompts carry no line feed, because the reader answers a prompt only when it ends the chunk.
const std::string kPrompts[] = {"Enter Auth Username:", "Enter Auth Password:"};
const char kConnected[] = "TAP-WIN32 driver to set a DHCP IP/netmask of 10.8.0.6/255.255.255.252 on interface\n"
                          "Initialization Sequence Completed\n";

// Every child leaves when "vpn_exit" is set, which is the signal the dialer sets to stop omode.
// With endsAfterOutput false, the child keeps waiting after its output until that happens.
ChildScript Child(std::vector<std::string> output, bool endsAfterOutput = false)
{
    ChildScript script;
    script.output = std::move(output);
    script.endsAfterOutput = endsAfterOutput;
    script.leavesOnSignal = L"vpn_exit";
    return script;
}

class OpenVpnDialTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so runner_ and log_ exist before dialer_ takes them.
    // The install callback logs the folder and returns driverInstalls_, which a test sets to 0 to
    // make the install fail.
    OpenVpnDialTest()
        : runner_(transcript_), dialer_(L"C:\\kavo\\", log_.Sink(), runner_, [this](const std::wstring& folder) {
              transcript_.Add(L"install driver from " + folder);
              return driverInstalls_;
          })
    {}

    static TunnelParams Params(const wchar_t* host = L"node.example")
    {
        TunnelParams params;
        params.mode = MODE_OPENVPN;
        params.host = host;
        params.openVpnPort = 443;
        params.userName = L"user";
        params.password = L"secret";
        return params;
    }
    // Connect keeps the pointer for the whole dial, so the params are copied into the member, and
    // the dial runs on its own thread because Connect stays inside while connected.
    void StartDial(const TunnelParams& params)
    {
        params_ = params;
        thread_ = std::thread([this] { result_ = dialer_.Connect(&params_, NoteRecorder::Receive, &notes_); });
    }
    // result_ is read only after the join, once the dial thread has finished writing it.
    int FinishDial()
    {
        thread_.join();
        return result_;
    }
    // This is only for scripts whose child ends on its own; otherwise the join would wait forever.
    int Dial(const TunnelParams& params = Params())
    {
        StartDial(params);
        return FinishDial();
    }

    Transcript transcript_;
    RecordingProcessRunner runner_;
    LogRecorder log_;
    NoteRecorder notes_;
    int driverInstalls_ = 1;
    COpenCtl dialer_;
    TunnelParams params_;
    std::thread thread_;
    int result_ = -1;
};

TEST_F(OpenVpnDialTest, AnswersThePromptsConnectsAndStopsThroughTheExitSignal)
{
    runner_.Script(L"omode.exe", Child({kPrompts[0], kPrompts[1], kConnected}));
    StartDial(Params());
    // Connect is still blocking on the dial thread, so the test polls the notes instead.
    ASSERT_TRUE(WaitFor([&] { return notes_.Has(DIAL_CONNECTED); }));
    EXPECT_EQ(dialer_.LocalAddress(), L"10.8.0.6");
    EXPECT_EQ(dialer_.IsConnected(nullptr), 1);
    // Disconnect sets vpn_exit; the scripted child leaves with code 0, and that lets Connect
    // return.
    EXPECT_EQ(dialer_.Disconnect(), 1);
    EXPECT_EQ(FinishDial(), 1);

    // The order is asserted in full. The credentials are written after the signal is reset, and
    // "set vpn_exit" appears a second time after the child has ended.
    const Lines expected = {kStartLine,
                            "open signal vpn_exit",
                            "reset vpn_exit",
                            "input to omode.exe: user",
                            "input to omode.exe: secret",
                            "set vpn_exit",
                            "omode.exe ended (code 0)",
                            "set vpn_exit"};
    EXPECT_EQ(transcript_.Lines(), expected) << transcript_.Text();
    // Progress 20 follows the answered password prompt, as in the reader's own table.
    EXPECT_EQ(notes_.Notes(), (Notes{{DIAL_PROGRESS, 20}, {DIAL_CONNECTED, 0}, {DIAL_DISCONNECTED, 0}}));
    EXPECT_EQ(log_.Lines().back(), L"连接已断开！");
    EXPECT_EQ(dialer_.IsConnected(nullptr), 0);
}

// Each row gets its own runner, dialer and recorders, so transcripts and notes don't mix, and its
// install callback returns 0. Connect returns 1 in every row, failures included, so the outcome is
// read from the notes and the last log line.
TEST_F(OpenVpnDialTest, EndsWithTheResultOfTheChildsLastWords)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> output;
        bool endsAfterOutput;
        Notes ends;
        const wchar_t* lastLog;
    };
    const Case cases[] = {
        {"account refused", {"AUTH_FAILED\n"}, false, {{DIAL_FAILED, 0}}, L"可能帐号已在线或者已过期！代码:0"},
        {"timed out", {"Connection timed out\n"}, false, {{DIAL_FAILED, 4}}, L"连接超时！代码:4"},
        {"reset",
         {kConnected, "Connection reset, restarting\n"},
         false,
         {{DIAL_CONNECTED, 0}, {DIAL_FAILED, 8}},
         L"远程中断连接！代码:8"},
        {"child dies", {"starting\n"}, true, {{DIAL_FAILED, 5}}, L"程序初始化失败，您可能尚未安装虚拟网卡！"},
        {"child dies silently", {}, true, {{DIAL_FAILED, 5}}, L"程序初始化失败，您可能尚未安装虚拟网卡！"},
        {"exits by itself", {"Exiting\n"}, false, {{DIAL_DISCONNECTED, 0}}, L"连接已断开！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transcript transcript;
        RecordingProcessRunner runner(transcript);
        // In the two "child dies" rows, endsAfterOutput makes the child end without any final
        // phrase; that gives DIAL_FAILED 5.
        runner.Script(L"omode.exe", Child(c.output, c.endsAfterOutput));
        LogRecorder log;
        NoteRecorder notes;
        COpenCtl dialer(L"C:\\kavo\\", log.Sink(), runner, [](const std::wstring&) { return 0; });
        TunnelParams params = Params();
        EXPECT_EQ(dialer.Connect(&params, NoteRecorder::Receive, &notes), 1);
        EXPECT_EQ(notes.Ends(), c.ends);
        EXPECT_EQ(log.Lines().back(), c.lastLog);
        EXPECT_EQ(runner.Starts(), 1) << transcript.Text();
        EXPECT_TRUE(runner.LastChild()->ExitCode()) << "no child is left running";
    }
}

// The two scripts are used in order: the first child finds no adapter, and the second connects and
// then exits by itself.
TEST_F(OpenVpnDialTest, AMissingAdapterInstallsTheDriverAndDialsAgain)
{
    runner_.Script(L"omode.exe", Child({"There are no TAP-Win32 adapters on this system\n"}));
    runner_.Script(L"omode.exe", Child({kConnected, "Exiting\n"}));
    EXPECT_EQ(Dial(), 1);
    const Lines expected = {kStartLine,     "open signal vpn_exit",     "reset vpn_exit",
                            "set vpn_exit", "omode.exe ended (code 0)", "install driver from C:\\kavo\\omode",
                            kStartLine,     "open signal vpn_exit",     "reset vpn_exit",
                            "set vpn_exit", "omode.exe ended (code 0)"};
    EXPECT_EQ(transcript_.Lines(), expected) << transcript_.Text();
    EXPECT_EQ(notes_.Ends(), (Notes{{DIAL_CONNECTED, 0}, {DIAL_DISCONNECTED, 0}}));
}

// Here the install succeeds but the retried child again finds no adapter, so the dial fails with
// code 3 after two starts. The second round shows the install is tried again on the next Connect.
TEST_F(OpenVpnDialTest, AnInstallThatMakesNoAdapterIsTriedOncePerConnect)
{
    const std::string noAdapter = "There are no TAP-Win32 adapters on this system\n";
    for (int round = 0; round < 2; ++round) {
        runner_.Script(L"omode.exe", Child({noAdapter}));
        runner_.Script(L"omode.exe", Child({noAdapter}));
        EXPECT_EQ(Dial(), 1);
        EXPECT_EQ(runner_.Starts(), 2 * (round + 1)) << transcript_.Text();
    }
    EXPECT_EQ(notes_.Ends(), (Notes{{DIAL_FAILED, 3}, {DIAL_FAILED, 3}}));
    const Lines lines = transcript_.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "install driver from C:\\kavo\\omode"), 2) << transcript_.Text();
}

// Because the install returns 0, omode is not started again.
TEST_F(OpenVpnDialTest, AFailedDriverInstallReportsTheMissingAdapter)
{
    driverInstalls_ = 0;
    runner_.Script(L"omode.exe", Child({"All TAP-Win32 adapters on this system are currently in use\n"}));
    EXPECT_EQ(Dial(), 1);
    EXPECT_EQ(runner_.Starts(), 1);
    EXPECT_EQ(notes_.Ends(), (Notes{{DIAL_FAILED, 3}}));
}

TEST_F(OpenVpnDialTest, AChildThatIgnoresTheSignalIsTerminated)
{
    // With the signal name cleared, the child ignores vpn_exit, so only the dialer's Terminate can
    // end it.
    ChildScript stubborn = Child({"AUTH_FAILED\n"});
    stubborn.leavesOnSignal.clear();
    runner_.Script(L"omode.exe", stubborn);
    EXPECT_EQ(Dial(), 1);
    const Lines lines = transcript_.Lines();
    ASSERT_GE(lines.size(), 3u);
    const Lines tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (Lines{"set vpn_exit", "terminate omode.exe", "omode.exe terminated (code 0)"}))
        << transcript_.Text();
}

TEST_F(OpenVpnDialTest, StartsNothingForAnUnsafeHostOrWhenTheChildCannotStart)
{
    // A host that looks like an option is refused before anything starts; not even the signal is
    // opened.
    EXPECT_EQ(Dial(Params(L"--script-security 2")), 0);
    EXPECT_TRUE(log_.Contains(L"节点地址无效，已拒绝连接：--script-security 2"));
    EXPECT_EQ(runner_.Starts(), 0);
    EXPECT_TRUE(transcript_.Lines().empty()) << transcript_.Text();

    ChildScript missing;
    missing.refuseStart = true;
    runner_.Script(L"omode.exe", missing);
    EXPECT_EQ(Dial(), 0);
    EXPECT_EQ(transcript_.Lines(), (Lines{kStartLine, "omode.exe could not start"}));
    // notes_ is shared by both dials, so its ends hold one failure from each.
    EXPECT_EQ(notes_.Ends(), (Notes{{DIAL_FAILED, 0}, {DIAL_FAILED, 0}}));
}

} // namespace
