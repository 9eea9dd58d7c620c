#include "pbkdf2.h"

#include <tomcrypt.h>

#include <mutex>

namespace {

// libtomcrypt's descriptor table is not locked. SQLCipher registers its hashes when a key is first set,
// and every key reaches SQLCipher only after it went through here, so registering SHA-256 once, before
// anything else, keeps the two from racing.
int Sha256Index()
{
    static std::once_flag once;
    static int index = -1;
    std::call_once(once, [] { index = register_hash(&sha256_desc); });
    return index;
}

} // namespace

bool Pbkdf2HmacSha256(std::string_view password, std::string_view salt, unsigned iterations, unsigned char* out,
                      size_t outSize)
{
    const int hash = Sha256Index();
    if (hash < 0) return false;
    unsigned long outLength = static_cast<unsigned long>(outSize);
    return pkcs_5_alg2(reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), static_cast<int>(iterations),
                       hash, out, &outLength)
               == CRYPT_OK
           && outLength == outSize;
}
