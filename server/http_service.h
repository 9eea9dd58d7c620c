// The HTTP side of the service: one listening socket per address, all sharing the store, the fault table
// and the request log, so that tests can run several "hosts" (127.0.0.2 ... 127.0.0.6) on one port in one
// process and give each its own faults.
//
// Routes:
//   POST      /client.php?p=apipc&t=<operation>        the API (api_operations.h)
//   GET/HEAD/POST /client.php?p=apipc&t=updateini|otherini   update descriptions (update_files.h)
//   GET/POST  /client.php?p=user|index&...             user pages (web_pages.h)
//   GET       /, /tg.php                               site pages and promotion links
//   GET/HEAD  /packages/<file>                         update packages
//   GET       /healthz                                 200 "ok" while the database answers, else 503
//   GET/POST  /admin/faults                            read or replace the fault rules (serve --admin only)
#pragma once

#include "connection_gate.h"
#include "fault_injection.h"
#include "gated_http_server.h"
#include "http_routes.h"
#include "login_throttle.h"
#include "request_log.h"
#include "serve_settings.h"
#include "store.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kavo::server {

struct ListenAddress
{
    std::string host;
    int port = 0;
};

// "127.0.0.2:8080" or "127.0.0.2" (port 0). False when the text is not of that form.
bool ParseListenAddress(const std::string& text, ListenAddress& address);

class HttpService
{
public:
    HttpService(Store& store, FaultTable& faults, RequestLog& log, const ServeSettings& settings, AdminAccess admin);
    ~HttpService();

    // Binds every address. Port 0 on the first address picks a free port; port 0 on a later address means
    // the port the first one got, so "127.0.0.2:0 127.0.0.3:0" gives two hosts on one port.
    bool Bind(const std::vector<ListenAddress>& addresses, std::string& error);
    const std::vector<ListenAddress>& Bound() const { return bound_; }

    void Start(); // serves on background threads; returns once every address accepts requests
    void Stop();  // stops and joins them

private:
    std::unique_ptr<GatedHttpServer> MakeServer();

    ConnectionLimits limits_;
    ConnectionGate gate_; // one count per client address over all listening addresses
    LoginThrottle loginThrottle_;
    CatalogueAnswers catalogueAnswers_;
    std::unique_ptr<RouteContext> routes_; // shared by every address
    std::vector<std::unique_ptr<httplib::Server>> servers_;
    std::vector<ListenAddress> bound_;
    std::vector<std::thread> threads_;
};

} // namespace kavo::server
