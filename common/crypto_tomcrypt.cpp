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
