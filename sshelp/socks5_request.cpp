/*
 * Reads the SOCKS5 greeting and request from the bytes received so far, each staying NeedMore
 * until it is complete, and builds the reply.
 */
#include "socks5_request.h"

#include "target_address.h"

namespace {

constexpr uint8_t kVersion = 5;
constexpr size_t kRequestFixedSize = 3; // version, command, reserved

} // namespace

Socks5Greeting ReadSocks5Greeting(std::string_view bytes)
{
    Socks5Greeting greeting;
    if (bytes.empty()) return greeting;
    if (static_cast<uint8_t>(bytes[0]) != kVersion) return greeting.status = ParseStatus::Bad, greeting;
    if (bytes.size() < 2) return greeting;
    const size_t methods = static_cast<uint8_t>(bytes[1]);
    // A greeting must offer at least one method. Method 0, no authentication, sets offersNoAuth.
    if (methods == 0) return greeting.status = ParseStatus::Bad, greeting;
    if (bytes.size() < 2 + methods) return greeting;
    greeting.status = ParseStatus::Done;
    greeting.size = 2 + methods;
    greeting.offersNoAuth = bytes.substr(2, methods).find('\0') != std::string_view::npos;
    return greeting;
}

Socks5Request ReadSocks5Request(std::string_view bytes)
{
    Socks5Request request;
    if (bytes.empty()) return request;
    // The reserved byte must be 0, checked as soon as it has arrived.
    if (static_cast<uint8_t>(bytes[0]) != kVersion || (bytes.size() > 2 && bytes[2] != 0))
        return request.status = ParseStatus::Bad, request;
    if (bytes.size() < kRequestFixedSize) return request;
    // A negative header size refuses the request, and 0 waits for more bytes.
    const int headerSize = SsAddressHeaderSize(bytes.substr(kRequestFixedSize));
    if (headerSize < 0) return request.status = ParseStatus::Bad, request;
    if (headerSize == 0) return request;
    request.status = ParseStatus::Done;
    request.command = static_cast<uint8_t>(bytes[1]);
    request.addressHeader = std::string(bytes.substr(kRequestFixedSize, headerSize));
    request.size = kRequestFixedSize + headerSize;
    return request;
}

// The reply is ten bytes: version 5, the code, reserved 0, and address type 1 with address and
// port all zero.
std::string Socks5Reply(uint8_t code) { return std::string{5, static_cast<char>(code), 0, 1, 0, 0, 0, 0, 0, 0}; }
