/*
 * Gives the base dialer its do-nothing operations, the cancel flag, and the mutex-guarded online
 * id and local address that the dialing thread writes and other threads read.
 */
#include "dail_base.h"

#include <utility>

int CDailBase::Connect(const TunnelParams*, DialNotify, void*) { return 0; }
int CDailBase::Disconnect() { return 0; }
int CDailBase::IsConnected(uint32_t*) { return 0; }

void CDailBase::CancelDial()
{
    // The flag is set before Disconnect, so a dial loop polling DialCancelled sees the cancel
    // whatever Disconnect itself does.
    MarkCancelled();
    Disconnect();
}

void CDailBase::MarkCancelled() { cancelled_.store(true); }

void CDailBase::BeginDial() { cancelled_.store(false); }
bool CDailBase::DialCancelled() const { return cancelled_.load(); }

int32_t CDailBase::OnlineId() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return onlineId_;
}

void CDailBase::SetOnlineId(int32_t id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    onlineId_ = id;
}

std::wstring CDailBase::LocalAddress() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The returned copy is made while the lock is still held, so a reader never sees an address
    // that is half written.
    return localAddress_;
}

void CDailBase::SetLocalAddress(std::wstring address)
{
    std::lock_guard<std::mutex> lock(mutex_);
    localAddress_ = std::move(address);
}
