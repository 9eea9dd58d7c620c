/*
 * Encodes three bytes at a time into four alphabet characters, padding a short last group with
 * "=", and decodes by gathering 6-bit values four at a time until the first character outside the
 * alphabet.
 */
#include "client/shell/base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string EncodeBase64(std::string_view bytes)
{
    std::string out;
    // Four characters per started group of three bytes: 4 bytes reserve (6 / 3) * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        unsigned long group = 0;
        for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        // For "M" (n = 1) the group is 0x4D0000; k = 0 and 1 give "T" and "Q", k = 2 and 3 give
        // "=", so the output is "TQ==".
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string DecodeBase64Leniently(std::string_view text)
{
    std::string out;
    unsigned long group = 0;
    int count = 0;
    for (char c : text) {
        const int sextet = SextetOf(c);
        if (sextet < 0) break; // "=" and every other stranger end the text
        group = group << 6 | static_cast<unsigned long>(sextet);
        if (++count == 4) {
            // Each cast keeps the low 8 bits, taking the 24-bit group byte by byte from the top.
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8);
            out += static_cast<char>(group);
            group = 0;
            count = 0;
        }
    }
    // A short final group of n characters carries n - 1 whole bytes.
    if (count >= 2) {
        // "TQ" leaves count 2 and group 19 << 6 | 16; shifting by 12 gives 0x4D0000, and the top
        // byte 0x4D comes back as "M".
        group <<= 6 * (4 - count);
        out += static_cast<char>(group >> 16);
        if (count == 3) out += static_cast<char>(group >> 8);
    }
    return out;
}
