// One client connection of the SOCKS5 or HTTP proxy front: its handshake, the connection to the Shadowsocks
// server with the target's address header, then both directions relayed through the cipher. Each
// direction reads again only after its last write finished, so a slow reader holds back the writer and
// no buffer grows beyond one read. The connection ends on an error, a broken cipher stream, both sides
// finishing, or the idle limit.
#pragma once

#include "relay_context.h"

#include <asio/ip/tcp.hpp>

#include <memory>

enum class ProxyFront { Socks5, Http };

void StartTunnelSession(RelayContext& context, asio::ip::tcp::socket client, ProxyFront front);
