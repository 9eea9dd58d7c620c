/*
 * Writes the helper's port report with its traffic figures, and replaces a file through a
 * temporary file beside it.
 */
#include "port_report_file.h"

#include "file_system.h"

std::string PortReportText(const LocalPorts& ports, uint64_t sent, uint64_t received)
{
    return "[succlocalport]\r\npac=" + std::to_string(ports.pac) + "\r\nsocks=" + std::to_string(ports.socks) +
           "\r\nhttp=" + std::to_string(ports.http) + "\r\n[traffic]\r\nsent=" + std::to_string(sent) +
           "\r\nreceived=" + std::to_string(received) + "\r\n";
}

bool ReplaceFileAtomically(const std::wstring& path, const std::string& text)
{
    const std::wstring temporary = path + L".tmp";
    // A temporary file left from an earlier run is removed first, because the new text is appended
    // to it.
    RemoveFile(temporary);
    if (!AppendToFile(temporary, text)) return false;
    return RenameFile(temporary, path);
}
