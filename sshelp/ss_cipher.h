// The Shadowsocks wire ciphers: the password turned into a master key (the protocol's MD5 derivation), and
// one encryptor and one decryptor per direction of a connection. The stream cipher sends a random IV and
// then the cipher stream; the AEAD ciphers send a random salt, derive a subkey from it, and frame the data
// in sealed chunks of a sealed 2-byte length and a sealed payload of at most 0x3FFF bytes, the nonce
// counting up by one for each sealed piece. The algorithms come from common/crypto.h.
#pragma once

#include "crypto.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SsCipherSpec
{
    enum class Family { Stream, Aead } family;
    AeadKind aead = AeadKind::Aes256Gcm; // for Family::Aead
    size_t keySize;
    size_t saltSize; // the IV of the stream cipher, the salt of an AEAD cipher
};

// The description of a cipher by its configuration name ("aes-256-cfb", "aes-256-gcm", "chacha20-ietf-poly1305").
std::optional<SsCipherSpec> FindSsCipher(std::string_view name);

// The master key: MD5 digests of the previous digest and the password, chained until keySize bytes.
std::string SsMasterKey(std::string_view password, size_t keySize);

// The largest payload of one AEAD chunk.
constexpr size_t kSsAeadPayloadMax = 0x3FFF;

class SsEncryptor
{
public:
    virtual ~SsEncryptor() = default;
    // Appends the wire form of plain to out (the IV or salt first, on the first call).
    virtual void Encrypt(std::string_view plain, std::string& out) = 0;
};

class SsDecryptor
{
public:
    virtual ~SsDecryptor() = default;
    // Appends what the wire bytes decipher to to plainOut. False once the stream is broken (a wrong tag,
    // a length out of range): the connection must be closed and nothing more is deciphered.
    virtual bool Decrypt(std::string_view wire, std::string& plainOut) = 0;
};

std::unique_ptr<SsEncryptor> MakeSsEncryptor(const SsCipherSpec& suite, const std::string& masterKey);
std::unique_ptr<SsDecryptor> MakeSsDecryptor(const SsCipherSpec& suite, const std::string& masterKey);
