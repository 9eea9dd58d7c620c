// CDailBase: the one interface every tunnel kind is driven through. The manager picks a dialer by mode,
// calls Connect on its worker thread, and reads the tunnel's local address when the dialer reports the
// connection, to find the tunnel interface for the routes. The base's own operations do nothing and
// answer 0, which makes it the null dialer.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "dial_types.h"

// The class keeps its established name (with its spelling): the dialers and the manager are known by it.
class CDailBase
{
public:
    virtual ~CDailBase() = default;

    // Dials with `params`; reports through `notify(context, code, value)`. May block for the tunnel's life.
    virtual int Connect(const TunnelParams* params, DialNotify notify, void* context);
    // Stops the tunnel; 1 after an orderly stop.
    virtual int Disconnect();
    // Non-zero while the tunnel is up; `traffic` points at two counters some dialers reset.
    virtual int IsConnected(uint32_t* traffic);

    int32_t OnlineId() const;
    void SetOnlineId(int32_t id);
    // The tunnel's local IPv4 address as dotted text; empty until the dialer has it.
    std::wstring LocalAddress() const;

protected:
    void SetLocalAddress(std::wstring address);

    DialNotify notify_ = nullptr;

private:
    // The address is written on the dialing thread and read by the manager on other threads.
    mutable std::mutex mutex_;
    int32_t onlineId_ = 0;
    std::wstring localAddress_;
};
