/*
 * Windows path queries: the module path, grown until it fits, backslash as the separator with
 * slash also accepted, short paths taken as volume roots, and folder checks and creation through
 * the wide file calls.
 */
#include "client/shell/path_system.h"
#include "client/shell/paths.h"

#include <windows.h>

std::wstring ExecutablePath()
{
    // Grown until the whole path fits: an install folder deeper than MAX_PATH must not be cut.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (size == 0) return {};
        // A return equal to the buffer size means the path was cut, so only a smaller count is a
        // whole path.
        if (size < buffer.size()) return buffer.substr(0, size);
        buffer.resize(buffer.size() * 2);
    }
}

wchar_t PathSeparator() { return L'\\'; }

bool IsPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsVolumeRoot(const std::wstring& path) { return path.size() <= 3; }

bool FolderExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const std::wstring& path)
{
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
    return CreateDirectoryW(path.c_str(), &security) != FALSE;
}
