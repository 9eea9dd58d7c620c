// Turns the bytes of a skin file into the wide text the markup reader parses, by the encoding number the
// loaders take: 0 UTF-8 (a leading byte-order mark skipped), 1 UTF-16 with a mandatory byte-order mark,
// 2 the ANSI code page.
#pragma once

#include <cstddef>
#include <string>

namespace ZelUI {

// Returns nullptr on success, else the load error message.
const wchar_t* DecodeMarkupBytes(const unsigned char* bytes, size_t size, int encoding, std::wstring& text);

} // namespace ZelUI
