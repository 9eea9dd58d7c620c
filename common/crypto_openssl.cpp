#include "crypto_library.h"

#include <openssl/evp.h>

#include <climits>
#include <stdexcept>

namespace {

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
    if (EVP_DigestFinal_ex(state_->context.get(), digest, &size) != 1 ||
        EVP_DigestInit_ex(state_->context.get(), Algorithm(kind_), nullptr) != 1)
        throw std::runtime_error("digest finish failed");
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Aes128EcbWholeBlocks(const Aes128Key& key, std::string_view data, CipherDirection direction)
{
    if (data.size() > INT_MAX) throw std::invalid_argument("cipher input too large");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const int encrypt = direction == CipherDirection::Encrypt ? 1 : 0;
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
    if (password.size() > INT_MAX || salt.size() > INT_MAX || outSize > INT_MAX || iterations > INT_MAX) return false;
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                             static_cast<int>(iterations), EVP_sha256(), static_cast<int>(outSize), out) == 1;
}
