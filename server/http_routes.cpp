/*
 * Registers every route on the library's server and installs four hooks. A pre-routing hook stamps
 * the start time and the logger writes one line per request. The error handler gives the library's
 * bare 413 a JSON refusal, and the exception handler turns a throw into a 500 JSON refusal.
 * Requests to /client.php with p=apipc go to the API: a configured fault is tried first, then the
 * operation handler runs, and cacheable catalogue answers come from CatalogueAnswers, gzipped when
 * the client accepts it. Other client.php requests become pages. OperationOf gives the single name
 * that both fault lookup and the log use.
 */
#include "http_routes.h"

#include "api_operations.h"
#include "connection_closer.h"
#include "json_answer.h"
#include "update_files.h"
#include "web_pages.h"

#include <openssl/crypto.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace kavo::server {
namespace {

using httplib::Request;
using httplib::Response;
using Clock = std::chrono::steady_clock;

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kHtmlType = "text/html; charset=utf-8";
// Handed to set_payload_max_length, so the library refuses larger bodies before any handler runs.
constexpr size_t kMaxBodyBytes = 1 << 20; // no request of the client comes near this
// The client's largest form, a login, is a few hundred bytes; the library holds urlencoded forms to the same.
constexpr size_t kMaxFormBytes = 8 << 10;

// Set when a request starts on this thread, read when its log line is written.
thread_local Clock::time_point requestStart;

// Reads the raw target rather than the library's decoded parameters, so query values follow
// FormFields' unencoded rules.
FormFields QueryFields(const Request& request) { return FormFields::Parse(QueryOf(request.target)); }

// The operation a request is logged and faulted under.
std::string OperationOf(const Request& request)
{
    if (request.path == "/client.php") {
        const FormFields query = QueryFields(request);
        // "p=apipc&t=vpnlist" gives "vpnlist", "p=user&t=login" gives "user/login", and "p=index"
        // alone gives "index/".
        return query.GetOr("p") == "apipc" ? query.GetOr("t") : query.GetOr("p") + "/" + query.GetOr("t");
    }
    // rfind at position 0 is a prefix test; every package file is logged and faulted as the one
    // operation "package".
    if (request.path.rfind("/packages/", 0) == 0) return "package";
    return request.path;
}

// True when the fault has answered (or dropped) the request and the handler must not.
bool ApplyFault(RouteContext& context, const Request& request, Response& response, const std::string& operation)
{
    // Looked up by the listening address, so each bound host can carry its own faults.
    const std::optional<FaultRule> fault = context.faults.Find(request.local_addr, operation);
    if (!fault) return false;
    switch (fault->mode) {
    case FaultMode::None:
        return false;
    case FaultMode::Delay:
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        return false;
    case FaultMode::Close:
        // Shuts the TCP connection down directly. Status 444 only labels the request in the log.
        ShutDownConnection(request.local_addr, request.local_port, request.remote_addr, request.remote_port);
        response.status = 444; // shows in the log; the client gets nothing
        return true;
    case FaultMode::Garbage:
        // Deliberately not valid JSON: an HTML prefix followed by an unfinished object.
        response.set_content("<html>Service Unavailable {\"Ok_Code\":", "text/html");
        return true;
    case FaultMode::Http500:
        response.status = 500;
        response.set_content("Internal Server Error\n", "text/plain");
        return true;
    case FaultMode::Empty:
        response.set_content("{}", kJsonType);
        return true;
    case FaultMode::Refuse:
        response.set_content(ToJsonText(RefusalEnvelope(Refusal::Injected)), kJsonType);
        return true;
    }
    // Reached only for a value outside the listed modes.
    return false;
}

void SendPage(Response& response, const PageAnswer& page)
{
    if (!page.redirect.empty()) {
        // A redirect wins over status and html.
        response.set_redirect(page.redirect, 302);
        return;
    }
    response.status = page.status;
    response.set_content(page.html, kHtmlType);
}

std::string RequestHost(const Request& request)
{
    const std::string host = request.get_header_value("Host");
    return host.empty() ? request.local_addr + ":" + std::to_string(request.local_port) : host;
}

void AnswerUpdateDescription(RouteContext& context, const Request& request, Response& response, UpdateKind kind)
{
    response.set_content(
        UpdateDescription(context.store.LoadSettings(), kind, RequestHost(request), context.packageDir),
        "text/plain; charset=utf-8");
}

bool AcceptsGzip(const Request& request)
{
    // Enough for what clients send ("gzip, deflate", "gzip;q=1.0"); a client that refuses gzip with q=0
    // does not send it at all in practice.
    return request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

void SendCachedJson(const Request& request, Response& response, const CachedAnswer& answer)
{
    // Vary is set on both branches, so a cache keeps the plain and the gzipped answers apart.
    response.set_header("Vary", "Accept-Encoding");
    if (!AcceptsGzip(request)) {
        response.set_content(answer.text, kJsonType);
        return;
    }
    response.set_header("Content-Encoding", "gzip");
    response.set_content(answer.gzipped, kJsonType);
}

void AnswerApi(RouteContext& context, const Request& request, Response& response, const std::string& operation)
{
    // Update descriptions are answered before the operation lookup and the method check, so GET
    // and HEAD work for them.
    if (operation == "updateini" || operation == "otherini") {
        AnswerUpdateDescription(context, request, response,
                                operation == "updateini" ? UpdateKind::Program : UpdateKind::Data);
        return;
    }
    const ApiOperation handler = FindApiOperation(operation);
    if (!handler) {
        response.status = 404;
        response.set_content(ToJsonText(RefusalEnvelope(Refusal::UnknownOperation)), kJsonType);
        return;
    }
    // The method is checked after the lookup, so an unknown operation gives 404 whatever the
    // method.
    if (request.method != "POST") {
        response.status = 405;
        response.set_content(ToJsonText(RefusalEnvelope(Refusal::UnknownOperation)), kJsonType);
        return;
    }
    ApiContext api{context.store, RequestHost(request), request.remote_addr, &context.loginThrottle};
    const FormFields fields = FormFields::Parse(request.body);
    // Only operations that CatalogueAnswerKey gives a key for are cached. The cache is addressed
    // by catalogue version and key, and the lambda supplies the answer text for it.
    if (const std::optional<std::string> key = CatalogueAnswerKey(operation, fields)) {
        const auto answer = context.catalogueAnswers.Get(context.store.CatalogueVersion(), *key,
                                                         [&] { return ToJsonText(handler(api, fields)); });
        SendCachedJson(request, response, *answer);
        return;
    }
    response.set_content(ToJsonText(handler(api, fields)), kJsonType);
}

void HandleClientPhp(RouteContext& context, const Request& request, Response& response)
{
    // Checked before faults and routing. The library itself already refuses urlencoded forms over
    // 8 KiB; this covers other content types below kMaxBodyBytes.
    if (request.body.size() > kMaxFormBytes) {
        response.status = 413;
        response.set_content(ToJsonText(RefusalEnvelope(Refusal::RequestTooLarge)), kJsonType);
        return;
    }
    const FormFields query = QueryFields(request);
    const std::string operation = OperationOf(request);
    // Faults apply to API requests only; pages are never faulted.
    if (query.GetOr("p") == "apipc") {
        if (!ApplyFault(context, request, response, operation)) AnswerApi(context, request, response, operation);
        return;
    }
    const bool isPost = request.method == "POST";
    // The body is parsed only for POST; a GET passes empty fields.
    SendPage(response,
             ClientPage(context.store, query, isPost ? FormFields::Parse(request.body) : FormFields(), isPost));
}

bool SameText(const std::string& a, const std::string& b)
{
    // CRYPTO_memcmp takes the same time wherever the bytes differ. Only a length mismatch returns
    // early.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The request's own "http://Host", which is the only origin an admin request may name.
bool FromNoOtherOrigin(const Request& request)
{
    return !request.has_header("Origin") || request.get_header_value("Origin") == "http://" + RequestHost(request);
}

bool AdminAllowed(const AdminAccess& admin, const Request& request)
{
    // An empty token refuses every request, so admin routes enabled without a token stay closed.
    if (admin.token.empty() || !SameText(request.get_header_value("Authorization"), "Bearer " + admin.token))
        return false;
    if (!FromNoOtherOrigin(request)) return false;
    // A POST must send a Content-Type starting with "text/plain"; a GET may send any.
    return request.method != "POST" || request.get_header_value("Content-Type").rfind("text/plain", 0) == 0;
}

void HandleAdminFaults(RouteContext& context, const Request& request, Response& response)
{
    if (!AdminAllowed(context.admin, request)) {
        response.status = 403;
        return;
    }
    std::string error;
    // A GET only describes the rules. A POST replaces the whole table and then describes the new
    // rules. A rejected replacement answers 400 with the error text.
    if (request.method == "POST" && !context.faults.Replace(request.body, error)) {
        response.status = 400;
        response.set_content(error + "\n", "text/plain; charset=utf-8");
        return;
    }
    response.set_content(context.faults.Describe(), "text/plain; charset=utf-8");
}

// For load balancers and service monitors: 200 while the database answers, 503 while it does not.
void HandleHealth(RouteContext& context, Response& response)
{
    try {
        // The result is ignored; only whether the database call throws matters.
        context.store.CatalogueVersion();
        response.set_content("ok\n", "text/plain; charset=utf-8");
    } catch (const std::exception& e) {
        response.status = 503;
        response.set_content("database unavailable\n", "text/plain; charset=utf-8");
    }
}

void LogRequest(RouteContext& context, const Request& request, const Response& response)
{
    // requestStart was set by the pre-routing hook on this same thread. The span includes handler
    // time and any injected delay.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - requestStart).count();
    context.log.Write({request.local_addr + ":" + std::to_string(request.local_port), request.remote_addr,
                       request.method, OperationOf(request), request.body, response.status, micros});
}

} // namespace

void RegisterRoutes(httplib::Server& server, RouteContext& context)
{
    auto clientPhp = [&context](const Request& request, Response& response) {
        HandleClientPhp(context, request, response);
    };
    // One handler serves both methods; it tells them apart itself.
    server.Get("/client.php", clientPhp);
    server.Post("/client.php", clientPhp);
    server.Get("/",
               [](const Request& request, Response& response) { SendPage(response, SitePage(QueryFields(request))); });
    server.Get("/tg.php", [](const Request& request, Response& response) {
        SendPage(response, PromotionLink(QueryFields(request)));
    });
    // Capture group 1 is the file name, which contains no slash.
    server.Get("/packages/([^/]+)", [&context](const Request& request, Response& response) {
        if (!ApplyFault(context, request, response, "package"))
            ServePackage(request, response, request.matches[1], context.packageDir);
    });
    server.Get("/healthz", [&context](const Request&, Response& response) { HandleHealth(context, response); });
    // Without admin the routes are never registered, so the library answers 404.
    if (context.admin.enabled) {
        auto adminFaults = [&context](const Request& request, Response& response) {
            HandleAdminFaults(context, request, response);
        };
        server.Get("/admin/faults", adminFaults);
        server.Post("/admin/faults", adminFaults);
    }

    server.set_payload_max_length(kMaxBodyBytes);
    server.set_pre_routing_handler([](const Request&, Response&) {
        requestStart = Clock::now();
        // Unhandled lets normal routing continue after the stamp.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The library refuses a urlencoded form over 8 KiB itself, before any handler, with an empty body.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const Request&, Response& response) {
        // Only the library's own empty 413 is rewritten. A 413 from HandleClientPhp already has a
        // body, and other errors pass through unchanged.
        if (response.status != 413 || !response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        response.set_content(ToJsonText(RefusalEnvelope(Refusal::RequestTooLarge)), kJsonType);
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_logger(
        [&context](const Request& request, const Response& response) { LogRequest(context, request, response); });
    // The error is logged to stderr with the path, and the client gets a 500 with the Internal
    // refusal.
    server.set_exception_handler([](const Request& request, Response& response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::cerr << "error in " << request.path << ": " << e.what() << "\n";
        } catch (...) {
            std::cerr << "error in " << request.path << "\n";
        }
        response.status = 500;
        response.set_content(ToJsonText(RefusalEnvelope(Refusal::Internal)), kJsonType);
    });
}

} // namespace kavo::server
