/*
 * Binds the crypto interface to OpenSSL's EVP calls. Each Hasher and Aes256CfbStream keeps one
 * context for its whole life; AeadCipher keeps one for sealing and one for opening, each with its
 * key loaded once so that a message only sets its nonce. Most failures throw, std::runtime_error
 * for a failing library call and std::invalid_argument for most unacceptable sizes, while
 * Pbkdf2HmacSha256 and AeadCipher::Open answer false instead.
 */
#include "crypto_library.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Only the three listed kinds have an algorithm; any other value of the enum throws.
const EVP_MD* Algorithm(HashKind kind)
{
    switch (kind) {
    case HashKind::Md5:
        return EVP_md5();
    case HashKind::Sha1:
        return EVP_sha1();
    case HashKind::Sha256:
        return EVP_sha256();
    }
    throw std::invalid_argument("unknown hash kind");
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

struct Hasher::State
{
    // Null when allocation fails; the constructor checks it before first use.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

Hasher::Hasher(HashKind kind) : kind_(kind), state_(std::make_unique<State>())
{
    if (!state_->context || EVP_DigestInit_ex(state_->context.get(), Algorithm(kind_), nullptr) != 1)
        throw std::runtime_error("digest start failed");
}

Hasher::~Hasher() = default;

void Hasher::Update(const void* data, size_t size)
{
    if (EVP_DigestUpdate(state_->context.get(), data, size) != 1) throw std::runtime_error("digest update failed");
}

std::string Hasher::Finish()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The context is started again after the final step, so the same Hasher can digest new data;
    // size comes back as 16, 20 or 32 bytes for the three kinds.
    if (EVP_DigestFinal_ex(state_->context.get(), digest, &size) != 1 ||
        EVP_DigestInit_ex(state_->context.get(), Algorithm(kind_), nullptr) != 1)
        throw std::runtime_error("digest finish failed");
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Aes128EcbWholeBlocks(const Aes128Key& key, std::string_view data, CipherDirection direction)
{
    // OpenSSL takes lengths as int, so larger input is refused before the cast.
    if (data.size() > INT_MAX) throw std::invalid_argument("cipher input too large");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const int encrypt = direction == CipherDirection::Encrypt ? 1 : 0;
    // With padding off the output is exactly as long as the input: 48 bytes in, 48 bytes out.
    std::string out(data.size(), '\0');
    int written = 0;
    // Padding is off: the caller hands whole blocks and expects exactly as many back.
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) != 1 ||
        static_cast<size_t>(written) != data.size())
        throw std::runtime_error("cipher failed");
    return out;
}

bool Pbkdf2HmacSha256(std::string_view password, std::string_view salt, unsigned iterations, unsigned char* out,
                      size_t outSize)
{
    // Values beyond int are refused with false rather than cut short by the casts.
    if (password.size() > INT_MAX || salt.size() > INT_MAX || outSize > INT_MAX || iterations > INT_MAX) return false;
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                             static_cast<int>(iterations), EVP_sha256(), static_cast<int>(outSize), out) == 1;
}

std::string RandomBytes(size_t size)
{
    std::string out(size, '\0');
    if (size > INT_MAX || RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(size)) != 1)
        throw std::runtime_error("random source failed");
    return out;
}

std::string HkdfSha1(std::string_view key, std::string_view salt, std::string_view info, size_t size)
{
    // HKDF through OpenSSL's key-derivation context: hash, salt, key and info are set in turn, and
    // the derive must fill exactly size bytes or the call throws.
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                        &EVP_PKEY_CTX_free);
    std::string out(size, '\0');
    size_t outSize = size;
    const auto bytes = [](std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_hkdf_md(context.get(), EVP_sha1()) != 1 ||
        EVP_PKEY_CTX_set1_hkdf_salt(context.get(), bytes(salt), static_cast<int>(salt.size())) != 1 ||
        EVP_PKEY_CTX_set1_hkdf_key(context.get(), bytes(key), static_cast<int>(key.size())) != 1 ||
        EVP_PKEY_CTX_add1_hkdf_info(context.get(), bytes(info), static_cast<int>(info.size())) != 1 ||
        EVP_PKEY_derive(context.get(), reinterpret_cast<unsigned char*>(out.data()), &outSize) != 1 || outSize != size)
        throw std::runtime_error("key derivation failed");
    return out;
}

