// The remembered password is Base64 over its bytes in the ANSI code page. That only hides it from a
// casual glance. Decoding reads groups of four characters and stops at "=", at the first character
// outside the Base64 alphabet or at the end; a final group of two or three characters gives one or two
// bytes, a single leftover character nothing. The bytes end at the first zero, as a typed password has none.
#pragma once

#include <string>

std::wstring EncodeSavedPassword(const std::wstring& password);
std::wstring DecodeSavedPassword(const std::wstring& text);
