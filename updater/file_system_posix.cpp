/*
 * POSIX form of the file-system seam: stat, mkdir and utimensat, with errno mapped to the shared
 * result kinds.
 */
#include "file_system.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace kavo::updater {

bool IsDirectory(const std::string& path)
{
    struct stat info
    {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

MakeDirectoryResult MakeDirectory(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0) return MakeDirectoryResult::Made;
    // EEXIST is reported for any existing entry, including a plain file.
    if (errno == EEXIST) return MakeDirectoryResult::AlreadyThere;
    return errno == ENOENT ? MakeDirectoryResult::ParentMissing : MakeDirectoryResult::Failed;
}

void SetFileTimeFromDos(const std::string& path, std::uint32_t dosDateTime)
{
    std::tm local{};
    local.tm_year = static_cast<int>((dosDateTime >> 25) & 0x7f) + 80;
    local.tm_mon = static_cast<int>((dosDateTime >> 21) & 0x0f) - 1;
    local.tm_mday = static_cast<int>((dosDateTime >> 16) & 0x1f);
    local.tm_hour = static_cast<int>((dosDateTime >> 11) & 0x1f);
    local.tm_min = static_cast<int>((dosDateTime >> 5) & 0x3f);
    local.tm_sec = static_cast<int>(dosDateTime & 0x1f) * 2;
    local.tm_isdst = -1;
    // mktime normalises out-of-range fields and returns -1 when it cannot, in which case nothing
    // is changed.
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return;
    // UTIME_OMIT keeps the access time; the modification time is set to whole seconds, and there
    // is no creation time to set here.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace kavo::updater
