/*
 * Drives a high-speed connection's keep-alive. LinkOfManager adapts the tunnel manager into a
 * HeartbeatLink, and FastHeartbeatLoop polls that link once per tick, reporting through
 * OnlineReporter and logging through HeartbeatEnv.
 */
#include "fast_heartbeat.h"

#include "tunnel_mgr.h"

#include <string>

namespace {

const int kTicksPerReport = 30;
const int kFailuresTolerated = 5;

std::wstring UnstableLine(int failures) { return L"连续与远程通讯不稳定 " + std::to_wstring(failures) + L" 次"; }

} // namespace

// The lambdas capture manager by reference, so it must outlive the link. Each call looks up the
// current dialer again; with no dialer, the link reads as disconnected with id 0.
HeartbeatLink LinkOfManager(CTunnelMgr& manager)
{
    HeartbeatLink link;
    link.isConnected = [&manager] {
        CDailBase* dialer = manager.CurrentDialer();
        uint32_t traffic[2] = {0, 0};
        return dialer && dialer->IsConnected(traffic) != 0;
    };
    link.onlineId = [&manager] {
        CDailBase* dialer = manager.CurrentDialer();
        return dialer ? dialer->OnlineId() : 0;
    };
    link.disconnect = [&manager] {
        if (CDailBase* dialer = manager.CurrentDialer()) dialer->Disconnect();
    };
    link.claimUnexpectedDrop = [&manager] { return manager.ClaimUnexpectedDrop(); };
    return link;
}

void FastHeartbeatLoop(const HeartbeatLink& link, const OnlineReporter& reporter, const HeartbeatEnv& env)
{
    int32_t ticks = 0;
    int failures = 0;
    while (link.isConnected()) {
        // Ticks start at 0, so the first keep-alive goes out at once, then at ticks 30, 60 and so
        // on.
        if (ticks % kTicksPerReport == 0) {
            if (reporter.ReportFastOnline("&onlineid=" + std::to_string(link.onlineId())) != 0) {
                if (failures > 0) env.log(L"已修正上次通讯的不稳定！");
                failures = 0;
            } else {
                ++failures;
                env.log(UnstableLine(failures));
                // The sixth failure in a row passes this test, is logged and disconnects.
                if (failures > kFailuresTolerated) {
                    env.log(L"意外断开，可能是被远程中断或者本地网络不稳定！！");
                    link.disconnect();
                    return;
                }
            }
        }
        ++ticks;
        env.showElapsed(ticks);
        env.sleepTick();
    }
    // After the connection drops, one more tick passes before asking whether a user stop came
    // first.
    env.sleepTick();
    if (link.claimUnexpectedDrop()) {
        env.log(L"意外断开，可能被远程中断！");
        link.disconnect();
    }
}
