#include "route_manager.h"

#include <utility>

#include "dial_types.h"
#include "ipv4_text.h"
#include "resolve_host.h"
#include "tunnel_texts.h"

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;
constexpr uint32_t kStaticRouteProtocol = 3; // added by management (MIB_IPPROTO_NETMGMT)
// Tunnel-side routes get metric 1 unless the template already carries an explicit high metric.
constexpr uint32_t kKeptTunnelMetric = 265;

template <typename Match>
std::optional<ForwardRow> FindFirstRow(INetApi& net, Match match)
{
    auto table = net.ForwardTable();
    if (!table) return std::nullopt;
    for (const ForwardRow& row : *table) {
        if (match(row)) return row;
    }
    return std::nullopt;
}

} // namespace

TunnelInterface FindTunnelInterface(INetApi& net, const std::string& localAddress)
{
    for (const AdapterInfo& adapter : net.Adapters()) {
        for (const std::string& address : adapter.ipAddresses) {
            if (address == localAddress) {
                return TunnelInterface{adapter.index, ParseIPv4(adapter.dhcpServer).value_or(0)};
            }
        }
    }
    return TunnelInterface{};
}

bool HasVirtualAdapter(INetApi& net)
{
    for (const AdapterInfo& adapter : net.Adapters()) {
        if (adapter.description.find("TAP-Win") != std::string::npos) return true;
    }
    return false;
}

std::optional<ForwardRow> FindRowByDestination(INetApi& net, uint32_t destination, uint32_t mask)
{
    return FindFirstRow(net, [&](const ForwardRow& row) { return row.destination == destination && row.mask == mask; });
}

std::optional<ForwardRow> FindTunnelBroadcastRow(INetApi& net, uint32_t localAddress, uint32_t interfaceIndex)
{
    return FindFirstRow(net, [&](const ForwardRow& row) {
        return row.destination == kAllOnes && row.mask == kAllOnes && row.nextHop == localAddress &&
               row.interfaceIndex == interfaceIndex;
    });
}

CRouteManager::CRouteManager(INetApi& net, RouteSource routes, LogSink log, std::wstring journalPath)
    : net_(net), routes_(std::move(routes)), log_(std::move(log)), journal_(std::move(journalPath))
{}

uint32_t CRouteManager::TunnelInterfaceIndex() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tunnelIndex_;
}

void CRouteManager::ChooseTemplates(const RouteRequest& request, uint32_t localAddress, const TunnelInterface& tunnel)
{
    tunnelSide_ = FindTunnelBroadcastRow(net_, localAddress, tunnel.index);
    if (request.mode == MODE_OPENVPN) {
        // OpenVPN's adapter answers for the tunnel through its DHCP server address.
        defaultSide_ = FindRowByDestination(net_, 0, 0);
        if (tunnelSide_) tunnelSide_->nextHop = tunnel.dhcpServer;
    } else {
        // The host route to the VPN server is the path that existed before the tunnel.
        auto server = ParseIPv4(request.serverAddress);
        defaultSide_ = server ? FindRowByDestination(net_, *server, kAllOnes) : std::nullopt;
    }
}

std::optional<ForwardRow> CRouteManager::BuildRoute(const _routelist& entry, bool global) const
{
    std::string addressText = entry.routeip;
    std::string maskText = entry.mask;
    if (maskText.find("domain") != std::string::npos) {
        auto resolved = net_.LookUpHost(addressText);
        if (!resolved) {
            if (log_) log_(tunnel_texts::DomainNotResolved(addressText));
            return std::nullopt;
        }
        addressText = *resolved;
        maskText = "255.255.255.255";
    }
    auto address = ParseIPv4(addressText);
    auto mask = ParseIPv4(maskText);
    if (!address || !mask || !IsContiguousMask(*mask)) {
        if (log_) log_(tunnel_texts::RouteEntryRejected(addressText, maskText));
        return std::nullopt;
    }
    ForwardRow row = global ? *defaultSide_ : *tunnelSide_;
    // The system refuses a destination with bits outside its mask; the network part is what is meant.
    row.destination = *address & *mask;
    row.mask = *mask;
    if (!global && row.metric1 < kKeptTunnelMetric) row.metric1 = 1;
    row.protocol = kStaticRouteProtocol;
    return row;
}

void CRouteManager::InstallRoutes(const RouteRequest& request)
{
    if (request.mode > MODE_IKEV2 || request.localAddress.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const TunnelInterface tunnel = FindTunnelInterface(net_, request.localAddress);
    tunnelIndex_ = tunnel.index;
    // A local address that is not dotted text matches no broadcast row, so nothing is installed.
    const uint32_t localAddress = ParseIPv4(request.localAddress).value_or(0);
    ChooseTemplates(request, localAddress, tunnel);
    // Rows still listed from an earlier install stay listed, so RemoveRoutes deletes them too.
    if (!defaultSide_ || !tunnelSide_) return;
    if (!routes_) return;
    for (const _routelist& entry : routes_(request.routeListId)) {
        auto row = BuildRoute(entry, request.global);
        // Only rows the system accepted are remembered: a range that already existed before the tunnel
        // is not ours to delete afterwards.
        if (!row) continue;
        journal_.Intended(*row);
        if (net_.CreateRoute(*row) != 0) continue;
        journal_.Accepted(*row);
        installed_.push_back(*row);
    }
}

void CRouteManager::RemoveRoutes(int32_t mode)
{
    if (mode > MODE_IKEV2) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const ForwardRow& row : installed_) {
        net_.DeleteRoute(row);
        journal_.Removed(row);
    }
    installed_.clear();
    journal_.Clear();
    defaultSide_.reset();
    tunnelSide_.reset();
}
