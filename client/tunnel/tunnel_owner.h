// ITunnelOwner: what the tunnel manager needs from the acceleration controller. The manager calls these
// on its worker and monitor threads (and on the thread that stops a connection), never on purpose on the
// user-interface thread, so an implementation hands window changes to that thread itself.
#pragma once

#include <cstdint>

class CTunnelMgr;

class ITunnelOwner
{
public:
    virtual ~ITunnelOwner() = default;

    // The dialer's notification, relayed with the same code and value.
    virtual void OnDialStatus(int32_t code, int32_t value) = 0;
    // Once a second while connected: elapsed seconds and bytes sent and received on the tunnel.
    virtual void UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received) = 0;
    // Throws the account's other logins off-line before a dial ("&t=outline").
    virtual void KickOtherLogins() = 0;
    // The high-speed mode's keep-alive loop, run instead of the connection monitor; returns when the
    // connection has ended. It uses the manager's current dialer and its connected flag.
    virtual void RunFastHeartbeat(CTunnelMgr& manager) = 0;
};
