// The helper's three listeners on the local address, each on a port the system chooses (or, for SOCKS5,
// the configured local port when it is not 0), accepting on one event loop.
#pragma once

#include "port_report_file.h"
#include "relay_context.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <string>

class RelayServer
{
public:
    RelayServer(asio::io_context& io, RelayContext& context);
    // Opens the listeners; throws asio::system_error when one cannot be opened.
    LocalPorts Start(const std::string& localAddress, uint16_t socksPort);

private:
    void Accept(asio::ip::tcp::acceptor& acceptor, int kind);

    asio::io_context& io_;
    RelayContext& context_;
    asio::ip::tcp::acceptor socks_, http_, pac_;
};
