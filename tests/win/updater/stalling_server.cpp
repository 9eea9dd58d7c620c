/*
 * Serves fixed HTTP answers on a loopback port that the system picks. The constructor binds,
 * records the port for Url and starts an accept thread, which starts one Serve thread per
 * connection. Serve answers every request with headers announcing announced_ bytes. After a GET it
 * sends only sent_ bytes of body, then either shuts the connection or waits on the stop event. The
 * destructor releases waiting connections, ends the accept loop, closes the clients and joins all
 * threads.
 */
#include "stalling_server.h"

#include <ws2tcpip.h>

StallingServer::StallingServer(std::size_t announced, std::size_t sent, AfterPart after)
    : announced_(announced), sent_(sent), after_(after)
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // A manual-reset event stays set, so a single SetEvent wakes every Serve thread that waits on
    // it.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the zeroed address lets the system choose a free port, which getsockname then
    // reads back.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    acceptor_ = std::thread(&StallingServer::Accept, this);
}

StallingServer::~StallingServer()
{
    // The order matters. The event releases stalled Serve threads, and closing the listener makes
    // accept fail so Accept returns. Only after the join do clients_ and connections_ stop
    // growing.
    SetEvent(stop_);
    closesocket(listener_);
    acceptor_.join();
    for (SOCKET client : clients_) closesocket(client);
    for (std::thread& connection : connections_) connection.join();
    CloseHandle(stop_);
}

std::string StallingServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void StallingServer::Accept()
{
    for (;;) {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        clients_.push_back(client);
        connections_.emplace_back(&StallingServer::Serve, this, client);
    }
}

// Answers requests on one connection until a GET has sent its part of the body.
void StallingServer::Serve(SOCKET client)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        // Waits for a complete header block; any bytes after the blank line stay in pending as the
        // start of the next request.
        const std::size_t end = pending.find("\r\n\r\n");
        if (end == std::string::npos) {
            const int got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            pending.append(buffer, got);
            continue;
        }
        // Any request that does not start with "GET ", HEAD included, gets headers only, and the
        // loop then waits for another request on the same connection.
        const bool isGet = pending.compare(0, 4, "GET ") == 0;
        pending.erase(0, end + 4);
        const std::string headers =
            "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " + std::to_string(announced_) +
            "\r\n\r\n";
        send(client, headers.data(), static_cast<int>(headers.size()), 0);
        if (!isGet) continue;
        // The body is sent_ bytes of 'P', fewer than the announced Content-Length; for example 100
        // KB is sent of an announced 1 MB.
        const std::string body(sent_, 'P');
        send(client, body.data(), static_cast<int>(body.size()), 0);
        if (after_ == AfterPart::Close)
            shutdown(client, SD_BOTH);
        else
            WaitForSingleObject(stop_, INFINITE);
        return;
    }
}
