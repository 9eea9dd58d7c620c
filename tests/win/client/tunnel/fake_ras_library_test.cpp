// The remote-access library's double (tools/fakes, rasapi32.dll) behind the client's own system binding:
// what lets the whole client dial in a RAS mode under Wine. The double is found through the DLL
// directory, set before anything loads the library, so this program must not share a process with tests
// of Wine's own library.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "log_recorder.h"
#include "ras_ctl.h"
#include "recording_owner.h"
#include "scratch_program.h"
#include "scripted_dialer.h"
#include "tunnel_mgr.h"
#include "net_api_win32.h"
#include "ras_api_win32.h"

namespace {

std::wstring FakeFolder() { return TestProgramFolder() + L"fake-ras"; }

void PlayScenario(const char* scenario)
{
    std::ofstream((FakeFolder() + L"\\fake_ras.txt").c_str(), std::ios::trunc) << scenario << '\n';
}

TunnelParams Params()
{
    TunnelParams params;
    params.mode = MODE_PPTP;
    params.hostNarrow = "127.0.0.1";
    params.host = L"127.0.0.1";
    params.userName = L"demo";
    params.password = L"pw";
    return params;
}

class FakeRasLibrary : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetDllDirectoryW(FakeFolder().c_str()); }
    void TearDown() override { DeleteFileW((FakeFolder() + L"\\fake_ras.txt").c_str()); }

    // Dials once through a manager over the system tables and returns what the owner heard.
    std::vector<OwnerCall> Dial(bool stopWhenConnected)
    {
        auto ras = CreateSystemRasApi();
        auto net = CreateSystemNetApi();
        LogRecorder log;
        RecordingOwner owner;
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        CRasCtl rasDialer(*ras, temp, log.Sink());
        ScriptedDialer openVpn({}, false, L"");
        ScriptedDialer shadowsocks({}, false, L"");
        CTunnelMgr manager(
            owner, TunnelDialers{rasDialer, openVpn, shadowsocks}, *net, [](int) { return std::vector<_routelist>{}; },
            log.Sink());
        EXPECT_TRUE(manager.Start(Params()));
        if (stopWhenConnected && owner.WaitForStatus(DIAL_CONNECTED)) {
            // The connected flag follows the owner's notification; a stop before it would find nothing to end.
            for (int i = 0; i < 100 && !manager.IsConnectedFlagSet(); ++i) Sleep(50);
            EXPECT_TRUE(manager.Stop());
        }
        EXPECT_TRUE(owner.WaitForEnd());
        return owner.Statuses();
    }
};

TEST_F(FakeRasLibrary, ADialConnectsAndAStopEndsIt)
{
    PlayScenario("connect");
    const auto statuses = Dial(true);
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[statuses.size() - 2].code, DIAL_CONNECTED);
    EXPECT_EQ(statuses.back().code, DIAL_DISCONNECTED);
}

TEST_F(FakeRasLibrary, ARefusedDialEndsWithTheSystemCode)
{
    PlayScenario("fail 691");
    const auto statuses = Dial(false);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().code, DIAL_FAILED);
    EXPECT_EQ(statuses.back().value, 691);
}

TEST_F(FakeRasLibrary, ADroppedConnectionIsNoticedByTheMonitor)
{
    PlayScenario("drop 2");
    const auto statuses = Dial(false);
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[statuses.size() - 2].code, DIAL_CONNECTED);
    EXPECT_NE(statuses.back().code, DIAL_CONNECTED);
}

} // namespace
