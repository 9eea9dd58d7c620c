#include "connection_gate.h"

namespace kavo::server {

bool ConnectionGate::Enter(const std::string& address)
{
    std::lock_guard lock(mutex_);
    int& open = open_[address];
    if (open >= perAddress_) {
        if (open == 0) open_.erase(address);
        return false;
    }
    ++open;
    return true;
}

void ConnectionGate::Leave(const std::string& address)
{
    std::lock_guard lock(mutex_);
    const auto found = open_.find(address);
    if (found == open_.end()) return;
    // Addresses without connections are forgotten, so the table stays as small as the open connections.
    if (--found->second <= 0) open_.erase(found);
}

int ConnectionGate::OpenFrom(const std::string& address)
{
    std::lock_guard lock(mutex_);
    const auto found = open_.find(address);
    return found == open_.end() ? 0 : found->second;
}

} // namespace kavo::server
