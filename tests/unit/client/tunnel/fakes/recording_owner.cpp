/*
 * Records every call the tunnel manager makes on its owner as an OwnerCall, stamped with the fake
 * route table's row count at that moment. Record appends under mutex_ and wakes any thread in
 * WaitUntil, whose predicates test the list so far. RunFastHeartbeat stands in for the keep-alive
 * loop by polling the current dialer until it reports a disconnect.
 */
#include "recording_owner.h"

#include <thread>

#include "tunnel_mgr.h"

void RecordingOwner::Record(OwnerCall call)
{
    // The row count is read before taking mutex_, so the owner never holds its own lock and the
    // fake table's at once; it is 0 without a table.
    call.routeRows = net_ ? net_->Rows().size() : 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call);
    }
    changed_.notify_all();
}

void RecordingOwner::OnDialStatus(int32_t code, int32_t value)
{
    OwnerCall call;
    call.kind = OwnerCall::Status;
    call.code = code;
    call.value = value;
    Record(call);
}

void RecordingOwner::UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received)
{
    OwnerCall call;
    call.kind = OwnerCall::Link;
    call.code = seconds;
    call.sent = sent;
    call.received = received;
    Record(call);
}

void RecordingOwner::KickOtherLogins()
{
    OwnerCall call;
    call.kind = OwnerCall::Kick;
    Record(call);
}

// The keep-alive loop's shape without the service: elapsed time only, then the drop rule.
void RecordingOwner::RunFastHeartbeat(CTunnelMgr& manager)
{
    OwnerCall call;
    call.kind = OwnerCall::Heartbeat;
    Record(call);
    uint32_t traffic[2] = {0, 0};
    int32_t ticks = 0;
    // Each loop reports one more tick as the seconds value, about one per millisecond, with zero
    // traffic.
    while (manager.CurrentDialer()->IsConnected(traffic)) {
        UpdateLinkDisplay(++ticks, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The dialer is disconnected only when the manager hands this loop the unexpected drop.
    if (manager.ClaimUnexpectedDrop()) manager.CurrentDialer()->Disconnect();
}

std::vector<OwnerCall> RecordingOwner::Calls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<OwnerCall> RecordingOwner::Statuses() const
{
    std::vector<OwnerCall> statuses;
    for (const OwnerCall& call : Calls()) {
        if (call.kind == OwnerCall::Status) statuses.push_back(call);
    }
    return statuses;
}

int RecordingOwner::Count(OwnerCall::Kind kind) const
{
    int count = 0;
    for (const OwnerCall& call : Calls()) count += call.kind == kind ? 1 : 0;
    return count;
}

bool RecordingOwner::WaitUntil(const std::function<bool(const std::vector<OwnerCall>&)>& done,
                               std::chrono::seconds limit) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // done runs with mutex_ held, so it must not call Calls or anything else that takes that lock;
    // false means the limit ran out first.
    return changed_.wait_for(lock, limit, [&] { return done(calls_); });
}

bool RecordingOwner::WaitForStatus(int32_t code) const
{
    return WaitUntil([code](const std::vector<OwnerCall>& calls) {
        for (const OwnerCall& call : calls) {
            if (call.kind == OwnerCall::Status && call.code == code) return true;
        }
        return false;
    });
}

bool RecordingOwner::WaitForEnd() const
{
    return WaitUntil([](const std::vector<OwnerCall>& calls) {
        for (const OwnerCall& call : calls) {
            // Status codes 2 and 3 count as the end of a dial.
            if (call.kind == OwnerCall::Status && (call.code == 2 || call.code == 3)) return true;
        }
        return false;
    });
}
