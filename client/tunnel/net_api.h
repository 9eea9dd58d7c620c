// The IP Helper and socket functions the tunnel uses, as one narrow table. Production binds the system's
// functions (net_api_win32.h); tests bind an in-memory routing table that records every change.
// Addresses are IPv4 in host byte order (192.168.0.1 is 0xC0A80001); the binding converts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One row of the IPv4 forwarding table, field for field as the system keeps it.
struct ForwardRow
{
    uint32_t destination = 0;
    uint32_t mask = 0;
    uint32_t policy = 0;
    uint32_t nextHop = 0;
    uint32_t interfaceIndex = 0;
    uint32_t type = 0;
    uint32_t protocol = 0;
    uint32_t age = 0;
    uint32_t nextHopAS = 0;
    uint32_t metric1 = 0;
    uint32_t metric2 = 0;
    uint32_t metric3 = 0;
    uint32_t metric4 = 0;
    uint32_t metric5 = 0;
};

inline bool operator==(const ForwardRow& a, const ForwardRow& b)
{
    return a.destination == b.destination && a.mask == b.mask && a.policy == b.policy && a.nextHop == b.nextHop &&
           a.interfaceIndex == b.interfaceIndex && a.type == b.type && a.protocol == b.protocol && a.age == b.age &&
           a.nextHopAS == b.nextHopAS && a.metric1 == b.metric1 && a.metric2 == b.metric2 && a.metric3 == b.metric3 &&
           a.metric4 == b.metric4 && a.metric5 == b.metric5;
}

struct AdapterInfo
{
    uint32_t index = 0;
    std::string description;
    std::vector<std::string> ipAddresses; // dotted text, as the system lists them
    std::string dhcpServer;               // dotted text; empty when none
};

struct InterfaceCounters
{
    uint32_t octetsReceived = 0;
    uint32_t octetsSent = 0;
};

class INetApi
{
public:
    virtual ~INetApi() = default;

    // Every adapter with its addresses; empty when the system cannot list them.
    virtual std::vector<AdapterInfo> Adapters() = 0;
    // The forwarding table sorted as the system sorts it; nothing when it cannot be read.
    virtual std::optional<std::vector<ForwardRow>> ForwardTable() = 0;
    // Both answer the system's error code, 0 on success.
    virtual uint32_t CreateRoute(const ForwardRow& row) = 0;
    virtual uint32_t DeleteRoute(const ForwardRow& row) = 0;
    virtual std::optional<InterfaceCounters> Counters(uint32_t interfaceIndex) = 0;
    // The first IPv4 address of a host name as dotted text; nothing when the name does not resolve.
    virtual std::optional<std::string> LookUpHost(const std::string& host) = 0;
};
