/*
 * Fakes the network interface for tests with an in-memory forwarding table, an adapter list, a
 * host map and per-interface counters, all guarded by one mutex so the code under test and the
 * test thread can use it at once. Routes live in a std::map under RouteKey, so ForwardTable and
 * Rows both return rows sorted by destination, mask, next hop and interface. CreateRoute and
 * DeleteRoute change the table and append a RouteChange carrying their result, failures included.
 * The constructor seeds a typical machine through the same setters a test can call again to change
 * it.
 */
#include "fake_net_api.h"

#include <utility>

#include "ipv4_text.h"

namespace fake_net {
// Text forms of the header's numeric constants, for the string-based adapter list and host lookup.
const char kServerText[] = "203.0.113.7";
const char kRasAddressText[] = "10.0.0.42";
const char kTapAddressText[] = "10.8.0.6";
} // namespace fake_net

namespace {

constexpr uint32_t kAlreadyExists = 5010; // ERROR_OBJECT_ALREADY_EXISTS
constexpr uint32_t kNotFound = 1168;      // ERROR_NOT_FOUND
constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

} // namespace

// Builds a row with only the primary metric meaningful; for example Row(kServer, kAllOnes,
// kGateway, ...) gets type 4 because the next hop differs from the destination.
ForwardRow FakeNetApi::Row(uint32_t destination, uint32_t mask, uint32_t nextHop, uint32_t interfaceIndex,
                           uint32_t metric1)
{
    ForwardRow row;
    row.destination = destination;
    row.mask = mask;
    row.nextHop = nextHop;
    row.interfaceIndex = interfaceIndex;
    row.type = nextHop == destination ? 3 : 4; // direct or indirect
    row.protocol = 2;                          // local
    row.metric1 = metric1;
    row.metric2 = row.metric3 = row.metric4 = row.metric5 = kAllOnes;
    return row;
}

// The system keys a route by destination, mask, next hop and interface.
FakeNetApi::RouteKey FakeNetApi::KeyOf(const ForwardRow& row)
{
    // std::tuple compares member by member, which is what gives the map its table order.
    return RouteKey(row.destination, row.mask, row.nextHop, row.interfaceIndex);
}

FakeNetApi::FakeNetApi()
{
    using namespace fake_net;
    // The three broadcast rows share destination and mask but differ in next hop and interface, so
    // each gets its own key and all three are kept.
    SetRows({
        Row(0, 0, kGateway, kEthernetIndex, 25),                      // default route
        Row(0x7F000000, 0xFF000000, 0x7F000001, 1, 306),              // loopback
        Row(0xC0A80100, 0xFFFFFF00, 0xC0A80114, kEthernetIndex, 281), // local network
        Row(kServer, kAllOnes, kGateway, kEthernetIndex, 26),         // host route to the server
        Row(0x0A000000, 0xFF000000, kRasAddress, kRasIndex, 264),     // RAS tunnel network
        Row(kAllOnes, kAllOnes, 0xC0A80114, kEthernetIndex, 281),     // Ethernet broadcast
        Row(kAllOnes, kAllOnes, kRasAddress, kRasIndex, 264),         // RAS tunnel broadcast
        Row(kAllOnes, kAllOnes, kTapAddress, kOpenVpnIndex, 266),     // OpenVPN broadcast
    });
    AdapterInfo ethernet{kEthernetIndex, "Intel(R) Ethernet Connection", {"192.168.1.20"}, "192.168.1.1"};
    AdapterInfo ras{kRasIndex, "WAN Miniport (PPTP)", {kRasAddressText}, ""};
    AdapterInfo tap{kOpenVpnIndex, "TAP-Windows Adapter V9", {"0.0.0.0", kTapAddressText}, "10.8.0.5"};
    SetAdapters({ethernet, ras, tap});
    // Both the name and the server's dotted text resolve to the server.
    SetHost("vpn.example.test", kServerText);
    SetHost(kServerText, kServerText);
}

std::vector<AdapterInfo> FakeNetApi::Adapters()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return adapters_;
}

std::optional<std::vector<ForwardRow>> FakeNetApi::ForwardTable()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // SetTableReadable(false) makes only this read fail; CreateRoute and DeleteRoute keep working.
    if (!tableReadable_) return std::nullopt;
    std::vector<ForwardRow> rows;
    rows.reserve(rows_.size());
    for (const auto& entry : rows_) rows.push_back(entry.second);
    return rows;
}

uint32_t FakeNetApi::CreateRoute(const ForwardRow& row)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // emplace never replaces: a second create with the same key but another metric keeps the old
    // row and answers kAlreadyExists.
    const bool added = rows_.emplace(KeyOf(row), row).second;
    const uint32_t result = added ? 0 : kAlreadyExists;
    // Failed attempts are recorded as well, with their error code.
    changes_.push_back({true, row, result});
    return result;
}

uint32_t FakeNetApi::DeleteRoute(const ForwardRow& row)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Matching is by key only, so a row differing just in metrics or type still deletes the stored
    // one.
    const uint32_t result = rows_.erase(KeyOf(row)) == 1 ? 0 : kNotFound;
    changes_.push_back({false, row, result});
    return result;
}

std::optional<InterfaceCounters> FakeNetApi::Counters(uint32_t interfaceIndex)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counters_.find(interfaceIndex);
    // An interface never configured reads as zeroed counters; only FailCounters stores the nullopt
    // returned on the next line.
    if (it == counters_.end()) return InterfaceCounters{};
    return it->second;
}

std::optional<std::string> FakeNetApi::LookUpHost(const std::string& host)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hosts_.find(host);
    if (it != hosts_.end()) return it->second;
    // Checked after hosts_, so SetHost can map a dotted address to something else.
    if (ParseIPv4(host)) return host; // a dotted address resolves to itself
    return std::nullopt;
}

void FakeNetApi::SetRows(const std::vector<ForwardRow>& rows)
{
    std::lock_guard<std::mutex> lock(mutex_);
    rows_.clear();
    // Replaces the table without adding entries to changes_; on duplicate keys the first row wins.
    for (const ForwardRow& row : rows) rows_.emplace(KeyOf(row), row);
}

std::vector<ForwardRow> FakeNetApi::Rows() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ForwardRow> rows;
    rows.reserve(rows_.size());
    for (const auto& entry : rows_) rows.push_back(entry.second);
    return rows;
}

void FakeNetApi::SetAdapters(std::vector<AdapterInfo> adapters)
{
    std::lock_guard<std::mutex> lock(mutex_);
    adapters_ = std::move(adapters);
}

void FakeNetApi::SetHost(const std::string& name, const std::string& address)
{
    std::lock_guard<std::mutex> lock(mutex_);
    hosts_[name] = address;
}

void FakeNetApi::SetCounters(uint32_t interfaceIndex, InterfaceCounters counters)
{
    std::lock_guard<std::mutex> lock(mutex_);
    counters_[interfaceIndex] = counters;
}

void FakeNetApi::FailCounters(uint32_t interfaceIndex)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Stores nullopt so Counters reports failure for this interface rather than zeroes.
    counters_[interfaceIndex] = std::nullopt;
}

void FakeNetApi::SetTableReadable(bool readable)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tableReadable_ = readable;
}

std::vector<RouteChange> FakeNetApi::Changes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return changes_;
}

void FakeNetApi::ClearChanges()
{
    std::lock_guard<std::mutex> lock(mutex_);
    changes_.clear();
}
