// The target of a relayed connection as the Shadowsocks server reads it: the SOCKS5 address form (type 1
// with four address bytes, 3 with a length-prefixed host name, 4 with sixteen address bytes) followed by
// the port in network order. A SOCKS5 request carries exactly this form; the HTTP proxy builds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The address header of host (a name, a dotted IPv4 address or an IPv6 address without brackets) and
// port; empty when the host cannot be written (empty, or a name longer than 255 bytes).
std::string SsAddressHeader(std::string_view host, uint16_t port);

// The size of the address header at the start of bytes: 0 while more bytes are needed, -1 when the
// address type is unknown or a host name is empty.
int SsAddressHeaderSize(std::string_view bytes);
