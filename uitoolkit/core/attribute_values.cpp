/*
 * Value readers that tolerate a null or empty text and never fail; anything unreadable turns into
 * 0 or the fallback.
 */
#include "attribute_values.h"

#include <cwchar>

namespace ZelUI {

void ParseNumberList(const wchar_t* text, long* numbers, int count)
{
    const wchar_t* p = text ? text : L"";
    for (int i = 0; i < count; ++i) {
        wchar_t* end = nullptr;
        // For "1,,3" this reads 1, then 0 (wcstol leaves end at the comma), then 3; once the text
        // runs out every remaining number is 0.
        numbers[i] = (*p != L'\0') ? std::wcstol(p, &end, 10) : 0;
        if (end != nullptr) p = end;
        if (*p != L'\0') ++p; // exactly one separator
    }
}

uint32_t ParseColor(const wchar_t* text)
{
    const wchar_t* p = text ? text : L"";
    while (*p == L' ' || *p == L'\t') ++p;
    if (*p == L'#') ++p;
    // Hex digits are read up to the first non-hex character, so "#FF102030" gives 0xFF102030.
    return static_cast<uint32_t>(std::wcstoul(p, nullptr, 16));
}

bool ParseBool(const wchar_t* text) { return text != nullptr && std::wcscmp(text, L"true") == 0; }

long ParseNumber(const wchar_t* text, long fallback)
{
    if (text == nullptr || *text == L'\0') return fallback;
    // Text that is present but not a number gives 0, not the fallback.
    return std::wcstol(text, nullptr, 10);
}

} // namespace ZelUI
