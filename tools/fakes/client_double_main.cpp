// client_double.exe: stands in for the client while the updater is tested. Copied into a scratch install
// folder under the client's name, it records each start in "client-starts.log" beside itself and holds
// "client.dat" there open without sharing, as a running client holds its files, until it is stopped.
#include <windows.h>

#include <string>

namespace {

std::wstring OwnFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

void RecordStart(const std::wstring& folder)
{
    HANDLE log = CreateFileW((folder + L"client-starts.log").c_str(), FILE_APPEND_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return;
    const std::string line = "started " + std::to_string(GetCurrentProcessId()) + "\r\n";
    DWORD written = 0;
    WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(log);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    const std::wstring folder = OwnFolder();
    // Held for the whole life of the process: no other process may write it meanwhile.
    HANDLE held = CreateFileW((folder + L"client.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    RecordStart(folder);
    Sleep(INFINITE);
    CloseHandle(held);
    return 0;
}
