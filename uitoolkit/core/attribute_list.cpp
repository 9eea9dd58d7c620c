/*
 * Walks the text with one pointer and stops at the first break in the name="value" form, so a
 * malformed tail simply drops out.
 */
#include "attribute_list.h"

namespace ZelUI {

std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(const wchar_t* text)
{
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    const wchar_t* p = text ? text : L"";
    while (*p != L'\0') {
        // A leading space, or a second space between pairs, ends reading.
        if (*p == L' ') break;
        const wchar_t* name = p;
        while (*p != L'\0' && *p != L'=') ++p;
        // An empty name, or a name not followed directly by =", ends reading.
        if (*p != L'=' || p == name || p[1] != L'"') break;
        std::wstring key(name, p);
        p += 2;
        const wchar_t* value = p;
        while (*p != L'\0' && *p != L'"') ++p;
        if (*p != L'"') break;
        pairs.emplace_back(std::move(key), std::wstring(value, p));
        ++p;
        // After the closing quote only a single space may continue: a="1" b="2" gives two pairs,
        // a="1"b="2" only the first.
        if (*p != L' ') break;
        ++p;
    }
    return pairs;
}

} // namespace ZelUI
