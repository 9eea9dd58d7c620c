// What the connection log needs from the platform (conn_log_system_posix.cpp,
// conn_log_system_win32.cpp).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// Appends `bytes` to the file (created when missing) in a single write at its end, with others allowed
// to read and write the file meanwhile; false when the file cannot be opened or written.
bool AppendToFile(const std::wstring& path, std::string_view bytes);
bool RemoveFile(const std::wstring& path);
std::tm LocalTimeOf(std::time_t when);
