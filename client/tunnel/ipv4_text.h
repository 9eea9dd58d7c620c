// Dotted IPv4 text and masks. Route lists come from the service, so their addresses and masks are
// checked strictly here instead of trusting the lenient system parser (which reads a malformed text as
// 255.255.255.255 and would install a wrong route).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Exactly four decimal parts 0..255 separated by dots; host byte order.
std::optional<uint32_t> ParseIPv4(const std::string& text);
std::string FormatIPv4(uint32_t address);
// A mask is contiguous when its one bits all come before its zero bits (so /0 to /32).
bool IsContiguousMask(uint32_t mask);
