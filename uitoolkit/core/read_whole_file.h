// Reading a skin file whole, with the toolkit's load error messages.
#pragma once

#include <string>
#include <vector>

namespace ZelUI {

// Reads a whole file of at most limit bytes; returns nullptr or one of the load error messages
// ("Error opening file", "File is empty", "File too large", "Could not read file").
const wchar_t* ReadWholeFile(const std::wstring& path, size_t limit, std::vector<unsigned char>& bytes);

} // namespace ZelUI
