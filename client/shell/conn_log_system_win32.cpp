/*
 * Windows side of the connection log's platform needs: each append opens its own append-only
 * handle, removal is DeleteFileW, and local time comes from localtime_s.
 */
#include "client/shell/conn_log_system.h"

#include <windows.h>

#include <climits>

bool AppendToFile(const std::wstring& path, std::string_view bytes)
{
    // Append-only access makes the system place every write at the current end of the file.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The size is checked before narrowing to DWORD, and a short write counts as failure.
    const bool ok = bytes.size() <= UINT_MAX &&
                    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

bool RemoveFile(const std::wstring& path) { return DeleteFileW(path.c_str()) != FALSE; }

std::tm LocalTimeOf(std::time_t when)
{
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}
