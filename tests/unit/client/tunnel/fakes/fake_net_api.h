// An in-memory forwarding table and adapter list standing in for IP Helper and the resolver. It starts
// from a realistic machine (a default route, the VPN server's host route, a tunnel with its broadcast
// row), refuses duplicate and unknown rows as the system does, and records every add and delete.
#pragma once

#include <map>
#include <mutex>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "net_api.h"

// The realistic machine: Ethernet 192.168.1.20 (index 11, gateway 192.168.1.1), the VPN server
// 203.0.113.7 reached by a host route, a RAS tunnel 10.0.0.42 (index 30) and an OpenVPN adapter
// 10.8.0.6 (index 25, DHCP server 10.8.0.5), each with its broadcast row.
namespace fake_net {
constexpr uint32_t kEthernetIndex = 11;
constexpr uint32_t kOpenVpnIndex = 25;
constexpr uint32_t kRasIndex = 30;
constexpr uint32_t kGateway = 0xC0A80101;    // 192.168.1.1
constexpr uint32_t kServer = 0xCB007107;     // 203.0.113.7
constexpr uint32_t kRasAddress = 0x0A00002A; // 10.0.0.42
constexpr uint32_t kTapAddress = 0x0A080006; // 10.8.0.6
constexpr uint32_t kTapDhcp = 0x0A080005;    // 10.8.0.5
extern const char kServerText[];
extern const char kRasAddressText[];
extern const char kTapAddressText[];
} // namespace fake_net

struct RouteChange
{
    bool added = false; // false: deleted
    ForwardRow row;
    uint32_t result = 0;
};

class FakeNetApi : public INetApi
{
public:
    FakeNetApi(); // the realistic machine

    std::vector<AdapterInfo> Adapters() override;
    std::optional<std::vector<ForwardRow>> ForwardTable() override;
    uint32_t CreateRoute(const ForwardRow& row) override;
    uint32_t DeleteRoute(const ForwardRow& row) override;
    std::optional<InterfaceCounters> Counters(uint32_t interfaceIndex) override;
    std::optional<std::string> LookUpHost(const std::string& host) override;

    // Set-up and inspection, safe from any thread.
    void SetRows(const std::vector<ForwardRow>& rows);
    std::vector<ForwardRow> Rows() const;
    void SetAdapters(std::vector<AdapterInfo> adapters);
    void SetHost(const std::string& name, const std::string& address);
    void SetCounters(uint32_t interfaceIndex, InterfaceCounters counters);
    void FailCounters(uint32_t interfaceIndex);
    void SetTableReadable(bool readable);
    std::vector<RouteChange> Changes() const;
    void ClearChanges();

    static ForwardRow Row(uint32_t destination, uint32_t mask, uint32_t nextHop, uint32_t interfaceIndex,
                          uint32_t metric1);

private:
    // Keyed as the system identifies a route; the key order is the table order. A map keeps the fake's
    // own cost small next to the code under test when many thousands of routes come and go.
    using RouteKey = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;
    static RouteKey KeyOf(const ForwardRow& row);

    mutable std::mutex mutex_;
    std::map<RouteKey, ForwardRow> rows_;
    std::vector<AdapterInfo> adapters_;
    std::map<std::string, std::string> hosts_;
    std::map<uint32_t, std::optional<InterfaceCounters>> counters_;
    bool tableReadable_ = true;
    std::vector<RouteChange> changes_;
};
