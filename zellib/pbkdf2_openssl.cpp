/*
 * Computes PBKDF2-HMAC-SHA256 through OpenSSL, whose call takes int sizes.
 */
#include "pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

bool Pbkdf2HmacSha256(std::string_view password, std::string_view salt, unsigned iterations, unsigned char* out,
                      size_t outSize)
{
    // A size or count above INT_MAX would not survive the casts to int below, so the call fails
    // instead.
    if (password.size() > INT_MAX || salt.size() > INT_MAX || outSize > INT_MAX || iterations > INT_MAX) return false;
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                             static_cast<int>(iterations), EVP_sha256(), static_cast<int>(outSize), out) == 1;
}
