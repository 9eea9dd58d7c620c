/*
 * Builds the Shadowsocks ciphers behind SsEncryptor and SsDecryptor. The two factories create them
 * from a master key that SsMasterKey derives from the password. The stream pair puts a random IV
 * before the first output and runs one CFB stream per direction. Its decryptor gathers the peer's
 * IV across calls before deciphering anything. The AEAD pair derives a subkey per connection with
 * HKDF-SHA1 from the master key and a random salt, and both sides step a nonce counter once per
 * sealed piece, so the order of seals on one side must match the order of opens on the other.
 */
#include "ss_cipher.h"

#include <array>
#include <cstdint>

namespace {

// The HKDF info string; both ends must use the same one or every tag check fails.
const std::string_view kSubkeyInfo = "ss-subkey";
constexpr size_t kLengthSize = 2;

// The AEAD nonce: a little-endian counter, one step after every sealed or opened piece.
class NonceCounter
{
public:
    const uint8_t* Data() const { return bytes_.data(); }
    void Step()
    {
        // Adds one with carry from byte 0 upward: {0xFF, 0x00, ...} becomes {0x00, 0x01, ...}.
        for (uint8_t& byte : bytes_)
            if (++byte != 0) break;
    }

private:
    std::array<uint8_t, kAeadNonceSize> bytes_{};
};

class StreamEncryptor : public SsEncryptor
{
public:
    StreamEncryptor(const std::string& key, size_t ivSize)
        : iv_(RandomBytes(ivSize)), cipher_(key, iv_, CipherDirection::Encrypt)
    {}

    void Encrypt(std::string_view plain, std::string& out) override
    {
        // The IV goes out once, ahead of the first ciphertext, so the peer can build its matching
        // stream.
        if (!ivSent_) out += iv_, ivSent_ = true;
        const size_t at = out.size();
        out.resize(at + plain.size());
        cipher_.Process(plain.data(), out.data() + at, plain.size());
    }

private:
    std::string iv_;
    Aes256CfbStream cipher_;
    bool ivSent_ = false;
};

class StreamDecryptor : public SsDecryptor
{
public:
    StreamDecryptor(const std::string& key, size_t ivSize) : key_(key), ivSize_(ivSize) {}

    bool Decrypt(std::string_view wire, std::string& plainOut) override
    {
        if (!cipher_) {
            // The IV may arrive split across reads: with a 16-byte IV and a first read of 10
            // bytes, take is 10 and nothing is deciphered; the next read supplies the other 6
            // first.
            const size_t take = std::min(wire.size(), ivSize_ - iv_.size());
            iv_.append(wire.substr(0, take));
            wire.remove_prefix(take);
            if (iv_.size() < ivSize_) return true;
            // Any wire bytes after the IV in the same read are deciphered at once below.
            cipher_ = std::make_unique<Aes256CfbStream>(key_, iv_, CipherDirection::Decrypt);
        }
        const size_t at = plainOut.size();
        plainOut.resize(at + wire.size());
        cipher_->Process(wire.data(), plainOut.data() + at, wire.size());
        return true;
    }

private:
    std::string key_;
    size_t ivSize_;
    std::string iv_;
    std::unique_ptr<Aes256CfbStream> cipher_;
};

class AeadEncryptor : public SsEncryptor
{
public:
    AeadEncryptor(const SsCipherSpec& suite, const std::string& key)
        : salt_(RandomBytes(suite.saltSize)), cipher_(suite.aead, HkdfSha1(key, salt_, kSubkeyInfo, suite.keySize))
    {}

    void Encrypt(std::string_view plain, std::string& out) override
    {
        if (!saltSent_) out += salt_, saltSent_ = true;
        while (!plain.empty()) {
            // With 40000 bytes the pieces are 16383, 16383 and 7234; each becomes a sealed length
            // plus a sealed payload, so six nonces are used.
            const std::string_view piece = plain.substr(0, kSsAeadPayloadMax);
            // The length goes big-endian: 16383 is the bytes 0x3F 0xFF.
            const char length[kLengthSize] = {static_cast<char>(piece.size() >> 8), static_cast<char>(piece.size())};
            Seal(std::string_view(length, kLengthSize), out);
            Seal(piece, out);
            plain.remove_prefix(piece.size());
        }
    }

private:
    void Seal(std::string_view plain, std::string& out)
    {
        cipher_.Seal(nonce_.Data(), plain, out);
        nonce_.Step();
    }

    std::string salt_;
    AeadCipher cipher_;
    NonceCounter nonce_;
    bool saltSent_ = false;
};

class AeadDecryptor : public SsDecryptor
{
public:
    AeadDecryptor(const SsCipherSpec& suite, const std::string& key) : suite_(suite), key_(key) {}

