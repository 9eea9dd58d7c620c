#include "tcp_connect.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// Closes the socket on every path out of an attempt.
struct Socket {
    int fd;
    ~Socket()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

void StartProbeSockets() {}
void StopProbeSockets() {}

bool ResolveProbeTarget(const std::string& host, int port, ProbeTarget& target)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = AF_UNSPEC;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
    const addrinfo* chosen = found;
    for (const addrinfo* a = found; a; a = a->ai_next)
        if (a->ai_family == AF_INET) {
            chosen = a;
            break;
        }
    const bool fits = chosen->ai_addrlen <= sizeof target.address;
    if (fits) {
        std::memcpy(target.address, chosen->ai_addr, chosen->ai_addrlen);
        target.length = static_cast<int>(chosen->ai_addrlen);
    }
    freeaddrinfo(found);
    return fits;
}

double TimeOneConnect(const ProbeTarget& target, int timeoutMs)
{
    const auto* address = reinterpret_cast<const sockaddr*>(target.address);
    Socket s{::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    if (s.fd < 0) return -1;

    const auto start = std::chrono::steady_clock::now();
    if (::connect(s.fd, address, static_cast<socklen_t>(target.length)) != 0 && errno != EINPROGRESS) return -1;
    pollfd waiter{s.fd, POLLOUT, 0};
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline
                                                                                 - std::chrono::steady_clock::now());
        if (left.count() <= 0) return -1;
        const int ready = ::poll(&waiter, 1, static_cast<int>(left.count()));
        if (ready > 0) break;
        if (ready < 0 && errno != EINTR) return -1;
    }
    const auto end = std::chrono::steady_clock::now();
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}
