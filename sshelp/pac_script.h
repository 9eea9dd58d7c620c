// The proxy auto-configuration script of one route list: host names of its "domain" entries (and their
// subdomains) and addresses inside its ranges go through the helper's HTTP proxy, everything else
// directly. A list without entries sends everything through the proxy, as the client's HTTP-proxy form
// does for the other lists: the user asked for acceleration, and an empty or unknown list must not turn it
// silently off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RouteEntry
{
    enum class Kind { Domain, Range } kind;
    std::string domain; // Kind::Domain
    uint32_t first = 0; // Kind::Range: first and last address, host order
    uint32_t last = 0;
};

std::string PacScript(const std::vector<RouteEntry>& entries, uint16_t httpPort);
