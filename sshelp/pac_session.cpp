/*
 * Serves the PAC scripts over HTTP. StartPacSession creates a PacSession that collects the request
 * head. PacReply turns that head into a complete reply carrying PacScript's text for the requested
 * route list, and the session writes it and shuts the connection down. Each handler holds the
 * session through shared_from_this, so the session lives until its last pending operation ends.
 */
#include "pac_session.h"

#include <asio/write.hpp>

#include <array>
#include <charconv>
#include <memory>

namespace {

using asio::ip::tcp;

constexpr size_t kPacHeadMax = 8 * 1024;

std::string Reply(const std::string& status, const std::string& type, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The route-list id of "/pac/<id>.pac"; -1 for any other path.
long PacListId(std::string_view path)
{
    const std::string_view prefix = "/pac/", suffix = ".pac";
    // The id needs at least one character: "/pac/12.pac" gives 12, while "/pac/.pac",
    // "/pac/-1.pac" and "/pac/12.pac?x" give -1.
    if (path.size() <= prefix.size() + suffix.size() || path.substr(0, prefix.size()) != prefix ||
        path.substr(path.size() - suffix.size()) != suffix)
        return -1;
    const std::string_view digits = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    long id = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size() || id < 0) return -1;
    return id;
}

class PacSession : public std::enable_shared_from_this<PacSession>
{
public:
    PacSession(RelayContext& context, tcp::socket client) : context_(context), client_(std::move(client)) {}

    void Read()
    {
        client_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](asio::error_code error, size_t size) {
            // On a read error no handler remains, so the session is freed without a reply.
            if (error) return;
            self->head_.append(self->chunk_.data(), size);
            // Answers once the blank line arrives or 8 KiB are held. A head that reached the limit
            // without a blank line gets 400 from PacReply.
            if (self->head_.find("\r\n\r\n") != std::string::npos || self->head_.size() >= kPacHeadMax)
                return self->Answer();
            self->Read();
        });
    }

private:
    void Answer()
    {
        // The reply is kept as a member because async_write uses its buffer until the handler
        // runs.
        reply_ = PacReply(context_, head_);
        asio::async_write(client_, asio::buffer(reply_), [self = shared_from_this()](asio::error_code, size_t) {
            asio::error_code ignored;
            self->client_.shutdown(tcp::socket::shutdown_both, ignored);
        });
    }

    RelayContext& context_;
    tcp::socket client_;
    std::array<char, 2048> chunk_;
    std::string head_, reply_;
};

} // namespace

std::string PacReply(RelayContext& context, std::string_view head)
{
    const size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string_view::npos || head.find("\r\n\r\n") == std::string_view::npos)
        return Reply("400 Bad Request", "text/plain", "");
    const std::string_view line = head.substr(0, lineEnd);
    const size_t first = line.find(' '), last = line.rfind(' ');
    if (first == std::string_view::npos || first == last || line.substr(0, first) != "GET")
        return Reply("400 Bad Request", "text/plain", "");
    const long id = PacListId(line.substr(first + 1, last - first - 1));
    if (id < 0) return Reply("404 Not Found", "text/plain", "");
    // Without an entries source the list is empty, and the script then sends every host to the
    // proxy.
    const std::vector<RouteEntry> entries = context.routeEntries ? context.routeEntries(id) : std::vector<RouteEntry>{};
    return Reply("200 OK", "application/x-ns-proxy-autoconfig", PacScript(entries, context.httpPort));
}

void StartPacSession(RelayContext& context, asio::ip::tcp::socket client)
{
    std::make_shared<PacSession>(context, std::move(client))->Read();
}
