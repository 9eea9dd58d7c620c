#include "loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

// Binding port 0 lets the kernel pick a free port; getsockname then reads the chosen port back,
// and ntohs turns it into host order. If socket, bind or getsockname fails, it throws.
int BoundLoopbackSocket(int* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    *port = ntohs(address.sin_port);
    return fd;
}

} // namespace

struct LoopbackListener::State
{
    int listener = -1;
    int filler = -1;
    int port = 0;
    // Atomic because the destructor writes it on one thread while the acceptor thread reads it on
    // each pass.
    std::atomic<bool> stop{false};
    std::thread acceptor;
};

LoopbackListener::LoopbackListener(Kind kind) : state_(std::make_unique<State>())
{
    state_->listener = BoundLoopbackSocket(&state_->port);
    ::listen(state_->listener, kind == Kind::Answering ? SOMAXCONN : 0);
    if (kind == Kind::Silent) {
        // With backlog 0 the queue holds one connection; this one fills it.
        state_->filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(state_->port));
        ::connect(state_->filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return;
    }
    state_->acceptor = std::thread([s = state_.get()] {
        while (!s->stop) {
            pollfd waiter{s->listener, POLLIN, 0};
            // The 20 ms poll limit means that, once stop is set, the destructor's join waits at
            // most about one more pass.
            if (::poll(&waiter, 1, 20) > 0) {
                const int client = ::accept(s->listener, nullptr, nullptr);
                if (client >= 0) ::close(client);
            }
        }
    });
}

LoopbackListener::~LoopbackListener()
{
    state_->stop = true;
    if (state_->acceptor.joinable()) state_->acceptor.join();
    if (state_->filler >= 0) ::close(state_->filler);
    ::close(state_->listener);
}

int LoopbackListener::Port() const { return state_->port; }

int ClosedLoopbackPort()
{
    int port = 0;
    ::close(BoundLoopbackSocket(&port));
    return port;
}
