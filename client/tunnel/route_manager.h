// CRouteManager: the routes of one connection. Once a tunnel of the dialed modes is up it copies a
// fitting row of the forwarding table as a template, puts each range of the chosen route set into it and
// adds it; when the connection ends it deletes exactly those rows with the same template, so the next hop
// and interface match. Global mode sends the listed ranges around the tunnel through the row that reached
// the server before the tunnel; smart mode sends them into the tunnel.
//
// Each row goes through the route journal (written before it is added, cleared once all are out), so a
// run that dies while connected leaves the next start a list of exactly the rows to take out.
//
// Install and remove are called from the manager's worker, monitor and user-interface threads; a lock
// keeps one connection's template and list consistent.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_records.h"
#include "log_sink.h"
#include "net_api.h"
#include "route_journal.h"

// The ranges of a route set, as the catalogue returns them for its id.
using RouteSource = std::function<std::vector<_routelist>(int routeListId)>;

struct TunnelInterface
{
    uint32_t index = 0;      // 0 when no adapter holds the address
    uint32_t dhcpServer = 0; // host byte order; 0 when unknown
};

// What InstallRoutes needs to know about the connection.
struct RouteRequest
{
    int32_t mode = 0;
    bool global = false;
    std::string localAddress;  // the tunnel's own address, dotted
    std::string serverAddress; // the node host resolved to dotted text
    int32_t routeListId = 0;
};

// The adapter whose address list holds `localAddress`.
TunnelInterface FindTunnelInterface(INetApi& net, const std::string& localAddress);
// True when an adapter's description contains "TAP-Win" (the OpenVPN virtual adapter is installed).
bool HasVirtualAdapter(INetApi& net);
// The first row, in table order, with this destination and mask.
std::optional<ForwardRow> FindRowByDestination(INetApi& net, uint32_t destination, uint32_t mask);
// The tunnel's broadcast row: 255.255.255.255/32 via the tunnel address on the tunnel interface.
std::optional<ForwardRow> FindTunnelBroadcastRow(INetApi& net, uint32_t localAddress, uint32_t interfaceIndex);

class CRouteManager
{
public:
    // journalPath: the route journal's file; empty keeps none.
    CRouteManager(INetApi& net, RouteSource routes, LogSink log, std::wstring journalPath = {});

    void InstallRoutes(const RouteRequest& request);
    // Deletes what InstallRoutes added and frees the templates; for mode 5 nothing happens.
    void RemoveRoutes(int32_t mode);

    uint32_t TunnelInterfaceIndex() const;

private:
    void ChooseTemplates(const RouteRequest& request, uint32_t localAddress, const TunnelInterface& tunnel);
    // Turns a catalogue entry into the row to add; nothing (and a log line) for a bad entry.
    std::optional<ForwardRow> BuildRoute(const _routelist& entry, bool global) const;

    INetApi& net_;
    RouteSource routes_;
    LogSink log_;

    mutable std::mutex mutex_;
    uint32_t tunnelIndex_ = 0;
    std::optional<ForwardRow> defaultSide_;
    std::optional<ForwardRow> tunnelSide_;
    std::vector<ForwardRow> installed_; // rows the system accepted, in installation order
    RouteJournal journal_;
};
