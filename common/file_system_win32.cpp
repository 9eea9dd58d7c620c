/*
 * Implements the file-system calls on Windows, handing wide paths straight to the W functions and
 * the wide C runtime. Existence checks read file attributes, streams are opened with no sharing
 * denied, and 64-bit positions go through _fseeki64 and _ftelli64. Appending and setting times
 * each open a handle with just the access they need and close it before returning.
 */
#include "file_system.h"

#include "text_convert.h"

#include <windows.h>

#include <share.h>

#include <climits>

std::wstring ExecutablePath()
{
    // Grown until the whole path fits: an install folder deeper than MAX_PATH must not be cut.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (size == 0) return {};
        // GetModuleFileNameW returns the full buffer size when it had to cut the path, so only a
        // shorter count is the whole path; otherwise the buffer doubles from MAX_PATH.
        if (size < buffer.size()) return buffer.substr(0, size);
        buffer.resize(buffer.size() * 2);
    }
}

wchar_t PathSeparator() { return L'\\'; }

bool IsPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring NarrowPathToWide(const std::string& path) { return AnsiToWide(path); }

namespace {

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

} // namespace

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES covers both a missing path and a failed query; either reads as not
    // existing.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path)
{
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// _SH_DENYNO denies no sharing, so other processes keep their access while the stream is open.
std::FILE* OpenFileForReading(const std::wstring& path) { return _wfsopen(path.c_str(), L"rb", _SH_DENYNO); }

std::FILE* OpenFileForWriting(const std::wstring& path) { return _wfsopen(path.c_str(), L"wb", _SH_DENYNO); }

bool SeekFile(std::FILE* file, std::uint64_t offset)
{
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

bool FileLength(std::FILE* file, std::uint64_t& length)
{
    if (_fseeki64(file, 0, SEEK_END) != 0) return false;
    const __int64 end = _ftelli64(file);
    if (end < 0) return false;
    length = static_cast<std::uint64_t>(end);
    return _fseeki64(file, 0, SEEK_SET) == 0;
}

bool AppendToFile(const std::wstring& path, std::string_view bytes)
{
    // Append-only access makes the system place every write at the current end of the file.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so input over UINT_MAX is refused before anything is
    // written; otherwise a single call writes it, and a short count also fails.
    const bool ok = bytes.size() <= UINT_MAX &&
                    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

bool RemoveFile(const std::wstring& path) { return DeleteFileW(path.c_str()) != FALSE; }

bool RenameFile(const std::wstring& from, const std::wstring& to)
{
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

bool SetFileTimes(const std::wstring& path, const std::tm& local)
{
    SYSTEMTIME system{};
    // tm counts years from 1900 and months from 0, so adding 1900 and 1 gives SYSTEMTIME's
    // calendar year and 1-based month.
    system.wYear = static_cast<WORD>(local.tm_year + 1900);
    system.wMonth = static_cast<WORD>(local.tm_mon + 1);
    system.wDay = static_cast<WORD>(local.tm_mday);
    system.wHour = static_cast<WORD>(local.tm_hour);
    system.wMinute = static_cast<WORD>(local.tm_min);
    system.wSecond = static_cast<WORD>(local.tm_sec);
    // Local to UTC the way Explorer shows times, by the current bias, as DosDateTimeToFileTime's users do.
    FILETIME localTime, utc;
    if (!SystemTimeToFileTime(&system, &localTime) || !LocalFileTimeToFileTime(&localTime, &utc)) return false;
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Creation and last-write times get the same UTC value; the null middle argument leaves the
    // access time unchanged.
    const bool ok = SetFileTime(file, &utc, nullptr, &utc) != FALSE;
    CloseHandle(file);
    return ok;
}

namespace file_system_detail {

// Any path of three characters or fewer, such as "C:" or "C:\", counts as a drive root.
bool IsVolumeRoot(const std::wstring& path) { return path.size() <= 3; }

bool MakeFolder(const std::wstring& path)
{
    // A null descriptor gives the new folder the default security.
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
    return CreateDirectoryW(path.c_str(), &security) != FALSE;
}

} // namespace file_system_detail
