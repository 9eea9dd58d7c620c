// Small helpers the client takes from its support library. UrlEncode percent-encodes a narrow (ANSI)
// text for a query value of a web link: the RFC 3986 unreserved characters (letters, digits, "-", "_",
// ".", "~") stay, every other byte becomes "%XX" with upper-case digits, so a space is "%20" and each
// byte of a GBK character is encoded on its own. The output is bounded by the caller's buffer size.
#pragma once

#include "zellib_api.h"

#include <cstddef>
#include <string>
#include <string_view>

class ZELLIB_API CZelPublic
{
public:
    // Writes the encoded form of the zero-terminated `in` into `out` (capacity `outSize` bytes, always
    // zero-terminated when outSize > 0) and returns the full encoded length. A result >= outSize means the
    // text was cut at a whole "%XX" group; a buffer of 3 * strlen(in) + 1 bytes always suffices.
    static size_t UrlEncode(const char* in, char* out, size_t outSize);
    static size_t UrlEncode(const char* in, size_t inSize, char* out, size_t outSize);

    static std::string UrlEncode(std::string_view in)
    {
        std::string out(in.size() * 3 + 1, '\0');
        out.resize(UrlEncode(in.data(), in.size(), out.data(), out.size()));
        return out;
    }
};
