// Digests, the AES-128 block cipher, PBKDF2 and the stream and AEAD ciphers of the local Shadowsocks client, taken from the crypto library each build already carries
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

enum class CipherDirection { Encrypt, Decrypt };

// Bytes from the system's random source (IVs and salts).
std::string RandomBytes(size_t size);

// HKDF with HMAC-SHA1 (RFC 5869), size bytes of output keying material.
std::string HkdfSha1(std::string_view key, std::string_view salt, std::string_view info, size_t size);

// AES-256 in 128-bit cipher-feedback mode over a byte stream: each call continues where the last one
// ended, so data may arrive in pieces of any size. key is 32 bytes, iv 16.
class Aes256CfbStream
{
public:
    Aes256CfbStream(std::string_view key, std::string_view iv, CipherDirection direction);
    ~Aes256CfbStream();
    Aes256CfbStream(const Aes256CfbStream&) = delete;
    Aes256CfbStream& operator=(const Aes256CfbStream&) = delete;

    // in and out may be the same buffer.
    void Process(const char* in, char* out, size_t size);

private:
    struct State;
    std::unique_ptr<State> state_;
};

enum class AeadKind { Aes256Gcm, ChaCha20Poly1305 };
constexpr size_t kAeadNonceSize = 12;
constexpr size_t kAeadTagSize = 16;

// An AEAD cipher under one 32-byte key; each message has its own 12-byte nonce and a 16-byte tag.
class AeadCipher
{
public:
    AeadCipher(AeadKind kind, std::string_view key);
    ~AeadCipher();
    AeadCipher(const AeadCipher&) = delete;
    AeadCipher& operator=(const AeadCipher&) = delete;

    // Appends the cipher text of plain and then its tag to out.
    void Seal(const uint8_t* nonce, std::string_view plain, std::string& out, std::string_view aad = {});
    // Deciphers sealed (cipher text followed by its tag) into plainOut, which holds sealed.size() - 16
    // bytes. False, with plainOut's content undefined, when the tag does not match.
    bool Open(const uint8_t* nonce, std::string_view sealed, char* plainOut, std::string_view aad = {});

private:
    struct State;
    AeadKind kind_;
    std::unique_ptr<State> state_;
};
