#include "http_service.h"

#include "gated_http_server.h"
#include "http_routes.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace kavo::server {
namespace {

constexpr int kListenBacklog = 1024;

} // namespace
bool ParseListenAddress(const std::string& text, ListenAddress& address)
{
    const size_t colon = text.rfind(':');
    address.host = text.substr(0, colon);
    address.port = 0;
    if (colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
        address.port = std::stoi(port);
        if (address.port > 65535) return false;
    }
    return !address.host.empty();
}

HttpService::HttpService(Store& store, FaultTable& faults, RequestLog& log, const ServeSettings& settings,
                         AdminAccess admin)
    : limits_(settings.connections), gate_(settings.connections.connectionsPerAddress), loginThrottle_(settings.logins),
      routes_(std::make_unique<RouteContext>(
          RouteContext{store, faults, log, settings.packages, std::move(admin), loginThrottle_, catalogueAnswers_}))
{}

HttpService::~HttpService() { Stop(); }

std::unique_ptr<GatedHttpServer> HttpService::MakeServer()
{
    auto server = std::make_unique<GatedHttpServer>(gate_, limits_);
    // More threads than one address may hold connections, so that others are still served.
    server->new_task_queue = [threads = limits_.threads] { return new httplib::ThreadPool(threads); };
    // GatedHttpServer enforces these; the library only announces them in its Keep-Alive header.
    server->set_keep_alive_max_count(limits_.keepAliveRequests);
    server->set_keep_alive_timeout(limits_.keepAliveTimeoutSeconds);
    // An answer goes out as headers and body in two writes; without this the body waits for the
    // client's delayed acknowledgement (about 40 ms on every keep-alive request).
    server->set_tcp_nodelay(true);
    RegisterRoutes(*server, *routes_);
    return server;
}

bool HttpService::Bind(const std::vector<ListenAddress>& addresses, std::string& error)
{
    int sharedPort = 0;
    for (const ListenAddress& wanted : addresses) {
        auto server = MakeServer();
        ListenAddress address = wanted;
        if (address.port == 0 && sharedPort != 0) address.port = sharedPort;
        if (address.port == 0) {
            address.port = server->bind_to_any_port(address.host);
            if (address.port < 0) address.port = 0;
        } else if (!server->bind_to_port(address.host, address.port)) {
            address.port = 0;
        }
        if (address.port == 0) {
            error = "cannot listen on " + wanted.host + ":" + std::to_string(wanted.port);
            return false;
        }
        server->WidenBacklog(kListenBacklog);
        if (sharedPort == 0) sharedPort = address.port;
        bound_.push_back(address);
        servers_.push_back(std::move(server));
    }
    return true;
}

void HttpService::Start()
{
    // Wait until every server runs: a stop that came before would be missed and leave its thread in accept.
    for (auto& server : servers_) {
        auto ended = std::make_shared<std::atomic<bool>>(false);
        threads_.emplace_back([s = server.get(), ended] {
            s->listen_after_bind();
            *ended = true;
        });
        while (!server->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void HttpService::Stop()
{
    for (auto& server : servers_) server->stop();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

} // namespace kavo::server
