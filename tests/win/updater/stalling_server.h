// An HTTP server that answers HEAD with a Content-Length and GET with the first part of that body, then
// either sends nothing more until it is destroyed (the server that stalls in the middle of a package) or
// closes the connection (the server that ends early).
#pragma once
#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class StallingServer
{
public:
    enum class AfterPart { Stall, Close };
    StallingServer(std::size_t announced, std::size_t sent, AfterPart after = AfterPart::Stall);
    ~StallingServer();

    std::string Url(const std::string& path) const;

private:
    void Accept();
    void Serve(SOCKET client);

    std::size_t announced_, sent_;
    AfterPart after_;
    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    HANDLE stop_ = nullptr;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::vector<SOCKET> clients_;
};
