/*
 * Serves each accepted connection itself while the library still parses and routes the requests.
 * BufferedSocketStream adapts the socket to the library's stream interface, with a 4 KiB read
 * buffer and poll-based time-outs. process_and_close_socket first takes a place in the gate for
 * the client address, then runs a bounded keep-alive loop. Between requests it waits in short
 * polls, so a stop is noticed within about 100 ms. It always shuts down and closes the socket
 * itself. Stopping is read from the listening socket: once it is INVALID_SOCKET, the service
 * counts as stopping.
 */
#include "gated_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace kavo::server {
namespace {

using Clock = std::chrono::steady_clock;

// Only IPv4 and IPv6 are formatted; for any other family `ip` becomes empty (the zeroed buffer)
// and `port` keeps its previous value.
void AddressOf(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// True only when poll reports the socket ready within the time. A time-out (0) or an error gives
// false. An EINTR retries with the full time again.
bool WaitFor(int sock, short events, int milliseconds)
{
    pollfd entry{sock, events, 0};
    int result;
    do {
        result = poll(&entry, 1, milliseconds);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

// One connection's socket as the library's stream, with a read buffer: the library reads request lines
// one byte at a time.
class BufferedSocketStream : public httplib::Stream
{
public:
    BufferedSocketStream(int sock, int readTimeoutMs, int writeTimeoutMs)
        : sock_(sock), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs)
    {}

    // Bytes already taken into the buffer are no longer visible to poll, so they must count as
    // readable on their own.
    bool is_readable() const override { return Buffered() > 0 || WaitFor(sock_, POLLIN, readTimeoutMs_); }
    bool is_writable() const override { return WaitFor(sock_, POLLOUT, writeTimeoutMs_); }

    // Refills only when the buffer is empty and hands out at most what is buffered, so reads may
    // be short. Example: 10 bytes buffered and a 1-byte read returns 1 and leaves begin_ at 1. It
    // returns -1 on time-out, 0 when the peer closed and a negative value on a recv error.
    ssize_t read(char* ptr, size_t size) override
    {
        if (Buffered() == 0) {
            if (!WaitFor(sock_, POLLIN, readTimeoutMs_)) return -1;
            ssize_t got;
            do {
                got = recv(sock_, buffer_, sizeof buffer_, 0);
            } while (got < 0 && errno == EINTR);
            if (got <= 0) return got;
            begin_ = 0;
            end_ = static_cast<size_t>(got);
        }
        const size_t count = std::min(size, Buffered());
        std::copy(buffer_ + begin_, buffer_ + begin_ + count, ptr);
        begin_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable()) return -1;
        ssize_t sent;
        do {
            // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
            // SIGPIPE in the process.
            sent = send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &size) == 0) AddressOf(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &size) == 0) AddressOf(address, ip, port);
    }

    socket_t socket() const override { return sock_; }

    // True when a next request begins within the idle time-out; false on timeout, close or stop.
    template <typename StopCheck>
    bool WaitForNextRequest(int idleMs, StopCheck stopping)
    {
        // Leftover buffered bytes mean a pipelined next request has already arrived.
        if (Buffered() > 0) return true;
        const auto deadline = Clock::now() + std::chrono::milliseconds(idleMs);
        // Short waits, so that a stopping service does not wait out every idle connection.
        while (!stopping()) {
            // Polls in 100 ms slices until the deadline. With idleMs 5000 that is up to about 50
            // polls, each followed by a stop check.
            if (WaitFor(sock_, POLLIN, 100)) return true;
            if (Clock::now() >= deadline) return false;
        }
        return false;
    }

private:
    size_t Buffered() const { return end_ - begin_; }

    int sock_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};

} // namespace

GatedHttpServer::GatedHttpServer(ConnectionGate& gate, const ConnectionLimits& limits) : gate_(gate), limits_(limits) {}

void GatedHttpServer::WidenBacklog(int backlog)
{
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, backlog);
}

bool GatedHttpServer::Stopping() const { return svr_sock_ == INVALID_SOCKET; }

bool GatedHttpServer::process_and_close_socket(socket_t sock)
{
    BufferedSocketStream stream(sock, limits_.readTimeoutSeconds * 1000, limits_.readTimeoutSeconds * 1000);
    std::string address;
    int port = 0;
    stream.get_remote_ip_and_port(address, port);
    bool served = false;
    // A refused connection gets no answer at all. Leave is called only after a successful Enter,
    // which keeps the per-address count balanced.
    if (gate_.Enter(address)) {
        // Counts down the allowed requests. With keepAliveRequests 3, left runs 3, 2, 1, and the
        // request at 1 is answered as the connection's last.
        for (int left = limits_.keepAliveRequests; left > 0; --left) {
            if (!stream.WaitForNextRequest(limits_.keepAliveTimeoutSeconds * 1000, [this] { return Stopping(); }))
                break;
            bool closed = false;
            // The second argument makes the library close after this answer, on the last allowed
            // request or during a stop. The library sets `closed` when the connection must end
            // anyway.
            served = process_request(stream, left == 1 || Stopping(), closed, nullptr);
            if (!served || closed) break;
        }
        gate_.Leave(address);
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    // Reports whether the most recent request was served; it stays false when the gate refused the
    // address.
    return served;
}

} // namespace kavo::server
