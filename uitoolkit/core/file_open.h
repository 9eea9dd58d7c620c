// Opening a file by a wide path for reading, with other readers allowed, and reading it whole. The
// Windows build opens the path as UTF-16; the host build passes it as UTF-8 with backslashes turned into
// slashes, so skins that name "folder\\file" work in host tests too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ZelUI {

std::FILE* OpenFileForReading(const std::wstring& path);
bool SeekFile(std::FILE* file, uint64_t offset);
bool FileLength(std::FILE* file, uint64_t& length);

// Reads a whole file of at most limit bytes; returns nullptr or one of the load error messages
// ("Error opening file", "File is empty", "File too large", "Could not read file").
const wchar_t* ReadWholeFile(const std::wstring& path, size_t limit, std::vector<unsigned char>& bytes);

} // namespace ZelUI
