/*
 * Hex-encodes MD5 and SHA-256 digests of text or of a file, and random bytes from OpenSSL.
 */
#include "digest.h"

#include "crypto.h"
#include "hex_text.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace kavo::server {

std::string Md5Hex(std::string_view data) { return HexText(Digest(HashKind::Md5, data)); }
std::string Sha256Hex(std::string_view data) { return HexText(Digest(HashKind::Sha256, data)); }

std::optional<std::string> Sha256FileHex(const std::string& path)
{
    const std::optional<std::string> digest = DigestOfFile(HashKind::Sha256, path);
    if (!digest) return std::nullopt;
    return HexText(*digest);
}

std::string RandomHex(size_t bytes)
{
    // The result has two hex digits per byte, so 16 bytes give 32 characters. If the generator
    // fails, this throws rather than returning unfilled bytes.
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return HexText(raw);
}

} // namespace kavo::server
