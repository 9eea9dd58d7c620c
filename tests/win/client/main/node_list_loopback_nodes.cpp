/*
 * Creates listening sockets on random loopback addresses at the probe port, for tests to point
 * nodes at. A silent node also makes one unaccepted connection to itself to fill its backlog.
 */
#include "node_list_loopback_nodes.h"

#include <ws2tcpip.h>

#include <random>

namespace {

const u_short kProbePort = 1723;

// A single static instance starts Winsock on the first LoopbackNode and cleans it up at program
// exit.
struct WinsockUser
{
    WinsockUser()
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockUser() { ::WSACleanup(); }
};

// The second byte separates the kinds (93 answering, 94 silent, 95 refused); the last two bytes
// range from 1 to 250, as in 127.93.17.204.
std::string RandomLoopbackAddress(int secondByte)
{
    static std::mt19937 random{std::random_device{}()};
    return "127." + std::to_string(secondByte) + "." + std::to_string(random() % 250 + 1) + "." +
           std::to_string(random() % 250 + 1);
}

sockaddr_in ProbeAddress(const std::string& address)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = ::htons(kProbePort);
    ::inet_pton(AF_INET, address.c_str(), &at.sin_addr);
    return at;
}

} // namespace

LoopbackNode::LoopbackNode(Kind kind)
{
    static WinsockUser winsock;
    // Takes up to 20 random addresses, dropping any that fail to bind or listen; if all fail,
    // listener_ stays invalid and Ready() is false.
    for (int attempt = 0; attempt < 20 && listener_ == INVALID_SOCKET; ++attempt) {
        address_ = RandomLoopbackAddress(kind == Answering ? 93 : 94);
        SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        const sockaddr_in at = ProbeAddress(address_);
        if (::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0 &&
            ::listen(s, kind == Answering ? SOMAXCONN : 0) == 0)
            listener_ = s;
        else
            ::closesocket(s);
    }
    if (kind == Silent && listener_ != INVALID_SOCKET) {
        // The one connection the queue holds; it is never accepted, so nothing after it gets an answer.
        filler_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        const sockaddr_in at = ProbeAddress(address_);
        ::connect(filler_, reinterpret_cast<const sockaddr*>(&at), sizeof at);
    }
}

LoopbackNode::~LoopbackNode()
{
    if (filler_ != INVALID_SOCKET) ::closesocket(filler_);
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
}

// No LoopbackNode ever binds a 127.95 address, so connections to it are refused.
std::string RefusedNodeAddress() { return RandomLoopbackAddress(95); }
