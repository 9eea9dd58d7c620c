/*
 * Turns a password into the stored setting text and back: sealed through the given protection and
 * put as Base64 behind the marker, while text without the marker is read as the older plain
 * Base64.
 */
#include "client/shell/saved_password.h"
#include "client/shell/base64.h"
#include "client/shell/user_data_protection.h"

#include "text_convert.h"

#include <algorithm>
#include <string_view>

namespace {

std::wstring PasswordFromAnsiBytes(std::string bytes)
{
    // Example: the bytes a, b, zero, c keep only a and b.
    bytes.resize(std::min(bytes.size(), bytes.find('\0'))); // find gives npos when there is no zero
    return AnsiToWide(bytes);
}

} // namespace

std::wstring EncodeSavedPassword(const std::wstring& password, const IUserDataProtection& protection)
{
    const std::optional<std::string> sealed = protection.Seal(WideToAnsi(password));
    if (!sealed) return std::wstring();
    return kSealedPasswordMarker + AnsiToWide(EncodeBase64(*sealed));
}

std::wstring DecodeSavedPassword(const std::wstring& text, const IUserDataProtection& protection)
{
    const std::wstring_view marker(kSealedPasswordMarker);
    if (text.compare(0, marker.size(), marker) != 0)
        return PasswordFromAnsiBytes(DecodeBase64Leniently(WideToAnsi(text)));
    const std::optional<std::string> bytes =
        protection.Unseal(DecodeBase64Leniently(WideToAnsi(text.substr(marker.size()))));
    // A failed unseal gives an empty password, not the raw blob.
    return bytes ? PasswordFromAnsiBytes(*bytes) : std::wstring();
}
