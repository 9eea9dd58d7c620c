// What every connection of the helper shares: the server to relay to, the cipher and its master key, the
// time limits, and the traffic counters the helper publishes. All connections run on one event loop
// thread, so the counters need no lock.
#pragma once

#include "helper_settings.h"
#include "pac_script.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

struct RelayContext
{
    std::string serverHost;
    uint16_t serverPort = 0;
    SsCipherSpec cipher{};
    std::string masterKey;
    std::chrono::seconds idleLimit{600};
    // A server that never answers, a client that never finishes its handshake: given up after this.
    std::chrono::seconds setupLimit{10};
    uint16_t httpPort = 0; // named by the PAC script
    std::function<std::vector<RouteEntry>(long listId)> routeEntries;

    uint64_t bytesSent = 0;     // to the server, on the wire
    uint64_t bytesReceived = 0; // from the server, on the wire
    size_t openConnections = 0;
};

RelayContext MakeRelayContext(const HelperSettings& settings);
