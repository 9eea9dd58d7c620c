#include "digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace kavo::server {
namespace {

std::string Hex(const unsigned char* bytes, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

DigestContext StartDigest(const EVP_MD* type)
{
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1) throw std::runtime_error("digest init");
    return context;
}

std::string FinishDigest(EVP_MD_CTX* context)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context, digest, &size) != 1) throw std::runtime_error("digest final");
    return Hex(digest, size);
}

std::string DigestHex(const EVP_MD* type, std::string_view data)
{
    DigestContext context = StartDigest(type);
    EVP_DigestUpdate(context.get(), data.data(), data.size());
    return FinishDigest(context.get());
}

} // namespace

std::string Md5Hex(std::string_view data) { return DigestHex(EVP_md5(), data); }
std::string Sha256Hex(std::string_view data) { return DigestHex(EVP_sha256(), data); }

std::optional<std::string> Sha256FileHex(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    DigestContext context = StartDigest(EVP_sha256());
    char block[65536];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        EVP_DigestUpdate(context.get(), block, static_cast<size_t>(file.gcount()));
    if (file.bad()) return std::nullopt;
    return FinishDigest(context.get());
}

std::string RandomHex(size_t bytes)
{
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return Hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

} // namespace kavo::server
