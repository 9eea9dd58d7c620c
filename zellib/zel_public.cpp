/*
 * Percent-encodes bytes into a caller buffer while counting the full encoded length, so callers
 * learn the size needed even when the output is cut.
 */
#include "zel_public.h"

#include <cstring>

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

} // namespace

size_t CZelPublic::UrlEncode(const char* in, size_t inSize, char* out, size_t outSize)
{
    static const char kHex[] = "0123456789ABCDEF";
    size_t length = 0;
    size_t written = 0; // bytes placed in out, always whole groups, leaving room for the zero
    for (size_t i = 0; i < inSize; ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        char group[3];
        size_t groupSize = 1;
        if (IsUnreserved(c)) {
            group[0] = static_cast<char>(c);
        } else {
            group[0] = '%';
            group[1] = kHex[c >> 4];
            group[2] = kHex[c & 15];
            groupSize = 3;
        }
        // Once a group does not fit beside the terminator, written stops matching length, so no
        // later group is copied: with outSize 4, "a b" writes "a" and returns 5.
        if (written == length && outSize > 0 && length + groupSize < outSize) {
            std::memcpy(out + written, group, groupSize);
            written += groupSize;
        }
        length += groupSize;
    }
    // With outSize 0, nothing is written, not even the terminator.
    if (outSize > 0) out[written] = '\0';
    return length;
}

size_t CZelPublic::UrlEncode(const char* in, char* out, size_t outSize)
{
    return UrlEncode(in, in ? std::strlen(in) : 0, out, outSize);
}