struct Aes256CfbStream::State
{
    CipherContext context{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
};

Aes256CfbStream::Aes256CfbStream(std::string_view key, std::string_view iv, CipherDirection direction)
    : state_(std::make_unique<State>())
{
    // Checked before the library reads them, since it takes the key and IV lengths from the
    // cipher, not from the views.
    if (key.size() != 32 || iv.size() != 16) throw std::invalid_argument("AES-256-CFB needs a 32-byte key, 16-byte IV");
    if (!state_->context || EVP_CipherInit_ex(state_->context.get(), EVP_aes_256_cfb128(), nullptr,
                                              reinterpret_cast<const unsigned char*>(key.data()),
                                              reinterpret_cast<const unsigned char*>(iv.data()),
                                              direction == CipherDirection::Encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cipher start failed");
}

Aes256CfbStream::~Aes256CfbStream() = default;

void Aes256CfbStream::Process(const char* in, char* out, size_t size)
{
    while (size > 0) {
        // Lengths are int here, so large input goes in pieces of at most INT_MAX / 2 bytes; CFB
        // keeps its position across calls, so the pieces join into one stream.
        const int piece = static_cast<int>(std::min<size_t>(size, INT_MAX / 2));
        int written = 0;
        // A stream mode writes as many bytes as it reads; any other count is treated as a failure.
        if (EVP_CipherUpdate(state_->context.get(), reinterpret_cast<unsigned char*>(out), &written,
                             reinterpret_cast<const unsigned char*>(in), piece) != 1 ||
            written != piece)
            throw std::runtime_error("cipher failed");
        in += piece;
        out += piece;
        size -= piece;
    }
}

struct AeadCipher::State
{
    // Two contexts so that sealing and opening each keep their own direction and loaded key.
    CipherContext seal{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
    CipherContext open{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
};

namespace {

// Loads the key once; each message then only sets its nonce.
void StartAead(EVP_CIPHER_CTX* context, AeadKind kind, std::string_view key, int encrypt)
{
    const EVP_CIPHER* cipher = kind == AeadKind::Aes256Gcm ? EVP_aes_256_gcm() : EVP_chacha20_poly1305();
    // The nonce length must be set after the cipher is chosen and before the key, which is loaded
    // without a nonce.
    if (!context || EVP_CipherInit_ex(context, cipher, nullptr, nullptr, nullptr, encrypt) != 1 ||
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_SET_IVLEN, static_cast<int>(kAeadNonceSize), nullptr) != 1 ||
        EVP_CipherInit_ex(context, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                          encrypt) != 1)
        throw std::runtime_error("cipher start failed");
}

bool AddAad(EVP_CIPHER_CTX* context, std::string_view aad)
{
    int written = 0;
    // AAD goes through update with no output buffer; empty AAD skips the call.
    return aad.empty() ||
           EVP_CipherUpdate(context, nullptr, &written, reinterpret_cast<const unsigned char*>(aad.data()),
                            static_cast<int>(aad.size())) == 1;
}

} // namespace

AeadCipher::AeadCipher(AeadKind kind, std::string_view key) : kind_(kind), state_(std::make_unique<State>())
{
    // Both AEAD kinds here use 256-bit keys.
    if (key.size() != 32) throw std::invalid_argument("AEAD ciphers here take a 32-byte key");
    StartAead(state_->seal.get(), kind_, key, 1);
    StartAead(state_->open.get(), kind_, key, 0);
}

AeadCipher::~AeadCipher() = default;

void AeadCipher::Seal(const uint8_t* nonce, std::string_view plain, std::string& out, std::string_view aad)
{
    if (plain.size() > INT_MAX) throw std::invalid_argument("message too large");
    EVP_CIPHER_CTX* context = state_->seal.get();
    // Appends after what out already holds: with 2 bytes there and 10 bytes of plain text, out
    // grows to 28, with the cipher text at 2 to 11 and the tag at 12 to 27.
    const size_t at = out.size();
    out.resize(at + plain.size() + kAeadTagSize);
    auto* to = reinterpret_cast<unsigned char*>(out.data() + at);
    int written = 0, last = 0;
    // Passing only the nonce keeps the key that StartAead loaded.
    if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nonce, 1) != 1 || !AddAad(context, aad) ||
        EVP_CipherUpdate(context, to, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                         static_cast<int>(plain.size())) != 1 ||
        EVP_CipherFinal_ex(context, to + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_GET_TAG, static_cast<int>(kAeadTagSize), to + plain.size()) != 1)
        throw std::runtime_error("cipher failed");
}

bool AeadCipher::Open(const uint8_t* nonce, std::string_view sealed, char* plainOut, std::string_view aad)
{
    // Anything shorter than a tag holds no message; 28 sealed bytes give 12 bytes of plain text.
    if (sealed.size() < kAeadTagSize || sealed.size() > INT_MAX) return false;
    EVP_CIPHER_CTX* context = state_->open.get();
    const size_t size = sealed.size() - kAeadTagSize;
    auto* to = reinterpret_cast<unsigned char*>(plainOut);
    std::array<unsigned char, kAeadTagSize> tag;
    // The tag is copied because the control call takes a writable pointer.
    std::copy(sealed.end() - kAeadTagSize, sealed.end(), tag.begin());
    int written = 0, last = 0;
    // Steps run in order and stop at the first failure; the tag is set before the final step,
    // which is where it is checked, so on false the bytes already in plainOut must not be used.
    return EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nonce, 0) == 1 && AddAad(context, aad) &&
           EVP_CipherUpdate(context, to, &written, reinterpret_cast<const unsigned char*>(sealed.data()),
                            static_cast<int>(size)) == 1 &&
           EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_SET_TAG, static_cast<int>(kAeadTagSize), tag.data()) == 1 &&
           EVP_CipherFinal_ex(context, to + written, &last) == 1;
}
