/*
 * Finds a process by executable name through a Toolhelp snapshot and terminates it, waiting for
 * its end. Also starts a program by full path with its own folder as the working directory.
 */
#include "process_control.h"

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

namespace kavo::updater::win32 {
namespace {

// A terminated process lets go of its files only once it has ended; unpacking right after the call
// would race with it.
constexpr DWORD kWaitForEndMs = 5000;

DWORD FindProcessId(const std::wstring& name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    // The loop stops at the first match; this process is skipped so the updater never ends itself.
    for (BOOL more = Process32FirstW(snapshot, &entry); more && found == 0; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID != GetCurrentProcessId() && lstrcmpiW(entry.szExeFile, name.c_str()) == 0)
            found = entry.th32ProcessID;
    CloseHandle(snapshot);
    return found;
}

} // namespace

bool StopProcessByName(const std::wstring& name)
{
    const DWORD id = FindProcessId(name);
    if (id == 0) return false;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (process == nullptr) return false;
    // The wait runs only after a successful termination; true is returned whenever the process was
    // found and opened.
    if (TerminateProcess(process, 0)) WaitForSingleObject(process, kWaitForEndMs);
    CloseHandle(process);
    return true;
}

bool StartProgram(const std::wstring& path)
{
    std::wstring commandLine = L"\"" + path + L"\"";
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    // With no separator, find_last_of gives npos, and npos plus one wraps to 0, so the folder is
    // empty and the current directory is inherited.
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(path.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace kavo::updater::win32
