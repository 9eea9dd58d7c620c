// What each crypto library binding (crypto_openssl.cpp, crypto_tomcrypt.cpp) supplies beside the Hasher:
// the cipher over data already checked to be whole blocks. crypto.cpp holds what both share.
#pragma once

#include "crypto.h"

std::string Aes128EcbWholeBlocks(const Aes128Key& key, std::string_view data, CipherDirection direction);
