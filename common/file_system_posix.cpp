/*
 * Implements the file-system calls for the host build with POSIX functions on UTF-8 paths. Every
 * path goes through HostPath, which turns "\" into "/" before converting, so Windows-style paths
 * from skins and tests resolve here. FileExists and FolderExists share one stat helper that
 * compares the file-type bits. Folder creation answers CreateFolderChain's two questions: a path
 * is never a volume root here, and one folder is made with mkdir.
 */
#include "file_system.h"

#include "text_convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// Skins and tests write paths the Windows way; "\" is never part of a name we make.
std::string HostPath(const std::wstring& path)
{
    std::wstring portable = path;
    std::replace(portable.begin(), portable.end(), L'\\', L'/');
    return WideToUtf8(portable);
}

bool StatIs(const std::wstring& path, mode_t type)
{
    struct stat info
    {};
    // stat follows symbolic links, so a link to a folder counts as a folder; a missing path or any
    // stat failure gives false.
    return ::stat(HostPath(path).c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

} // namespace

std::wstring ExecutablePath()
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t size = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (size < 0) return {};
        // readlink writes no terminating NUL and cuts the path silently, so a result as long as
        // the buffer may be partial; the buffer doubles (256, 512, ...) until the length comes out
        // shorter.
        if (static_cast<size_t>(size) < buffer.size()) return Utf8ToWide(buffer.substr(0, size));
        buffer.resize(buffer.size() * 2);
    }
}

wchar_t PathSeparator() { return L'/'; }

bool IsPathSeparator(wchar_t c) { return c == L'/'; }

std::wstring NarrowPathToWide(const std::string& path) { return Utf8ToWide(path); }

bool FileExists(const std::wstring& path) { return StatIs(path, S_IFREG); }

bool FolderExists(const std::wstring& path) { return StatIs(path, S_IFDIR); }

std::FILE* OpenFileForReading(const std::wstring& path) { return std::fopen(HostPath(path).c_str(), "rb"); }

std::FILE* OpenFileForWriting(const std::wstring& path) { return std::fopen(HostPath(path).c_str(), "wb"); }

bool SeekFile(std::FILE* file, std::uint64_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

bool FileLength(std::FILE* file, std::uint64_t& length)
{
    if (fseeko(file, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(file);
    if (end < 0) return false;
    length = static_cast<std::uint64_t>(end);
    // The position goes back to the start after measuring, so callers can read from the beginning.
    return fseeko(file, 0, SEEK_SET) == 0;
}

bool AppendToFile(const std::wstring& path, std::string_view bytes)
{
    const int fd = ::open(HostPath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // O_APPEND puts each write at the end; a write cut short by a signal is carried on.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero-length write or any other error stops the loop, and the final comparison reports
        // the shortfall.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == bytes.size();
}

bool RemoveFile(const std::wstring& path) { return ::unlink(HostPath(path).c_str()) == 0; }

bool RenameFile(const std::wstring& from, const std::wstring& to)
{
    return std::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0;
}

bool SetFileTimes(const std::wstring& path, const std::tm& local)
{
    std::tm when = local;
    // -1 lets mktime decide whether daylight saving applied on that date.
    when.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&when);
    if (seconds == static_cast<std::time_t>(-1)) return false;
    // The first entry is the access time, left as it is by UTIME_OMIT; the second sets the
    // modification time to whole seconds. No creation time is set here.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, HostPath(path).c_str(), times, 0) == 0;
}

namespace file_system_detail {

// The host has no drives: "/" is the only root, and a chain never reaches it.
bool IsVolumeRoot(const std::wstring&) { return false; }

bool MakeFolder(const std::wstring& path) { return ::mkdir(HostPath(path).c_str(), 0755) == 0; }

} // namespace file_system_detail
