#include "client/shell/saved_password.h"
#include "client/shell/base64.h"

#include "text_convert.h"

#include <algorithm>

std::wstring EncodeSavedPassword(const std::wstring& password)
{
    return AnsiToWide(EncodeBase64(WideToAnsi(password)));
}

std::wstring DecodeSavedPassword(const std::wstring& text)
{
    std::string bytes = DecodeBase64Leniently(WideToAnsi(text));
    bytes.resize(std::min(bytes.size(), bytes.find('\0'))); // find gives npos when there is no zero
    return AnsiToWide(bytes);
}
