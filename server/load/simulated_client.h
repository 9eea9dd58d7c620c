// One simulated client of the load tool: what kavo.exe does against the service from login to the end of
// a mode-5 (Shadowsocks) acceleration: log in, fetch the node list and the loads, open a session, send
// heartbeats, close it. Each request goes to the client's host over the worker's kept-alive connection,
// from the client's own loopback source address (so per-address limits see many clients, as they would).
#pragma once

#include "latency_summary.h"

#include <curl/curl.h>

#include <string>

namespace kavo::server::load {

struct ClientPlan
{
    std::string user;
    std::string passwordMd5;
    int heartbeats = 3;
};

class SimulatedClient
{
public:
    SimulatedClient();
    ~SimulatedClient();
    SimulatedClient(const SimulatedClient&) = delete;
    SimulatedClient& operator=(const SimulatedClient&) = delete;

    // Runs one client's whole visit against base ("http://127.0.0.2:1433") from sourceAddress; every
    // request lands in summary. A refused step ends the visit (the real client stops there too).
    void Visit(const std::string& base, const std::string& sourceAddress, const ClientPlan& plan,
               LatencySummary& summary);

private:
    // The answer's body when the request succeeded with HTTP 200 and a JSON object that is no refusal.
    bool Post(const std::string& base, const std::string& operation, const std::string& body, LatencySummary& summary,
              std::string& answer);

    CURL* curl_;
};

// "127.1.X.Y" for client number index: a distinct loopback source address per client.
std::string SourceAddressOf(int index);

} // namespace kavo::server::load
