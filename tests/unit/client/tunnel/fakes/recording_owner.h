// The acceleration controller's stand-in: records every call the tunnel manager makes, in order, with a
// copy of the forwarding table as it was when the owner heard each status, and lets a test wait until a
// condition holds.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "fake_net_api.h"
#include "tunnel_owner.h"

struct OwnerCall
{
    enum Kind { Status, Link, Kick, Heartbeat } kind = Status;
    int32_t code = 0; // Status: code; Link: seconds
    int32_t value = 0;
    int64_t sent = 0;
    int64_t received = 0;
    size_t routeRows = 0; // rows in the fake table when the call came
};

class RecordingOwner : public ITunnelOwner
{
public:
    explicit RecordingOwner(FakeNetApi* net = nullptr) : net_(net) {}

    void OnDialStatus(int32_t code, int32_t value) override;
    void UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received) override;
    void KickOtherLogins() override;
    void RunFastHeartbeat(CTunnelMgr& manager) override;

    std::vector<OwnerCall> Calls() const;
    std::vector<OwnerCall> Statuses() const; // only OnDialStatus calls
    int Count(OwnerCall::Kind kind) const;
    // Waits (up to a generous limit, as a hang guard) until `done` holds for the calls so far.
    bool WaitUntil(const std::function<bool(const std::vector<OwnerCall>&)>& done,
                   std::chrono::seconds limit = std::chrono::seconds(20)) const;
    // Waits for a DIAL_FAILED or DIAL_DISCONNECTED.
    bool WaitForEnd() const;
    bool WaitForStatus(int32_t code) const;

private:
    void Record(OwnerCall call);

    FakeNetApi* net_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<OwnerCall> calls_;
};
