// Counts the open connections of each client address and refuses one over the limit, so that one
// address holding connections open (slowly sending, or never sending) cannot take every request thread.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace kavo::server {

class ConnectionGate
{
public:
    explicit ConnectionGate(int perAddress) : perAddress_(perAddress) {}

    // True when the address may open one more connection; it then holds a place until Leave.
    bool Enter(const std::string& address);
    void Leave(const std::string& address);
    int OpenFrom(const std::string& address);

private:
    const int perAddress_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> open_;
};

} // namespace kavo::server