    bool Decrypt(std::string_view wire, std::string& plainOut) override
    {
        // Once broken, always broken: later bytes are neither buffered nor deciphered.
        if (broken_) return false;
        // pending_ keeps bytes that do not yet make a whole piece; used counts the bytes consumed
        // in this call, which are erased once at the end.
        pending_.append(wire);
        size_t used = 0;
        if (!cipher_) {
            // The salt is the first saltSize bytes of the stream; until all of it has arrived,
            // bytes just wait in pending_.
            if (pending_.size() < suite_.saltSize) return true;
            cipher_ = std::make_unique<AeadCipher>(
                suite_.aead,
                HkdfSha1(key_, std::string_view(pending_).substr(0, suite_.saltSize), kSubkeyInfo, suite_.keySize));
            used = suite_.saltSize;
        }
        while (!broken_ && OpenOne(std::string_view(pending_).substr(used), used, plainOut)) {}
        pending_.erase(0, used);
        return !broken_;
    }

private:
    // Opens the next whole chunk of rest, if there is one; advances used past it.
    bool OpenOne(std::string_view rest, size_t& used, std::string& plainOut)
    {
        // payloadSize_ is kept between calls when a length was opened but its payload is still
        // incomplete, so no length is opened twice and the nonce stays aligned.
        if (payloadSize_ == 0) {
            if (rest.size() < kLengthSize + kAeadTagSize) return false;
            unsigned char length[kLengthSize];
            if (!Open(rest.substr(0, kLengthSize + kAeadTagSize), reinterpret_cast<char*>(length))) return false;
            payloadSize_ = (size_t{length[0]} << 8) | length[1];
            // A zero or over-limit length breaks the stream, since the encryptor never writes one.
            if (payloadSize_ == 0 || payloadSize_ > kSsAeadPayloadMax) return broken_ = true, false;
            used += kLengthSize + kAeadTagSize;
            rest.remove_prefix(kLengthSize + kAeadTagSize);
        }
        if (rest.size() < payloadSize_ + kAeadTagSize) return false;
        const size_t at = plainOut.size();
        plainOut.resize(at + payloadSize_);
        // Nothing unauthenticated is handed on: the bytes deciphered before the tag check go again.
        if (!Open(rest.substr(0, payloadSize_ + kAeadTagSize), plainOut.data() + at)) return plainOut.resize(at), false;
        used += payloadSize_ + kAeadTagSize;
        payloadSize_ = 0;
        return true;
    }

    bool Open(std::string_view sealed, char* out)
    {
        if (!cipher_->Open(nonce_.Data(), sealed, out)) return broken_ = true, false;
        nonce_.Step();
        return true;
    }

    SsCipherSpec suite_;
    std::string key_;
    std::unique_ptr<AeadCipher> cipher_;
    NonceCounter nonce_;
    std::string pending_;
    size_t payloadSize_ = 0; // of the chunk whose length is already opened
    bool broken_ = false;
};

} // namespace

std::optional<SsCipherSpec> FindSsCipher(std::string_view name)
{
    // For the stream family, aead goes unused and saltSize is the 16-byte IV length.
    if (name == "aes-256-cfb") return SsCipherSpec{SsCipherSpec::Family::Stream, AeadKind::Aes256Gcm, 32, 16};
    if (name == "aes-256-gcm") return SsCipherSpec{SsCipherSpec::Family::Aead, AeadKind::Aes256Gcm, 32, 32};
    if (name == "chacha20-ietf-poly1305")
        return SsCipherSpec{SsCipherSpec::Family::Aead, AeadKind::ChaCha20Poly1305, 32, 32};
    return std::nullopt;
}

std::string SsMasterKey(std::string_view password, size_t keySize)
{
    std::string key, previous;
    while (key.size() < keySize) {
        // Each round digests the previous digest followed by the password, starting from an empty
        // one; with 16-byte digests a 32-byte key takes two rounds, and the resize cuts any
        // surplus.
        previous = Digest(HashKind::Md5, previous + std::string(password));
        key += previous;
    }
    key.resize(keySize);
    return key;
}

std::unique_ptr<SsEncryptor> MakeSsEncryptor(const SsCipherSpec& suite, const std::string& masterKey)
{
    // A fresh object per call gives each connection its own random IV or salt and its own nonce
    // counter.
    if (suite.family == SsCipherSpec::Family::Stream)
        return std::make_unique<StreamEncryptor>(masterKey, suite.saltSize);
    return std::make_unique<AeadEncryptor>(suite, masterKey);
}

std::unique_ptr<SsDecryptor> MakeSsDecryptor(const SsCipherSpec& suite, const std::string& masterKey)
{
    if (suite.family == SsCipherSpec::Family::Stream)
        return std::make_unique<StreamDecryptor>(masterKey, suite.saltSize);
    return std::make_unique<AeadDecryptor>(suite, masterKey);
}
