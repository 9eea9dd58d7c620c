#include "crypto_library.h"

#include <tomcrypt.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace {

// The descriptors are called directly rather than through libtomcrypt's registration table: that table is
// unlocked and shared with SQLCipher, which insists on holding slot 0 of it (see Sha256Index).
const ltc_hash_descriptor& Descriptor(HashKind kind)
{
    switch (kind) {
    case HashKind::Md5:
        return md5_desc;
    case HashKind::Sha1:
        return sha1_desc;
    case HashKind::Sha256:
        return sha256_desc;
    }
    throw std::invalid_argument("unknown hash kind");
}

void Check(int status, const char* what)
{
    if (status != CRYPT_OK) throw std::runtime_error(std::string(what) + ": " + error_to_string(status));
}

// libtomcrypt counts lengths in unsigned long, 32 bits on Windows: feed larger input in pieces.
constexpr size_t kLargestPiece = 1u << 30;

// libtomcrypt keeps one unlocked table of hash descriptors for the whole library. SQLCipher's libtomcrypt
// provider registers SHA-1 on its first use and takes the index register_hash returns for an error code:
// anything but slot 0 makes it give up half-initialised, holding its PRNG mutex, and the next thread that
// opens a keyed database waits forever. So SHA-1 is put into slot 0 here, before SHA-256, and SQLCipher
// finds it there. Both happen once, under call_once, before this library hands SQLCipher any key.
int Sha256Index()
{
    static std::once_flag once;
    static int index = -1;
    std::call_once(once, [] {
        if (register_hash(&sha1_desc) == 0) index = register_hash(&sha256_desc);
    });
    return index;
}

} // namespace

struct Hasher::State
{
    hash_state state;
};

Hasher::Hasher(HashKind kind) : kind_(kind), state_(std::make_unique<State>())
{
    Check(Descriptor(kind_).init(&state_->state), "digest start");
}

Hasher::~Hasher() = default;

void Hasher::Update(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const size_t piece = std::min(size, kLargestPiece);
        Check(Descriptor(kind_).process(&state_->state, bytes, static_cast<unsigned long>(piece)), "digest update");
        bytes += piece;
        size -= piece;
    }
}

std::string Hasher::Finish()
{
    const ltc_hash_descriptor& descriptor = Descriptor(kind_);
    std::string digest(descriptor.hashsize, '\0');
    Check(descriptor.done(&state_->state, reinterpret_cast<unsigned char*>(digest.data())), "digest finish");
    Check(descriptor.init(&state_->state), "digest start");
    return digest;
}

std::string Aes128EcbWholeBlocks(const Aes128Key& key, std::string_view data, CipherDirection direction)
{
    symmetric_key schedule;
    Check(aes_desc.setup(key.data(), static_cast<int>(key.size()), 0, &schedule), "cipher key");
    const auto cipher = direction == CipherDirection::Encrypt ? aes_desc.ecb_encrypt : aes_desc.ecb_decrypt;
    std::string out(data.size(), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    int status = CRYPT_OK;
    for (size_t at = 0; at < data.size() && status == CRYPT_OK; at += 16) status = cipher(in + at, to + at, &schedule);
    aes_desc.done(&schedule);
    Check(status, "cipher");
    return out;
}

bool Pbkdf2HmacSha256(std::string_view password, std::string_view salt, unsigned iterations, unsigned char* out,
                      size_t outSize)
{
    const int hash = Sha256Index();
    if (hash < 0) return false;
    unsigned long outLength = static_cast<unsigned long>(outSize);
    return pkcs_5_alg2(reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), static_cast<int>(iterations),
                       hash, out, &outLength) == CRYPT_OK &&
           outLength == outSize;
}

namespace {

// HKDF and the CFB mode find their algorithms through the registration table; SHA-1 sits in slot 0 (see
// Sha256Index) and AES is registered once, before the first use.
int AesIndex()
{
    static std::once_flag once;
    static int index = -1;
    std::call_once(once, [] { index = register_cipher(&aes_desc); });
    if (index < 0) throw std::runtime_error("cipher registration failed");
    return index;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

} // namespace

std::string RandomBytes(size_t size)
{
    std::string out(size, '\0');
    if (rng_get_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<unsigned long>(size), nullptr) != size)
        throw std::runtime_error("random source failed");
    return out;
}

std::string HkdfSha1(std::string_view key, std::string_view salt, std::string_view info, size_t size)
{
    if (Sha256Index() < 0) throw std::runtime_error("hash registration failed");
    std::string out(size, '\0');
    Check(hkdf(0, Bytes(salt), salt.size(), Bytes(info), info.size(), Bytes(key), key.size(),
               reinterpret_cast<unsigned char*>(out.data()), size),
          "key derivation");
    return out;
}

struct Aes256CfbStream::State
{
    symmetric_CFB cfb;
    CipherDirection direction;
};

