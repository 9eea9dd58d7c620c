// The OpenVPN dialer with real processes, pipes and the named event, against the omode.exe and
// tapinstall.exe doubles copied into a scratch program folder.
#include "open_ctl.h"
#include "system_bindings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "log_recorder.h"
#include "note_recorder.h"
#include "scratch_program.h"
#include "wait_for.h"

namespace {

// A program folder with "omode\omode.exe" and the driver installer in "omode\x64" and "omode\x86"; files
// are named relative to "omode".
class OvpnProgram : public ScratchProgram
{
public:
    // Places the omode.exe double in "omode" and the installer double in both architecture
    // folders.
    OvpnProgram() : ScratchProgram(L"kavo_ovpn")
    {
        PlaceTool(L"omode.exe", L"omode");
        for (const wchar_t* arch : {L"omode\\x64", L"omode\\x86"}) PlaceTool(L"tapinstall.exe", arch);
    }
    // Both Write and Read prefix "omode\", so file names given to them are relative to that
    // folder.
    void Write(const std::wstring& file, const std::string& text) const
    {
        ScratchProgram::Write(L"omode\\" + file, text);
    }
    std::string Read(const std::wstring& file) const { return ScratchProgram::Read(L"omode\\" + file); }
};

using NoteList = std::vector<Note>;

// Only the host varies between tests; the rest is fixed.
TunnelParams Params(const wchar_t* host = L"vpn.example.com")
{
    TunnelParams params;
    params.mode = MODE_OPENVPN;
    params.host = host;
    params.openVpnPort = 443;
    params.userName = L"alice";
    params.password = L"secret";
    return params;
}

// Dials on a thread of its own, as the manager's worker would.
struct Dial
{
    // Members are initialised in declaration order, so params and result exist before the thread
    // starts. Connect gets a pointer to this copy, which lives as long as the Dial object.
    Dial(COpenCtl& dialer, const TunnelParams& params, NoteRecorder& notes)
        : params(params),
          thread([this, &dialer, &notes] { result = dialer.Connect(&this->params, NoteRecorder::Receive, &notes); })
    {}
    // Must be called before the Dial is destroyed; destroying a joinable std::thread calls
    // std::terminate. result is read only after join, so the write on the other thread is
    // complete.
    int Finish()
    {
        thread.join();
        return result;
    }
    TunnelParams params;
    int result = -1;
    std::thread thread;
};

const char kConnectScenario[] =
    "prompt Enter Auth Username:\n"
    "prompt Enter Auth Password:\n"
    "print Sat Dec 12 [server] Peer Connection Initiated with [AF_INET]10.0.0.1:443\n"
    "print TAP-WIN32 driver to set a DHCP IP/netmask of 10.8.0.6/255.255.255.252 on interface\n"
    "print Initialization Sequence Completed\n"
    "wait\n";

TEST(OpenCtl, DialsAnswersBothPromptsAndStopsOnDisconnect)
{
    OvpnProgram program;
    program.Write(L"scenario.txt", kConnectScenario);
    LogRecorder log;
    COpenCtl dialer(program.Folder(), log.Sink(), SystemRunner(), InstallAdapterDriver);
    NoteRecorder notes;
    Dial dial(dialer, Params(), notes);
    ASSERT_TRUE(WaitFor([&] { return notes.Has(DIAL_CONNECTED); }));
    EXPECT_EQ(dialer.LocalAddress(), L"10.8.0.6");
    // Both counters start at 7, so the zero sum shows IsConnected overwrote them.
    uint32_t traffic[2] = {7, 7};
    EXPECT_EQ(dialer.IsConnected(traffic), 1);
    EXPECT_EQ(traffic[0] + traffic[1], 0u);
    EXPECT_EQ(dialer.Disconnect(), 1);
    EXPECT_EQ(dial.Finish(), 1);
    // The exact sequence: two code-0 notes with 20 and 50, then codes 1 and 3.
    EXPECT_EQ(notes.Notes(), (NoteList{{0, 20}, {0, 50}, {1, 0}, {3, 0}}));
    EXPECT_TRUE(log.Contains(L"连接已断开！"));
    EXPECT_EQ(dialer.IsConnected(traffic), 0);
    // The double records what it received at its prompts: the user name, then the password, one
    // per line.
    EXPECT_EQ(program.Read(L"answers.txt"), "alice\nsecret\n");
    // The command line must end with the protocol, the remote host and port 443, followed by two
    // spaces.
    EXPECT_EQ(program.Read(L"cmdline.txt").find(" --proto tcp --remote vpn.example.com 443  \n") != std::string::npos,
              true)
        << program.Read(L"cmdline.txt");
}

TEST(OpenCtl, FailurePhrasesAndBrokenChildrenEndWithTheirCodes)
{
    struct Case
    {
        const char* scenario;
        int32_t code;
    };
    // Each scenario ends with one code-2 note carrying its value, and Connect still returns 1.
    const Case cases[] = {
        {"print AUTH: Received control message: AUTH_FAILED\nhang\n", 0},
        {"print TCP: connect to [AF_INET]10.0.0.1:443 failed: Connection timed out\nhang\n", 4},
        {"print Connection reset, restarting [0]\nhang\n", 8},
        {"exit\n", 5},                                                       // the child ends at once
        {"flood 10485760\nexit\n", 5},                                       // 10 MB without a line feed, then the end
        {"print There are no TAP-Win32 adapters on this system\nhang\n", 3}, // and the installer fails
    };
    // Each case gets a fresh program folder, dialer and recorders, so nothing carries over between
    // scenarios.
    for (const auto& c : cases) {
        OvpnProgram program;
        program.Write(L"scenario.txt", c.scenario);
        LogRecorder log;
        COpenCtl dialer(program.Folder(), log.Sink(), SystemRunner(), InstallAdapterDriver);
        NoteRecorder notes;
        Dial dial(dialer, Params(), notes);
        EXPECT_EQ(dial.Finish(), 1) << c.scenario;
        EXPECT_EQ(notes.Notes(), (NoteList{{2, c.code}})) << c.scenario;
    }
}

TEST(OpenCtl, MissingAdapterInstallsTheDriverAndDialsAgain)
{
    OvpnProgram program;
    // The script is split by run number: the first start reports no adapter, the second completes.
    program.Write(L"scenario.txt", "run 1\nprint There are no TAP-Win32 adapters on this system\nhang\n"
                                   "run 2\nprint Initialization Sequence Completed\nwait\n");
    // The installer's outcome is written to both architecture folders.
    for (const wchar_t* arch : {L"x64", L"x86"})
        program.Write(std::wstring(arch) + L"\\tapinstall_outcome.txt",
                      "Device node created. Drivers installed successfully.\n");
    LogRecorder log;
    COpenCtl dialer(program.Folder(), log.Sink(), SystemRunner(), InstallAdapterDriver);
    NoteRecorder notes;
    Dial dial(dialer, Params(), notes);
    ASSERT_TRUE(WaitFor([&] { return notes.Has(DIAL_CONNECTED); }));
    dialer.Disconnect();
    EXPECT_EQ(dial.Finish(), 1);
    EXPECT_EQ(notes.Notes(), (NoteList{{1, 0}, {3, 0}}));
    // runs.txt shows that the double was started twice.
    EXPECT_EQ(program.Read(L"runs.txt"), "1\n2\n");
    const std::string calls = program.Read(L"x64\\tapinstall_calls.txt") + program.Read(L"x86\\tapinstall_calls.txt");
    EXPECT_NE(calls.find("tapinstall.exe install OemWin2k.inf tap0901"), std::string::npos) << calls;
}

TEST(OpenCtl, StopWorksOnAChildThatPrintsNothing)
{
    OvpnProgram program;
    program.Write(L"scenario.txt", "hang\n");
    LogRecorder log;
    COpenCtl dialer(program.Folder(), log.Sink(), SystemRunner(), InstallAdapterDriver);
    NoteRecorder notes;
    Dial dial(dialer, Params(), notes);
    // The child prints nothing, so readiness is polled through IsConnected instead of a note.
    ASSERT_TRUE(WaitFor([&] { return dialer.IsConnected(nullptr) == 1; }));
    dialer.Disconnect();
    EXPECT_EQ(dial.Finish(), 1);
    EXPECT_EQ(notes.Notes(), (NoteList{{3, 0}}));
}

TEST(OpenCtl, RefusesHostsThatCouldInjectOptions)
{
    OvpnProgram program;
    program.Write(L"scenario.txt", "exit\n");
    // A host starting with an option prefix, one holding a space or a quote, and an empty host.
    // Each must be refused before any start: Connect returns 0, with a single code-2 note and one
    // log line.
    for (const wchar_t* host : {L"--up calc.exe", L"a b", L"x\"y", L""}) {
        LogRecorder log;
        COpenCtl dialer(program.Folder(), log.Sink(), SystemRunner(), InstallAdapterDriver);
        NoteRecorder notes;
        Dial dial(dialer, Params(host), notes);
        EXPECT_EQ(dial.Finish(), 0);
        EXPECT_EQ(notes.Notes(), (NoteList{{2, 0}}));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // cmdline.txt stays empty across all four hosts.
    EXPECT_EQ(program.Read(L"cmdline.txt"), "") << "the child never started";
}

TEST(OpenCtl, MissingExecutableFailsToStart)
{
    LogRecorder log;
    // The folder does not exist, so the executable cannot be started.
    COpenCtl dialer(L"C:\\kavo-no-such-folder\\", log.Sink(), SystemRunner(), InstallAdapterDriver);
    NoteRecorder notes;
    Dial dial(dialer, Params(), notes);
    EXPECT_EQ(dial.Finish(), 0);
    EXPECT_EQ(notes.Notes(), (NoteList{{2, 0}}));
}

} // namespace
