/*
 * Writes and measures the target address header. SsAddressHeader uses the numeric IPv4 or IPv6
 * form when the host parses as an address, and a length-prefixed name otherwise.
 * SsAddressHeaderSize tells a reader how many leading bytes make up one header.
 */
#include "target_address.h"

#include <asio/ip/address.hpp>

namespace {

enum AddressType : uint8_t { kIpv4 = 1, kHostName = 3, kIpv6 = 4 };
constexpr size_t kPortSize = 2;

// Network order: port 443 becomes 0x01 0xBB.
std::string PortBytes(uint16_t port) { return {static_cast<char>(port >> 8), static_cast<char>(port & 0xFF)}; }

} // namespace

std::string SsAddressHeader(std::string_view host, uint16_t port)
{
    if (host.empty()) return {};
    asio::error_code error;
    const asio::ip::address address = asio::ip::make_address(std::string(host), error);
    if (!error && address.is_v4()) {
        const auto bytes = address.to_v4().to_bytes();
        return char(kIpv4) + std::string(bytes.begin(), bytes.end()) + PortBytes(port);
    }
    if (!error && address.is_v6()) {
        const auto bytes = address.to_v6().to_bytes();
        return char(kIpv6) + std::string(bytes.begin(), bytes.end()) + PortBytes(port);
    }
    // A name must fit its single length byte.
    if (host.size() > 255) return {};
    return char(kHostName) + std::string(1, static_cast<char>(host.size())) + std::string(host) + PortBytes(port);
}

int SsAddressHeaderSize(std::string_view bytes)
{
    if (bytes.empty()) return 0;
    size_t size;
    switch (static_cast<uint8_t>(bytes[0])) {
    case kIpv4:
        size = 1 + 4 + kPortSize;
        break;
    case kIpv6:
        size = 1 + 16 + kPortSize;
        break;
    case kHostName:
        if (bytes.size() < 2) return 0;
        if (bytes[1] == 0) return -1;
        // For the host "example.com": 1 type byte, 1 length byte, 11 name bytes and 2 port bytes
        // make 15.
        size = 2 + static_cast<uint8_t>(bytes[1]) + kPortSize;
        break;
    default:
        return -1;
    }
    return bytes.size() < size ? 0 : static_cast<int>(size);
}
