// CDailBase: the one interface every tunnel kind is driven through. The manager picks a dialer by mode,
// calls Connect on its worker thread, and reads the tunnel's local address when the dialer reports the
// connection, to find the tunnel interface for the routes. The base's own operations do nothing and
// answer 0, which makes it the null dialer.
#pragma once

#include <atomic>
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

    // Ends a dial that is still in progress (a Stop or a quit while dialing): the dialer stops waiting,
    // undoes what it started and reports the end as usual. A connection already up is ended too. May come
    // from any thread, also before Connect has begun (BeginDial then clears it).
    virtual void CancelDial();
    // Called by the manager just before Connect; clears an earlier dial's cancel.
    void BeginDial();
    bool DialCancelled() const;

    int32_t OnlineId() const;
    void SetOnlineId(int32_t id);
    // The tunnel's local IPv4 address as dotted text; empty until the dialer has it.
    std::wstring LocalAddress() const;

protected:
    void SetLocalAddress(std::wstring address);
    // Marks the dial as cancelled without stopping anything (for a dialer that stops on its own thread).
    void MarkCancelled();

    DialNotify notify_ = nullptr;

private:
    std::atomic<bool> cancelled_{false};
    // The address is written on the dialing thread and read by the manager on other threads.
    mutable std::mutex mutex_;
    int32_t onlineId_ = 0;
    std::wstring localAddress_;
};
