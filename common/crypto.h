// Digests, the AES-128 block cipher and PBKDF2, taken from the crypto library each build already carries
// for SQLCipher: OpenSSL in the host build, libtomcrypt in the Windows build. Nothing here implements an
// algorithm; crypto_openssl.cpp and crypto_tomcrypt.cpp bind these calls to their library and the build
// picks one. A library failure (which leaves no sound result) throws std::runtime_error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class HashKind { Md5, Sha1, Sha256 };

// Size in bytes of the digest of that kind (16, 20 or 32).
size_t DigestSize(HashKind kind);

// The raw digest bytes of data.
std::string Digest(HashKind kind, std::string_view data);

// A digest of data that arrives in pieces (files).
class Hasher
{
public:
    explicit Hasher(HashKind kind);
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    void Update(const void* data, size_t size);
    // The raw digest of everything given so far; the hasher starts over afterwards.
    std::string Finish();

private:
    struct State;
    HashKind kind_;
    std::unique_ptr<State> state_;
};

// The raw digest of a file's contents, read in pieces; nothing when the file cannot be read.
std::optional<std::string> DigestOfFile(HashKind kind, const std::string& path);

using Aes128Key = std::array<uint8_t, 16>;

// AES-128 in electronic-codebook mode over whole blocks: the caller pads. Data whose size is not a
// multiple of 16 gives an empty result.
std::string Aes128EcbEncrypt(const Aes128Key& key, std::string_view data);
std::string Aes128EcbDecrypt(const Aes128Key& key, std::string_view data);

// PBKDF2 with HMAC-SHA256, outSize bytes into out. False when the library refuses the parameters.
bool Pbkdf2HmacSha256(std::string_view password, std::string_view salt, unsigned iterations, unsigned char* out,
                      size_t outSize);
