#include "pbkdf2.h"

#include <tomcrypt.h>

#include <mutex>

namespace {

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
