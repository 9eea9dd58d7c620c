// PBKDF2 with HMAC-SHA256 from the crypto library each build already carries for SQLCipher: OpenSSL in
// the host build, libtomcrypt in the Windows build.
#pragma once

#include <cstddef>
#include <string_view>

bool Pbkdf2HmacSha256(std::string_view password, std::string_view salt, unsigned iterations, unsigned char* out,
                      size_t outSize);
