/*
 * Reads a text file as lines with any CR stripped, appends one LF-ended line, and converts the
 * process's wide command line to UTF-8.
 */
#include "fake_files.h"

#include <windows.h>

#include <fstream>

std::vector<std::string> ReadLines(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Drops a trailing CR so CRLF and LF files give equal lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void AppendLine(const char* file, const std::string& line)
{
    std::ofstream(file, std::ios::binary | std::ios::app) << line << '\n';
}

std::string CommandLineUtf8()
{
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminating null, so the string holds one byte fewer; a failed call
    // gives an empty string.
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, line, -1, &utf8[0], size, nullptr, nullptr);
    return utf8;
}
