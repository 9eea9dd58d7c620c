/*
 * Drives CRasCtl against a scripted fake RAS API and checks its notes, log lines, phone-book entry
 * and open lines through a dial's whole life. Scripts can hold a state until Release, fail with a
 * code, or refuse the hang-up. The fixture declares the fake, the log, the note recorder and then
 * the dialer, so the dialer is built after the log whose sink it takes. Dial passes the note
 * recorder as the callback context. A separate test covers the start-up sweep that clears a line
 * and entry left by a killed run.
 */
#include "ras_ctl.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

#include "fake_ras_api.h"
#include "note_recorder.h"
#include "log_recorder.h"
#include "ras_entry.h"
#include "tunnel_texts.h"

namespace {

using std::chrono::milliseconds;

// Each cycle lasts 1 ms, so the default 1000 cycles give roughly a second before a dial times out;
// a hang-up is polled every 1 ms for up to 50 ms.
RasTimings FastTimings(int cycles = 1000)
{
    RasTimings timings;
    timings.cycle = milliseconds(1);
    timings.cycles = cycles;
    timings.hangUpPoll = milliseconds(1);
    timings.hangUpLimit = milliseconds(50);
    return timings;
}

TunnelParams Params(int32_t mode)
{
    TunnelParams params;
    params.mode = mode;
    params.host = L"vpn.example.test";
    params.userName = L"tester";
    params.password = L"pw";
    return params;
}

// The usual dial, held before the connected state until the test releases it.
RasScript HeldConnect()
{
    RasScript script = RasScript::Connects();
    script.steps.back().awaitRelease = true;
    return script;
}

class RasCtlTest : public ::testing::Test
{
protected:
    // The default script connects at once; tests that need another script call SetScript before
    // they dial.
    explicit RasCtlTest(RasScript script = RasScript::Connects())
        : ras_(std::move(script)), dialer_(ras_, L"C:\\kavo\\data", log_.Sink(), FastTimings())
    {}

    // Connect returns 1 on success and 0 on failure.
    int Dial(int32_t mode = MODE_PPTP)
    {
        const TunnelParams params = Params(mode);
        return dialer_.Connect(&params, &NoteRecorder::Receive, &notes_);
    }

    FakeRasApi ras_;
    LogRecorder log_;
    NoteRecorder notes_;
    CRasCtl dialer_;
};

TEST_F(RasCtlTest, ProgressCountsUpFromOneAndStopsWhenTheDialEnds)
{
    ras_.SetScript(HeldConnect());
    // Releasing the held connect only at the fifth progress note guarantees at least five progress
    // values before the connected state.
    notes_.OnNote([this](int32_t code, int32_t value) {
        if (code == DIAL_PROGRESS && value == 5) ras_.Release();
    });
    ASSERT_EQ(Dial(), 1);
    const auto progress = notes_.Progress();
    ASSERT_GE(progress.size(), 5u);
    // Progress counts 1, 2, 3… with no gaps or repeats.
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], static_cast<int32_t>(i + 1));
    // After connected, no further progress note is sent.
    EXPECT_EQ(notes_.Notes().back(), (Note{DIAL_CONNECTED, 0}));
    EXPECT_EQ(dialer_.LocalAddress(), L"10.0.0.42");
    // The value 7 acts as a sentinel: it shows IsConnected does not write the counters.
    uint32_t traffic[2] = {7, 7};
    EXPECT_EQ(dialer_.IsConnected(traffic), 1);
    EXPECT_EQ(traffic[0], 7u); // this dialer leaves the counters alone
    // The full log of a successful dial, in order, with nothing extra.
    const std::vector<std::wstring> expectedLog = {L"正在打开端口...",
                                                   L"端口已经打开.",
                                                   L"正在连接设备...",
                                                   L"设备已经连接.",
                                                   L"正在验证您的用户名和密码...",
                                                   L"验证通过，正在配置中...",
                                                   L"登录成功.",
                                                   L"连接成功！"};
    EXPECT_EQ(log_.Lines(), expectedLog);
}

