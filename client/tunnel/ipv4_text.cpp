/*
 * Parses and prints dotted IPv4 text and tests subnet masks, with addresses held as 32-bit numbers
 * whose first dotted part is the highest byte.
 */
#include "ipv4_text.h"

std::optional<uint32_t> ParseIPv4(const std::string& text)
{
    uint32_t address = 0;
    int parts = 0;
    size_t i = 0;
    while (parts < 4) {
        uint32_t part = 0;
        size_t digits = 0;
        // Reads at most four digits so that a fourth digit is seen and rejected; leading zeros are
        // allowed, so 010 reads as 10.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            part = part * 10 + static_cast<uint32_t>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || part > 255) return std::nullopt;
        address = (address << 8) | part;
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return std::nullopt;
            ++i;
        }
    }
    if (i != text.size()) return std::nullopt;
    return address;
}

std::string FormatIPv4(uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

bool IsContiguousMask(uint32_t mask)
{
    const uint32_t inverted = ~mask;
    return (inverted & (inverted + 1)) == 0;
}
