#include "database_key.h"

#include "pbkdf2.h"

#include <map>
#include <mutex>

namespace {

constexpr std::string_view kSalt = "ZelLib.catalogue.key.v1";
constexpr unsigned kRounds = 64000;
constexpr size_t kKeyBytes = 32;

std::string DeriveRawKey(std::string_view textKey)
{
    unsigned char key[kKeyBytes];
    if (!Pbkdf2HmacSha256(textKey, kSalt, kRounds, key, sizeof key)) return {};
    static const char kHex[] = "0123456789ABCDEF";
    std::string raw = "x'";
    for (unsigned char b : key) {
        raw += kHex[b >> 4];
        raw += kHex[b & 15];
    }
    raw += '\'';
    return raw;
}

} // namespace

std::string SqlCipherRawKey(std::string_view textKey)
{
    static std::mutex lock;
    static std::map<std::string, std::string, std::less<>> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto found = cache.find(textKey);
    if (found != cache.end()) return found->second;
    std::string raw = DeriveRawKey(textKey);
    if (!raw.empty()) cache.emplace(std::string(textKey), raw);
    return raw;
}
