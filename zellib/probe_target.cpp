// Name resolution for the latency probe: getaddrinfo is the same call on both systems, only its header
// differs.
#include "tcp_connect.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

#include <cstring>

bool ResolveProbeTarget(const std::string& host, int port, ProbeTarget& target)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = AF_UNSPEC;
    addrinfo* found = nullptr;
    // Passing the port as the service text makes getaddrinfo put it into each returned sockaddr.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
    const addrinfo* chosen = found;
    // The first IPv4 entry wins; without one, the first entry of any family is kept.
    for (const addrinfo* a = found; a; a = a->ai_next)
        if (a->ai_family == AF_INET) {
            chosen = a;
            break;
        }
    // An address longer than the 128-byte buffer is not copied, and the call reports failure.
    const bool fits = chosen->ai_addrlen <= sizeof target.address;
    if (fits) {
        std::memcpy(target.address, chosen->ai_addr, chosen->ai_addrlen);
        target.length = static_cast<int>(chosen->ai_addrlen);
    }
    freeaddrinfo(found);
    return fits;
}
