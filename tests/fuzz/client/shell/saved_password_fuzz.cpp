// Any stored text, read as the saved password (old Base64 or sealed behind the marker): decoding must stay
// inside its input, and whatever bytes a text decodes to must encode to a text that decodes to the same
// bytes again.
#include "client/shell/base64.h"
#include "client/shell/saved_password.h"
#include "fake_user_data_protection.h"

#include "text_convert.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = DecodeBase64Leniently(bytes);
    if (decoded.size() > size) __builtin_trap();
    if (DecodeBase64Leniently(EncodeBase64(decoded)) != decoded) __builtin_trap();
    if (DecodeBase64Leniently(EncodeBase64(bytes)) != bytes) __builtin_trap();

    const FakeUserDataProtection protection;
    (void)DecodeSavedPassword(AnsiToWide(bytes), protection);
    (void)DecodeSavedPassword(kSealedPasswordMarker + AnsiToWide(bytes), protection);
    std::wstring units(size / sizeof(wchar_t), L'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(wchar_t));
    (void)DecodeSavedPassword(units, protection);
    return 0;
}
