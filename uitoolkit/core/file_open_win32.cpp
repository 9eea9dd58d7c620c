/*
 * Windows build: paths stay UTF-16 and offsets use 64-bit seeks.
 */
#include "file_open.h"

#include <share.h>

namespace ZelUI {

// _SH_DENYNO lets other processes keep the file open for reading or writing.
std::FILE* OpenFileForReading(const std::wstring& path) { return _wfsopen(path.c_str(), L"rb", _SH_DENYNO); }

bool SeekFile(std::FILE* file, uint64_t offset) { return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0; }

bool FileLength(std::FILE* file, uint64_t& length)
{
    if (_fseeki64(file, 0, SEEK_END) != 0) return false;
    const __int64 end = _ftelli64(file);
    if (end < 0) return false;
    length = static_cast<uint64_t>(end);
    // As in the host build, a successful call leaves the position at the start.
    return _fseeki64(file, 0, SEEK_SET) == 0;
}

} // namespace ZelUI
