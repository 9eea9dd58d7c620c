// The per-second loop that stands in for the connection monitor while a high-speed (mode 5) connection is
// up: it shows the elapsed time, sends a keep-alive every 30 ticks and gives the connection up after six
// failed keep-alives in a row.
#pragma once

#include "log_sink.h"
#include "online_report.h"

#include <cstdint>
#include <functional>

class CTunnelMgr;

// What the loop needs of the running connection.
struct HeartbeatLink
{
    std::function<bool()> isConnected;         // the dialer's IsConnected
    std::function<int32_t()> onlineId;         // the service number of the connection
    std::function<void()> disconnect;          // the dialer's Disconnect
    std::function<bool()> claimUnexpectedDrop; // clears the connected flag; true when no user stop came first
};
HeartbeatLink LinkOfManager(CTunnelMgr& manager);

struct HeartbeatEnv
{
    LogSink log;
    std::function<void(int32_t ticks)> showElapsed; // the link display, elapsed time only
    std::function<void()> sleepTick;                // one second in the client; tests shorten it
};

void FastHeartbeatLoop(const HeartbeatLink& link, const OnlineReporter& reporter, const HeartbeatEnv& env);
