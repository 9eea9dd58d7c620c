// The two client messages of a SOCKS5 handshake without authentication (RFC 1928): the greeting with its
// list of methods, and the request with its command and target. Each reader looks at the bytes received so
// far and says whether they hold a whole message, need more, or can never become one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ParseStatus { NeedMore, Done, Bad };

struct Socks5Greeting
{
    ParseStatus status = ParseStatus::NeedMore;
    size_t size = 0;           // bytes of the greeting
    bool offersNoAuth = false; // method 0 is among those offered
};

struct Socks5Request
{
    ParseStatus status = ParseStatus::NeedMore;
    size_t size = 0;
    uint8_t command = 0;       // 1 CONNECT, 2 BIND, 3 UDP ASSOCIATE
    std::string addressHeader; // the target as the address header (see target_address.h)
};

Socks5Greeting ReadSocks5Greeting(std::string_view bytes);
Socks5Request ReadSocks5Request(std::string_view bytes);

// The reply to a request: version, reply code, and an empty IPv4 bound address.
std::string Socks5Reply(uint8_t code);
constexpr uint8_t kSocks5Succeeded = 0, kSocks5GeneralFailure = 1, kSocks5HostUnreachable = 4,
                  kSocks5ConnectionRefused = 5, kSocks5CommandNotSupported = 7;
