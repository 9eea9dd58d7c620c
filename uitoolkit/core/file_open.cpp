/*
 * Host build of the file readers, with the POSIX fseeko and ftello calls standing in for the
 * Windows 64-bit ones.
 */
#include "file_open.h"

#include "text_convert.h"

#include <algorithm>

namespace ZelUI {

std::FILE* OpenFileForReading(const std::wstring& path)
{
    std::wstring portable = path;
    std::replace(portable.begin(), portable.end(), L'\\', L'/');
    return std::fopen(WideToUtf8(portable).c_str(), "rb");
}

bool SeekFile(std::FILE* file, uint64_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

bool FileLength(std::FILE* file, uint64_t& length)
{
    if (fseeko(file, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(file);
    if (end < 0) return false;
    length = static_cast<uint64_t>(end);
    // Measuring moves to the end, so a successful call rewinds to the start before the file is
    // read.
    return fseeko(file, 0, SEEK_SET) == 0;
}

} // namespace ZelUI
