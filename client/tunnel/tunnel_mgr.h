// CTunnelMgr: runs one tunnel connection at a time. Start dials on a worker thread with the dialer that
// fits the mode; the dialer's notifications come back through Relay, which installs the route set's
// routes before the owner hears DIAL_CONNECTED and removes them before it hears DIAL_FAILED or
// DIAL_DISCONNECTED. While connected a monitor thread reports elapsed time and traffic once a second and
// notices a tunnel that vanished without the user stopping it.
//
// Threads: Start and Stop come from the user-interface thread; the worker and the monitor are the
// manager's own and are joined before the next connection and on destruction, so no thread outlives it.
// The owner must not call Start from inside OnDialStatus (it runs on the manager's threads).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "dail_base.h"
#include "dial_types.h"
#include "log_sink.h"
#include "net_api.h"
#include "route_manager.h"
#include "tunnel_owner.h"

// The three dialers the manager chooses from; they belong to the caller and outlive the manager.
struct TunnelDialers
{
    CDailBase& ras;
    CDailBase& openVpn;
    CDailBase& shadowsocks;
};

struct TunnelMgrTimings
{
    std::chrono::milliseconds monitorTick{1000};
};

class CTunnelMgr
{
public:
    // routeJournal: the file the route manager journals its rows in; empty keeps none.
    CTunnelMgr(ITunnelOwner& owner, TunnelDialers dialers, INetApi& net, RouteSource routes, LogSink log,
               TunnelMgrTimings timings = {}, std::wstring routeJournal = {});
    ~CTunnelMgr();
    CTunnelMgr(const CTunnelMgr&) = delete;
    CTunnelMgr& operator=(const CTunnelMgr&) = delete;

    // Dials `params` on a new worker thread. Refused (false) while a connection is dialing or connected,
    // and when called from the manager's own threads.
    bool Start(const TunnelParams& params);
    // A user stop: when the connected flag is set, clears it and disconnects the current dialer, whose own
    // notification then ends the connection; while dialing, cancels the dial, which ends it the same way.
    // Never waits. False when there was nothing to stop.
    bool Stop();

    // The dialer of the running or last connection (null before the first).
    CDailBase* CurrentDialer() const;
    bool IsConnectedFlagSet() const;
    // For a monitor that saw the tunnel vanish: clears the connected flag and answers whether it was set,
    // i.e. whether no user stop came first.
    bool ClaimUnexpectedDrop();
    // True from Start until the connection has ended (its DIAL_FAILED or DIAL_DISCONNECTED was relayed).
    bool IsBusy() const;
    // The node host resolved to dotted text for the running connection.
    std::string ServerAddress() const;
    // The manager's threads still running; 0 once a connection's threads have finished.
    int LiveThreads() const;

    // The notification function handed to Connect, with the manager as context.
    static void Relay(void* context, int32_t code, int32_t value);

private:
    // Ending: the end report is being handled (routes coming out); a new Start waits for Idle.
    enum class State { Idle, Dialing, Connected, Ending };

    void RunWorker();
    void RunMonitor();
    void OnConnected(int32_t value);
    void OnEnded(int32_t code, int32_t value);
    CDailBase& DialerFor(int32_t mode);
    // Sleeps one tick; returns early (true) when the connection has ended meanwhile.
    bool WaitTickOrEnd();
    void JoinWorker();
    void JoinMonitor();
    bool OnOwnThread() const;

    ITunnelOwner& owner_;
    TunnelDialers dialers_;
    INetApi& net_;
    LogSink log_;
    TunnelMgrTimings timings_;
    CRouteManager routes_;

    // Written by Start before the worker exists, read by the connection's threads.
    TunnelParams params_;
    mutable std::mutex serverMutex_;
    std::string serverAddress_; // written by the worker before it dials

    std::atomic<CDailBase*> current_{nullptr};
    std::atomic<bool> connected_{false};
    std::atomic<bool> cancelRequested_{false}; // a stop came while dialing
    std::atomic<State> state_{State::Idle};
    std::atomic<int> liveThreads_{0};

    std::mutex startMutex_;           // one Start or destruction at a time
    mutable std::mutex threadsMutex_; // guards the thread objects
    std::thread worker_;
    std::thread monitor_;

    std::mutex endMutex_;
    std::condition_variable endSignal_; // wakes the monitor when the connection ends
};
