// MD5 digests as the service expects them: 32 lower-case hexadecimal digits. The login sends the digest
// of the password's ANSI bytes and the service compares the digits, so their form is fixed.
#pragma once

#include "zellib_api.h"

#include <cstddef>
#include <string>
#include <string_view>

class ZELLIB_API MyMD5
{
public:
    // Size of the caller's buffer MD5String fills: 32 digits and the terminating zero.
    static constexpr size_t kDigestTextSize = 33;

    // Digest of the bytes of the zero-terminated text `in`, written to `out` (kDigestTextSize bytes).
    static void MD5String(const char* in, char* out);
    // Same for text with an explicit length (embedded zeros are digested like any byte).
    static void MD5Bytes(const void* data, size_t size, char* out);

    static std::string MD5String(std::string_view in)
    {
        char out[kDigestTextSize];
        MD5Bytes(in.data(), in.size(), out);
        return out;
    }
};