TEST_F(RasCtlTest, TheEntryExistsOnlyDuringAConnection)
{
    EXPECT_FALSE(ras_.EntryExists());
    ASSERT_EQ(Dial(), 1);
    EXPECT_TRUE(ras_.EntryExists());
    // The phone book sits in the data folder given to the constructor.
    EXPECT_EQ(ras_.LastPhoneBook(), L"C:\\kavo\\data\\ZelSoft.pbk");
    EXPECT_EQ(ras_.LastPreSharedKey(), L"tqvpn");
    EXPECT_EQ(ras_.LastDial().entryName, ras_entry::kEntryName);
    EXPECT_EQ(dialer_.Disconnect(), 1);
    EXPECT_FALSE(ras_.EntryExists());
    // Disconnect leaves no open line behind.
    EXPECT_EQ(ras_.OpenLines(), 0);
    EXPECT_EQ(notes_.Ends(), (std::vector<Note>{{DIAL_CONNECTED, 0}, {DIAL_DISCONNECTED, 0}}));
    EXPECT_EQ(log_.Lines().back(), L"连接已断开!");
    uint32_t traffic[2] = {0, 0};
    EXPECT_EQ(dialer_.IsConnected(traffic), 0);
}

TEST_F(RasCtlTest, ASecondConnectWhileAHandleIsHeldFailsAtOnceAndDialsNothing)
{
    ASSERT_EQ(Dial(), 1);
    // The second Connect refuses before dialing, so DialCount stays at 1 and the failure note
    // carries value 0.
    EXPECT_EQ(Dial(), 0);
    EXPECT_EQ(ras_.DialCount(), 1);
    EXPECT_EQ(notes_.Ends().back(), (Note{DIAL_FAILED, 0}));
    EXPECT_TRUE(ras_.EntryExists()); // the first connection is untouched
    dialer_.Disconnect();
    EXPECT_EQ(notes_.Ends().back(), (Note{DIAL_DISCONNECTED, 0}));
}

TEST_F(RasCtlTest, DialErrorsAreLoggedWithTheirTextsAndReportedAsFailures)
{
    struct Case
    {
        uint32_t error;
        std::wstring line;
    };
    // 749 has a text of its own; other codes use the generic pattern that repeats the code.
    const Case cases[] = {
        {749, L"没有选择有效加速节点！代码：749"},
        {691, L"远程访问错误 691,代码：691"},
        {13801, L"远程访问错误 13801,代码：13801"},
    };
    // The fixture's dialer is reused across cases, so each failed dial must leave no entry or line
    // that could block the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ras_.SetScript(RasScript::FailsWith(c.error));
        NoteRecorder notes;
        const TunnelParams params = Params(MODE_IKEV2);
        EXPECT_EQ(dialer_.Connect(&params, &NoteRecorder::Receive, &notes), 0);
        EXPECT_TRUE(log_.Contains(c.line));
        // The failure note carries the system error code as its value.
        EXPECT_EQ(notes.Ends(), (std::vector<Note>{{DIAL_FAILED, static_cast<int32_t>(c.error)}}));
        EXPECT_FALSE(ras_.EntryExists());
        EXPECT_EQ(ras_.OpenLines(), 0);
    }
}

TEST_F(RasCtlTest, ModesOtherThanOneTwoAndFourDialPptpFirst)
{
    // Mode 0, OpenVPN and 9 all get strategy 2.
    const std::pair<int32_t, uint32_t> cases[] = {{MODE_PPTP, 1}, {MODE_L2TP, 3},    {MODE_IKEV2, 7},
                                                  {0, 2},         {MODE_OPENVPN, 2}, {9, 2}};
    for (auto [mode, strategy] : cases) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(Dial(mode), 1);
        EXPECT_EQ(ras_.LastEntry().vpnStrategy, strategy);
        dialer_.Disconnect();
    }
}

