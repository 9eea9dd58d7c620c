// Windows conversions: the system converters with the running system's ANSI code page.
#include "text_convert.h"

#include <windows.h>

#include <climits>

namespace {

// The system converters take int lengths; texts beyond that are cut rather than misread.
int ClampLength(size_t length) { return length > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length); }

std::string FromWide(UINT codePage, std::wstring_view text)
{
    if (text.empty()) return {};
    const int inLength = ClampLength(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), inLength, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), inLength, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring ToWide(UINT codePage, std::string_view text)
{
    if (text.empty()) return {};
    const int inLength = ClampLength(text.size());
    const int size = MultiByteToWideChar(codePage, 0, text.data(), inLength, nullptr, 0);
    if (size <= 0) return {};
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), inLength, out.data(), size);
    return out;
}

} // namespace

std::string WideToAnsi(std::wstring_view text) { return FromWide(CP_ACP, text); }

std::wstring AnsiToWide(std::string_view text) { return ToWide(CP_ACP, text); }

std::string WideToUtf8(std::wstring_view text) { return FromWide(CP_UTF8, text); }

std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }

bool SetAnsiCodePage(const char*)
{
    return false; // the system's code page rules on Windows
}
