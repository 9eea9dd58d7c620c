// The head of a request to the HTTP proxy: CONNECT host:port for a tunnel, or an absolute-form request
// ("GET http://host[:port]/path HTTP/1.1") that is passed on in origin form with the proxy's own headers
// removed. The head is bounded in size and in lines, so a client cannot make the helper hold unbounded text.
#pragma once

#include "socks5_request.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kHttpHeadMax = 32 * 1024;
constexpr size_t kHttpHeaderLinesMax = 100;

struct HttpProxyRequest
{
    ParseStatus status = ParseStatus::NeedMore;
    std::string error;   // why the head is refused (Bad), for the reply's status line
    size_t headSize = 0; // bytes of the head up to and including the blank line
    bool isConnect = false;
    std::string host;
    uint16_t port = 0;
    std::string originHead; // for other methods: the head to send on
    // For other methods: bytes of body after the head, or -1 when the body runs until the connection ends
    // (a chunked request body, which the helper relays without reading further requests).
    long long bodySize = 0;
};

HttpProxyRequest ReadHttpProxyRequest(std::string_view bytes);