TEST_F(RasCtlTest, ADialThatNeverAnswersTimesOutHangsUpAndFails)
{
    // With only 5 cycles, the held connect never arrives in time.
    CRasCtl dialer(ras_, L"D:\\data", log_.Sink(), FastTimings(5));
    ras_.SetScript(HeldConnect());
    const TunnelParams params = Params(MODE_L2TP);
    EXPECT_EQ(dialer.Connect(&params, &NoteRecorder::Receive, &notes_), 0);
    // One progress note per cycle: 5 cycles give exactly 1 through 5 before the timeout.
    EXPECT_EQ(notes_.Progress(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(notes_.Ends(), (std::vector<Note>{{DIAL_FAILED, 0}}));
    EXPECT_TRUE(log_.Contains(L"连接超时!"));
    EXPECT_FALSE(ras_.EntryExists());
    // The connected state that arrives after the hang-up belongs to a dead dial.
    ras_.Release();
    // The fake's threads are joined so the late state has been handled before the checks.
    ras_.JoinThreads();
    uint32_t traffic[2] = {0, 0};
    EXPECT_EQ(dialer.IsConnected(traffic), 0);
    // The late state neither makes the dialer connected nor logs anything after the disconnect
    // line.
    EXPECT_EQ(log_.Lines().back(), L"连接已断开!");
}

TEST_F(RasCtlTest, AHangUpThatNeverCompletesEndsAfterTheLimitAndReports)
{
    RasScript script = RasScript::Connects();
    // The hang-up never completes, so Disconnect has to give up after hangUpLimit (50 ms) and
    // still report the end.
    script.hangUpCompletes = false;
    ras_.SetScript(script);
    ASSERT_EQ(Dial(), 1);
    EXPECT_EQ(dialer_.Disconnect(), 1);
    EXPECT_EQ(notes_.Ends().back(), (Note{DIAL_DISCONNECTED, 0}));
    EXPECT_FALSE(ras_.EntryExists());
    EXPECT_EQ(log_.Lines().back(), L"连接已断开!");
}

TEST_F(RasCtlTest, AFailingHangUpStillDeletesTheEntryAndReports)
{
    RasScript script = RasScript::Connects();
    // The hang-up returns 668; Disconnect returns 0 but still deletes the entry and sends the
    // disconnected note.
    script.hangUpResult = 668;
    ras_.SetScript(script);
    ASSERT_EQ(Dial(), 1);
    EXPECT_EQ(dialer_.Disconnect(), 0);
    EXPECT_EQ(notes_.Ends().back(), (Note{DIAL_DISCONNECTED, 0}));
    EXPECT_FALSE(ras_.EntryExists());
    uint32_t traffic[2] = {0, 0};
    EXPECT_EQ(dialer_.IsConnected(traffic), 0);
}

TEST_F(RasCtlTest, CallsThatFailBeforeTheDialReportTheSystemCode)
{
    struct Case
    {
        const char* name;
        RasScript script;
        uint32_t code;
        int dials;
    };
    RasScript entryRefused;
    // Writing the entry fails with 87, so no dial is made (dials 0).
    entryRefused.entryResult = 87;
    RasScript dialRefused;
    dialRefused.dialResult = 633;
    // The fake hands back a handle even though the dial fails, so the dialer must hang it up for
    // OpenLines to reach 0.
    dialRefused.handleOnFailedDial = true;
    const Case cases[] = {{"entry cannot be written", entryRefused, 87, 0},
                          {"dial refused with a half-open line", dialRefused, 633, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRasApi ras(c.script);
        NoteRecorder notes;
        CRasCtl dialer(ras, L"C:\\data", log_.Sink(), FastTimings());
        const TunnelParams params = Params(MODE_PPTP);
        EXPECT_EQ(dialer.Connect(&params, &NoteRecorder::Receive, &notes), 0);
        // Notes, not only Ends: no progress note comes before these early failures.
        EXPECT_EQ(notes.Notes(), (std::vector<Note>{{DIAL_FAILED, static_cast<int32_t>(c.code)}}));
        EXPECT_EQ(ras.DialCount(), c.dials);
        EXPECT_FALSE(ras.EntryExists());
        EXPECT_EQ(ras.OpenLines(), 0);
        const std::wstring code = std::to_wstring(c.code);
        // Both early failures use the generic text with the code repeated.
        EXPECT_TRUE(log_.Contains(L"远程访问错误 " + code + L",代码：" + code));
    }
}

TEST_F(RasCtlTest, StatesSentAfterTheHangUpDoNotReachTheNextDial)
{
    // 20 cycles give the second dial enough time for the stale states to arrive while it waits.
    CRasCtl dialer(ras_, L"C:\\kavo\\data", log_.Sink(), FastTimings(20));
    RasScript first = RasScript::Connects();
    // Held until the next dial is waiting: then a stale "connected" and a stale error arrive.
    first.afterHangUp = {{0x2001, 0, milliseconds(0), true}, {0x2000, 0, milliseconds(0)}, {0, 629, milliseconds(0)}};
    ras_.SetScript(first);
    const TunnelParams params = Params(MODE_PPTP);
    ASSERT_EQ(dialer.Connect(&params, &NoteRecorder::Receive, &notes_), 1);
    dialer.Disconnect();

    RasScript second;
    second.steps = {{0, 0, milliseconds(0)}}; // opens the port and then never answers
    ras_.SetScript(second);
    NoteRecorder notes;
    // Releasing at the second dial's progress 2 sends the stale states of the first dial while the
    // second is waiting.
    notes.OnNote([this](int32_t code, int32_t value) {
        if (code == DIAL_PROGRESS && value == 2) ras_.Release();
    });
    EXPECT_EQ(dialer.Connect(&params, &NoteRecorder::Receive, &notes), 0);
    ras_.JoinThreads();
    // The second dial ends by its own timeout (value 0), not with 629 and not as connected.
    EXPECT_EQ(notes.Ends(), (std::vector<Note>{{DIAL_FAILED, 0}}));
    // Only the first dial's success is logged.
    EXPECT_EQ(log_.Count(L"连接成功！"), 1);
    // The stale error from the first dial is never logged.
    EXPECT_FALSE(log_.Contains(L"远程访问错误 629,代码：629"));
    EXPECT_FALSE(ras_.EntryExists());
}

} // namespace

namespace {

// A run that was killed while connected leaves its line and its entry; the next start removes both, and
// never a line of another entry or phone book.
TEST(RasLeftOvers, TheNextStartHangsUpOurLineAndDeletesOurEntryOnly)
{
    FakeRasApi ras;
    ras.SetScript(RasScript::Connects());
    LogRecorder log;
    // The unique_ptr stays alive until the test ends, so no destructor cleanup runs before the
    // start-up sweep.
    auto killedRun = std::make_unique<CRasCtl>(ras, L"C:\\data\\", log.Sink());
    TunnelParams params;
    params.mode = MODE_PPTP;
    params.host = L"vpn.example.test";
    params.userName = L"u";
    params.password = L"p";
    // Connect accepts a null callback and context.
    EXPECT_EQ(killedRun->Connect(&params, nullptr, nullptr), 1);
    // Another program's line through the same system.
    RasHandle theirs = 0;
    RasDialParams other;
    other.entryName = L"office";
    // A line on another phone book and entry name, which the sweep must not end.
    ASSERT_EQ(ras.Dial(
                  L"C:\\other.pbk", other, [](uint32_t, uint32_t) {}, &theirs),
              0u);
    ASSERT_EQ(ras.OpenLines(), 2);
    // The run is killed here: it undoes nothing (its object stays untouched until the test ends).

    LogRecorder startUp;
    // The sweep returns true because it ended a leftover line, and it uses the same data folder as
    // the killed run.
    EXPECT_TRUE(EndLeftOverRasConnection(ras, L"C:\\data\\", startUp.Sink()));
    EXPECT_EQ(ras.OpenLines(), 1);
    ASSERT_EQ(ras.Connections().size(), 1u);
    EXPECT_EQ(ras.Connections()[0].handle, theirs);
    EXPECT_FALSE(ras.EntryExists());
    // Exactly one log line for the ended line.
    EXPECT_EQ(startUp.Lines(), (std::vector<std::wstring>{tunnel_texts::kLeftOverLineEnded}));
    // A clean start finds nothing and says nothing.
    LogRecorder clean;
    // With nothing left over, the sweep returns false and logs nothing.
    EXPECT_FALSE(EndLeftOverRasConnection(ras, L"C:\\data\\", clean.Sink()));
    EXPECT_TRUE(clean.Lines().empty());
}

} // namespace
