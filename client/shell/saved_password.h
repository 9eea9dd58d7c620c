// The remembered password is its bytes in the ANSI code page sealed with the user's data-protection key,
// stored as the marker followed by Base64 of the sealed blob: only this user on this machine can read it.
// When the system cannot seal it, nothing is remembered (an empty value) rather than the password in clear.
// Older clients stored plain Base64 over the bytes, which only hid the password from a casual glance: such
// a value (it never starts with the marker, whose ":" is outside the Base64 alphabet) still reads, and the
// next save seals it. Base64 is read in groups of four characters and stops at "=", at the first character
// outside the alphabet or at the end; a final group of two or three characters gives one or two bytes, a
// single leftover character nothing. The bytes end at the first zero, as a typed password has none. A
// sealed value that does not unseal (copied from another user or machine, or changed) reads as empty.
#pragma once

#include <string>

class IUserDataProtection;

inline constexpr wchar_t kSealedPasswordMarker[] = L"dpapi:";
std::wstring EncodeSavedPassword(const std::wstring& password, const IUserDataProtection& protection);
std::wstring DecodeSavedPassword(const std::wstring& text, const IUserDataProtection& protection);
