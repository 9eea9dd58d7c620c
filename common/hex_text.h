// Bytes as lower-case hexadecimal text, two digits per byte: digests, cipher keys, enciphered
// configuration and random tokens all travel in this one form, so there is one encoder for all of them.
// Inline so that every library can use it, whether or not it links kavo_common.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline std::string HexText(const void* bytes, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text += kDigits[in[i] >> 4];
        text += kDigits[in[i] & 15];
    }
    return text;
}

inline std::string HexText(std::string_view bytes) { return HexText(bytes.data(), bytes.size()); }
