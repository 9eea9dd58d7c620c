// Any bytes, read as UTF-8, as ANSI text and as wide units: every conversion must end, stay inside its
// input, and give text that converts back to itself once it is valid.
#include "text_convert.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::wstring fromUtf8 = Utf8ToWide(bytes);
    const std::string utf8 = WideToUtf8(fromUtf8);
    if (Utf8ToWide(utf8) != fromUtf8) __builtin_trap(); // valid UTF-8 decodes to what produced it

    const std::wstring fromAnsi = AnsiToWide(bytes);
    const std::string ansi = WideToAnsi(fromAnsi);
    if (AnsiToWide(ansi) != fromAnsi) __builtin_trap(); // what the code page gave back, it takes again

    std::wstring units(size / sizeof(wchar_t), L'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(wchar_t));
    (void)WideToAnsi(units);
    (void)WideToUtf8(units);
    (void)Utf8ToAnsi(bytes);
    return 0;
}
