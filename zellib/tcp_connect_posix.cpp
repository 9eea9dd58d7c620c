/*
 * Times one nonblocking TCP connect on POSIX: connect starts it, and poll waits for writability
 * until a deadline counted from the start. Socket start and stop have nothing to do here.
 */
#include "tcp_connect.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// Closes the socket on every path out of an attempt.
struct Socket
{
    int fd;
    ~Socket()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

void StartProbeSockets() {}
void StopProbeSockets() {}

double TimeOneConnect(const ProbeTarget& target, int timeoutMs)
{
    const auto* address = reinterpret_cast<const sockaddr*>(target.address);
    Socket s{::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    if (s.fd < 0) return -1;

    const auto start = std::chrono::steady_clock::now();
    // EINPROGRESS is the normal answer of a nonblocking connect that has started.
    if (::connect(s.fd, address, static_cast<socklen_t>(target.length)) != 0 && errno != EINPROGRESS) return -1;
    pollfd waiter{s.fd, POLLOUT, 0};
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Recomputing the time left on each pass lets a poll cut short by EINTR resume without
        // extending the deadline.
        if (left.count() <= 0) return -1;
        const int ready = ::poll(&waiter, 1, static_cast<int>(left.count()));
        if (ready > 0) break;
        if (ready < 0 && errno != EINTR) return -1;
    }
    const auto end = std::chrono::steady_clock::now();
    int error = 0;
    socklen_t size = sizeof error;
    // Poll also reports a failed connect as ready, so SO_ERROR decides between open and refused.
    if (::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}
