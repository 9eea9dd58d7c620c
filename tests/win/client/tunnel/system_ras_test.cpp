#include "ras_api_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <iostream>

#include "log_recorder.h"
#include "note_recorder.h"
#include "ras_ctl.h"
#include "ras_entry.h"
#include "recording_owner.h"
#include "scripted_dialer.h"
#include "tunnel_mgr.h"
#include "net_api_win32.h"

namespace {

std::wstring TempFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, path);
    std::wstring folder = std::wstring(path) + L"kavo-tunnel-test";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

TunnelParams Params()
{
    TunnelParams params;
    params.mode = MODE_L2TP;
    params.hostNarrow = "203.0.113.7";
    params.host = L"203.0.113.7";
    params.userName = L"tester";
    params.password = L"pw";
    return params;
}

// Wine keeps no phone book and cannot dial: the refusal must come back as a failure with the system's
// code, logged, and without a line or entry left behind.
TEST(SystemRasApi, ARefusedDialIsReportedWithTheSystemCode)
{
    auto ras = CreateSystemRasApi();
    LogRecorder log;
    CRasCtl dialer(*ras, TempFolder(), log.Sink());
    NoteRecorder notes;
    const TunnelParams params = Params();
    EXPECT_EQ(dialer.Connect(&params, &NoteRecorder::Receive, &notes), 0);
    ASSERT_EQ(notes.Notes().size(), 1u);
    const Note failure = notes.Notes()[0];
    EXPECT_EQ(failure.code, DIAL_FAILED);
    EXPECT_NE(failure.value, 0);
    const auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    std::cout << "refused dial reported as " << failure.value << std::endl;
    EXPECT_NE(lines.back().find(L"代码：" + std::to_wstring(failure.value)), std::wstring::npos);
    uint32_t traffic[2] = {0, 0};
    EXPECT_EQ(dialer.IsConnected(traffic), 0);
    // A second dial is not refused for a handle that was never held.
    NoteRecorder again;
    EXPECT_EQ(dialer.Connect(&params, &NoteRecorder::Receive, &again), 0);
    EXPECT_EQ(again.Notes(), (std::vector<Note>{failure}));
}

// The whole path with the system's tables: the manager dials, the dial is refused, the owner hears the
// failure and the forwarding table is left as it was.
TEST(SystemTunnel, AManagerWithTheSystemTablesEndsARefusedDialAsAFailure)
{
    auto ras = CreateSystemRasApi();
    auto net = CreateSystemNetApi();
    const auto before = net->ForwardTable();
    LogRecorder log;
    RecordingOwner owner;
    CRasCtl rasDialer(*ras, TempFolder(), log.Sink());
    ScriptedDialer openVpn({}, false, L"");
    ScriptedDialer shadowsocks({}, false, L"");
    {
        CTunnelMgr manager(
            owner, TunnelDialers{rasDialer, openVpn, shadowsocks}, *net,
            [](int) {
                return std::vector<_routelist>{{"8.8.8.0", "255.255.255.0", 1}};
            },
            log.Sink());
        ASSERT_TRUE(manager.Start(Params()));
        ASSERT_TRUE(owner.WaitForEnd());
    }
    const auto statuses = owner.Statuses();
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].code, DIAL_FAILED);
    EXPECT_EQ(owner.Count(OwnerCall::Kick), 1);
    EXPECT_EQ(net->ForwardTable(), before);
}

} // namespace
