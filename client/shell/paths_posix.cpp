/*
 * POSIX path queries: the program's path from /proc/self/exe, slash as the only separator, no
 * volume roots, and folder checks and creation through stat and mkdir with UTF-8 names.
 */
#include "client/shell/path_system.h"
#include "client/shell/paths.h"

#include "text_convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

std::wstring ExecutablePath()
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t size = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (size < 0) return {};
        // A count equal to the buffer may mean the path was cut, so the buffer doubles and
        // readlink runs again.
        if (static_cast<size_t>(size) < buffer.size()) return Utf8ToWide(buffer.substr(0, size));
        buffer.resize(buffer.size() * 2);
    }
}

wchar_t PathSeparator() { return L'/'; }

bool IsPathSeparator(wchar_t c) { return c == L'/'; }

bool IsVolumeRoot(const std::wstring&) { return false; }

bool FolderExists(const std::wstring& path)
{
    struct stat info;
    return ::stat(WideToUtf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const std::wstring& path) { return ::mkdir(WideToUtf8(path).c_str(), 0755) == 0; }
