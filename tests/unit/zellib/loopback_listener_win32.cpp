/*
 * Provides the same listeners and refused port over Winsock. Each State and each
 * ClosedLoopbackPort call holds a WinsockSession, so WSAStartup runs before any socket is made and
 * WSACleanup runs after the sockets are closed. The session is State's first member, so it is
 * built before the other fields and destroyed after them, and the destructor body closes the
 * sockets before that. Answering listeners run a thread that waits in select with a 20 ms limit
 * and then accepts and closes each connection until stop is set. Silent listeners start no thread
 * and fill their queue with one connection.
 */
#include "loopback_listener.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

struct WinsockSession
{
    // Asks for Winsock 2.2. The return value is not checked here.
    WinsockSession()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockSession() { WSACleanup(); }
};

// Port 0 asks bind for any free port. Other values are cast to 16 bits and put in network order.
sockaddr_in LoopbackAddress(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    return address;
}

SOCKET BoundLoopbackSocket(int* port)
{
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = LoopbackAddress(0);
    int size = sizeof address;
    if (s == INVALID_SOCKET || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    *port = ntohs(address.sin_port);
    return s;
}

} // namespace

struct LoopbackListener::State
{
    WinsockSession session;
    SOCKET listener = INVALID_SOCKET;
    SOCKET filler = INVALID_SOCKET;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread acceptor;
};

LoopbackListener::LoopbackListener(Kind kind) : state_(std::make_unique<State>())
{
    state_->listener = BoundLoopbackSocket(&state_->port);
    ::listen(state_->listener, kind == Kind::Answering ? SOMAXCONN : 0);
    if (kind == Kind::Silent) {
        state_->filler = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        const sockaddr_in address = LoopbackAddress(state_->port);
        ::connect(state_->filler, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return;
    }
    state_->acceptor = std::thread([s = state_.get()] {
        while (!s->stop) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(s->listener, &readable);
            timeval wait{0, 20000};
            // Winsock ignores the first select argument. The 20000 microseconds make each wait 20
            // ms, so the loop checks stop at that pace.
            if (::select(0, &readable, nullptr, nullptr, &wait) > 0) {
                const SOCKET client = ::accept(s->listener, nullptr, nullptr);
                if (client != INVALID_SOCKET) ::closesocket(client);
            }
        }
    });
}

LoopbackListener::~LoopbackListener()
{
    state_->stop = true;
    if (state_->acceptor.joinable()) state_->acceptor.join();
    if (state_->filler != INVALID_SOCKET) ::closesocket(state_->filler);
    ::closesocket(state_->listener);
}

int LoopbackListener::Port() const { return state_->port; }

int ClosedLoopbackPort()
{
    // Each call needs a session of its own because no listener's session has to be alive at this
    // point. The session is built before the socket and destroyed after the close.
    WinsockSession session;
    int port = 0;
    ::closesocket(BoundLoopbackSocket(&port));
    return port;
}
