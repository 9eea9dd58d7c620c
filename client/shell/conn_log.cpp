#include "client/shell/conn_log.h"

#include "client/shell/paths.h"

#include "file_system.h"
#include "local_time.h"
#include "text_convert.h"

#include <mutex>

std::string FormatConnLogLine(const std::tm& when, std::wstring_view message)
{
    // "%H:%M:%S" is what "%X" gives in the C locale the client runs in, written out so that a locale
    // set by some library cannot change the log's form.
    char stamp[64];
    const size_t stampSize = std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &when);
    std::wstring line = L"[" + AnsiToWide(std::string_view(stamp, stampSize)) + L"] ";
    line.append(message);
    const std::string ansi = WideToAnsi(line);

    std::string bytes;
    bytes.reserve(ansi.size() + 2);
    for (char c : ansi) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    bytes += "\r\n";
    return bytes;
}

void WriteConnLog(std::wstring message)
{
    const std::string line = FormatConnLogLine(LocalTimeOf(std::time(nullptr)), message);
    static std::mutex writers;
    std::lock_guard<std::mutex> turn(writers);
    AppendToFile(GetConnLogPath(), line);
}

void ResetConnLog() { RemoveFile(GetConnLogPath()); }
