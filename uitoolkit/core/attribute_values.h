// Readers for the value forms of skin attributes: decimal number lists ("l,t,r,b", "cx,cy": numbers
// separated by exactly one character, missing numbers 0), hexadecimal colours with an optional "#",
// and booleans (true only for the exact text "true").
#pragma once

#include <cstdint>

namespace ZelUI {

void ParseNumberList(const wchar_t* text, long* numbers, int count);
uint32_t ParseColor(const wchar_t* text);
bool ParseBool(const wchar_t* text);
long ParseNumber(const wchar_t* text, long fallback = 0);

} // namespace ZelUI
