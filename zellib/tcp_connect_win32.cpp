/*
 * Times one TCP connect with Winsock: the socket is switched to nonblocking, connect starts it,
 * and select waits once for it to become writable or to show in the exception set. WSAStartup and
 * WSACleanup pair per StartProbeSockets and StopProbeSockets call.
 */
#include "tcp_connect.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>

namespace {

struct Socket
{
    SOCKET s;
    ~Socket()
    {
        if (s != INVALID_SOCKET) closesocket(s);
    }
};

} // namespace

void StartProbeSockets()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
}

void StopProbeSockets() { WSACleanup(); }

double TimeOneConnect(const ProbeTarget& target, int timeoutMs)
{
    const auto* address = reinterpret_cast<const sockaddr*>(target.address);
    Socket s{::socket(address->sa_family, SOCK_STREAM, IPPROTO_TCP)};
    if (s.s == INVALID_SOCKET) return -1;
    u_long nonBlocking = 1;
    if (ioctlsocket(s.s, FIONBIO, &nonBlocking) != 0) return -1;

    const auto start = std::chrono::steady_clock::now();
    // WSAEWOULDBLOCK is what a nonblocking Winsock connect returns while the connection is in
    // progress.
    if (::connect(s.s, address, target.length) != 0 && WSAGetLastError() != WSAEWOULDBLOCK) return -1;
    // Writable: open. Exception set: refused or failed (Windows reports a failed connect there).
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s.s, &writable);
    FD_SET(s.s, &failed);
    // The timeout splits into seconds and microseconds: 1500 ms gives {1, 500000}.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    // Winsock ignores select's first argument, so 0 is passed.
    if (::select(0, nullptr, &writable, &failed, &limit) <= 0 || FD_ISSET(s.s, &failed)) return -1;
    const auto end = std::chrono::steady_clock::now();
    int error = 0;
    int size = sizeof error;
    if (::getsockopt(s.s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0 || error != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}
