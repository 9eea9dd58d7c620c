// The database cipher key. SQLCipher stretches a text key with 64,000 PBKDF2 rounds on every open, which
// costs about 150 ms under Wine; the catalogue opens its file around every operation. So the text key is
// stretched here once per process (PBKDF2-HMAC-SHA256, 64,000 rounds, a fixed application salt) into a
// 256-bit key, and SQLCipher gets that as a raw key "x'<64 hex digits>'", which it uses without stretching.
// A file written under a text key stays unreadable without that text key; SQLCipher's per-page IVs and
// HMACs stay as they are.
#pragma once

#include <string>
#include <string_view>

// The raw-key text for SQLCipher derived from `textKey`; "" when derivation failed. Cached per key.
std::string SqlCipherRawKey(std::string_view textKey);
