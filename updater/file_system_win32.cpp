/*
 * Windows form of the file-system seam, using ANSI path calls and mapping GetLastError to the
 * shared result kinds.
 */
#include "file_system.h"

#include <windows.h>

namespace kavo::updater {

bool IsDirectory(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

MakeDirectoryResult MakeDirectory(const std::string& path)
{
    if (CreateDirectoryA(path.c_str(), nullptr)) return MakeDirectoryResult::Made;
    // ERROR_ALREADY_EXISTS also covers an existing file of that name; ERROR_PATH_NOT_FOUND means a
    // parent folder is missing.
    switch (GetLastError()) {
    case ERROR_ALREADY_EXISTS:
        return MakeDirectoryResult::AlreadyThere;
    case ERROR_PATH_NOT_FOUND:
        return MakeDirectoryResult::ParentMissing;
    default:
        return MakeDirectoryResult::Failed;
    }
}

void SetFileTimeFromDos(const std::string& path, std::uint32_t dosDateTime)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    FILETIME creation, access, write, local, utc;
    // The current access time is read only to be passed back unchanged; creation and last-write
    // get the same UTC time converted from local.
    if (GetFileTime(file, &creation, &access, &write) &&
        DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
        LocalFileTimeToFileTime(&local, &utc))
        SetFileTime(file, &utc, &access, &utc);
    CloseHandle(file);
}

} // namespace kavo::updater
