/*
 * Turns a text key into SQLCipher raw-key text by PBKDF2 stretching, and caches the result per
 * text key behind a mutex so repeated opens skip the stretching.
 */
#include "database_key.h"

#include "crypto.h"
#include "hex_text.h"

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
    return "x'" + HexText(key, sizeof key) + "'";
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
    // A failed derivation is not cached, so the next call with that key tries again.
    if (!raw.empty()) cache.emplace(std::string(textKey), raw);
    return raw;
}
