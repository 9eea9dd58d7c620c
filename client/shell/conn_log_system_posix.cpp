#include "client/shell/conn_log_system.h"

#include "text_convert.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool AppendToFile(const std::wstring& path, std::string_view bytes)
{
    const int fd = ::open(WideToUtf8(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // O_APPEND puts each write at the end; a write cut short by a signal is carried on.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == bytes.size();
}

bool RemoveFile(const std::wstring& path) { return ::unlink(WideToUtf8(path).c_str()) == 0; }

std::tm LocalTimeOf(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    return local;
}