Aes256CfbStream::Aes256CfbStream(std::string_view key, std::string_view iv, CipherDirection direction)
    : state_(std::make_unique<State>())
{
    if (key.size() != 32 || iv.size() != 16) throw std::invalid_argument("AES-256-CFB needs a 32-byte key, 16-byte IV");
    state_->direction = direction;
    Check(cfb_start(AesIndex(), Bytes(iv), Bytes(key), 32, 0, &state_->cfb), "cipher start");
}

Aes256CfbStream::~Aes256CfbStream() { cfb_done(&state_->cfb); }

void Aes256CfbStream::Process(const char* in, char* out, size_t size)
{
    while (size > 0) {
        const size_t piece = std::min(size, kLargestPiece);
        const auto* from = reinterpret_cast<const unsigned char*>(in);
        auto* to = reinterpret_cast<unsigned char*>(out);
        Check(state_->direction == CipherDirection::Encrypt ? cfb_encrypt(from, to, piece, &state_->cfb)
                                                            : cfb_decrypt(from, to, piece, &state_->cfb),
              "cipher");
        in += piece;
        out += piece;
        size -= piece;
    }
}

struct AeadCipher::State
{
    gcm_state gcm;
    chacha20poly1305_state chacha;
    std::string key;
};

AeadCipher::AeadCipher(AeadKind kind, std::string_view key) : kind_(kind), state_(std::make_unique<State>())
{
    if (key.size() != 32) throw std::invalid_argument("AEAD ciphers here take a 32-byte key");
    if (kind_ == AeadKind::Aes256Gcm) Check(gcm_init(&state_->gcm, AesIndex(), Bytes(key), 32), "cipher start");
    state_->key = std::string(key);
}

AeadCipher::~AeadCipher() = default;

namespace {

// One message through either AEAD; the tag is written to tag.
int ProcessAead(AeadKind kind, gcm_state* gcm, chacha20poly1305_state* chacha, const std::string& key,
                const uint8_t* nonce, std::string_view aad, const unsigned char* in, size_t size, unsigned char* out,
                unsigned char* tag, CipherDirection direction)
{
    unsigned long tagSize = kAeadTagSize;
    const bool encrypt = direction == CipherDirection::Encrypt;
    if (kind == AeadKind::Aes256Gcm) {
        int status;
        if ((status = gcm_reset(gcm)) != CRYPT_OK || (status = gcm_add_iv(gcm, nonce, kAeadNonceSize)) != CRYPT_OK ||
            (status = gcm_add_aad(gcm, Bytes(aad), aad.size())) != CRYPT_OK)
            return status;
        // gcm_process only reads the output buffer when deciphering, so in and out swap roles there.
        if (size > 0 &&
            (status = encrypt ? gcm_process(gcm, const_cast<unsigned char*>(in), size, out, GCM_ENCRYPT)
                              : gcm_process(gcm, out, size, const_cast<unsigned char*>(in), GCM_DECRYPT)) != CRYPT_OK)
            return status;
        return gcm_done(gcm, tag, &tagSize);
    }
    // chacha20poly1305_done wipes the key with the rest of the state, so each message starts from the key.
    int status;
    if ((status = chacha20poly1305_init(chacha, Bytes(key), key.size())) != CRYPT_OK ||
        (status = chacha20poly1305_setiv(chacha, nonce, kAeadNonceSize)) != CRYPT_OK ||
        (!aad.empty() && (status = chacha20poly1305_add_aad(chacha, Bytes(aad), aad.size())) != CRYPT_OK))
        return status;
    if (size > 0 && (status = encrypt ? chacha20poly1305_encrypt(chacha, in, size, out)
                                      : chacha20poly1305_decrypt(chacha, in, size, out)) != CRYPT_OK)
        return status;
    return chacha20poly1305_done(chacha, tag, &tagSize);
}

} // namespace

void AeadCipher::Seal(const uint8_t* nonce, std::string_view plain, std::string& out, std::string_view aad)
{
    const size_t at = out.size();
    out.resize(at + plain.size() + kAeadTagSize);
    auto* to = reinterpret_cast<unsigned char*>(out.data() + at);
    Check(ProcessAead(kind_, &state_->gcm, &state_->chacha, state_->key, nonce, aad, Bytes(plain), plain.size(), to,
                      to + plain.size(), CipherDirection::Encrypt),
          "cipher");
}

bool AeadCipher::Open(const uint8_t* nonce, std::string_view sealed, char* plainOut, std::string_view aad)
{
    if (sealed.size() < kAeadTagSize) return false;
    const size_t size = sealed.size() - kAeadTagSize;
    unsigned char tag[kAeadTagSize];
    if (ProcessAead(kind_, &state_->gcm, &state_->chacha, state_->key, nonce, aad, Bytes(sealed), size,
                    reinterpret_cast<unsigned char*>(plainOut), tag, CipherDirection::Decrypt) != CRYPT_OK)
        return false;
    return mem_neq(tag, Bytes(sealed) + size, kAeadTagSize) == 0;
}
