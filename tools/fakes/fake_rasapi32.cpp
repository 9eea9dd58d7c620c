// A stand-in for the system's remote-access library, for running the whole client under Wine, which has
// no dialer. Placed beside kavo.exe (with Wine told to prefer it over its own), it plays a dial the way
// the system does: the states arrive on another thread through the notifier, then the connection stays
// up until it is hung up.
//
// The scenario is read from "fake_ras.txt" beside the library, one word and an optional number:
//   connect        every dial connects (also when the file is missing)
//   fail <code>    every dial fails with the system error <code> (691 bad password, 13801 IKE, ...)
//   drop <secs>    dials connect and the connection disappears after <secs> seconds
// Each dial appends "dial <entry> <phone number> <user name>" to "fake_ras_seen.txt" beside the library.
// The phone-book entries that exist are kept in "fake_ras_entries.txt", one "<phone book>|<entry>" a line,
// so that an entry a killed client left behind can be seen, and its deletion too.
#include <windows.h>
#include <ras.h>
#include <raserror.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace {

using Notifier = VOID(WINAPI*)(UINT, RASCONNSTATE, DWORD);

struct Scenario
{
    std::string kind = "connect";
    long number = 0;
};

HMODULE g_module = nullptr;
std::atomic<bool> g_up{false};
std::atomic<long long> g_dropAt{0}; // steady-clock milliseconds; 0 = never
const HRASCONN kConnection = reinterpret_cast<HRASCONN>(static_cast<uintptr_t>(0x4B41));

std::wstring BesideLibrary(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(g_module, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L'\\') + 1);
    return folder + name;
}

std::string Narrow(const wchar_t* text)
{
    char buffer[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    return buffer;
}

// File and thread work goes through the system directly: the library's statically linked C++ runtime
// aborted in its stream and thread code when a second dial came from another thread of the client.
std::string ReadFileText(const std::wstring& path)
{
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(file);
    return text;
}

void AppendToFile(const std::wstring& path, const std::string& line)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

void WriteFileText(const std::wstring& path, const std::string& text)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string EntryLine(LPCWSTR phoneBook, LPCWSTR entry)
{
    return Narrow(phoneBook ? phoneBook : L"") + '|' + Narrow(entry ? entry : L"") + '\n';
}

// Removes the line from the entries file; true when it was there.
bool RemoveEntryLine(const std::string& line)
{
    const std::wstring path = BesideLibrary(L"fake_ras_entries.txt");
    std::string text = ReadFileText(path);
    const size_t at = text.find(line);
    if (at == std::string::npos) return false;
    text.erase(at, line.size());
    WriteFileText(path, text);
    return true;
}

Scenario ReadScenario()
{
    Scenario scenario;
    const std::string text = ReadFileText(BesideLibrary(L"fake_ras.txt"));
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return scenario;
    const size_t end = text.find_first_of(" \t\r\n", start);
    scenario.kind = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end != std::string::npos) scenario.number = std::strtol(text.c_str() + end, nullptr, 10);
    return scenario;
}

long long NowMs() { return static_cast<long long>(GetTickCount64()); }

bool ConnectionAlive()
{
    if (!g_up.load()) return false;
    const long long dropAt = g_dropAt.load();
    if (dropAt != 0 && NowMs() >= dropAt) g_up.store(false);
    return g_up.load();
}

void PlayDial(Notifier notify, Scenario scenario)
{
    const RASCONNSTATE steps[] = {RASCS_OpenPort,        RASCS_PortOpened,   RASCS_ConnectDevice,
                                  RASCS_DeviceConnected, RASCS_Authenticate, RASCS_Authenticated};
    for (RASCONNSTATE step : steps) {
        Sleep(150);
        if (scenario.kind == "fail" && step == RASCS_Authenticate) {
            notify(0, step, static_cast<DWORD>(scenario.number));
            return;
        }
        notify(0, step, 0);
    }
    g_dropAt.store(scenario.kind == "drop" ? NowMs() + scenario.number * 1000 : 0);
    g_up.store(true);
    notify(0, RASCS_Connected, 0);
}

struct DialStart
{
    Notifier notify;
    Scenario scenario;
};

DWORD WINAPI RunDial(LPVOID context)
{
    auto* dial = static_cast<DialStart*>(context);
    PlayDial(dial->notify, dial->scenario);
    delete dial;
    return 0;
}

} // namespace

extern "C" {

DWORD WINAPI RasSetEntryPropertiesW(LPCWSTR phoneBook, LPCWSTR entry, LPRASENTRYW, DWORD, LPBYTE, DWORD)
{
    const std::string line = EntryLine(phoneBook, entry);
    RemoveEntryLine(line);
    AppendToFile(BesideLibrary(L"fake_ras_entries.txt"), line);
    return 0;
}

DWORD WINAPI RasSetCredentialsW(LPCWSTR, LPCWSTR, LPRASCREDENTIALSW, BOOL) { return 0; }

DWORD WINAPI RasDialW(LPRASDIALEXTENSIONS, LPCWSTR, LPRASDIALPARAMSW params, DWORD notifierType, LPVOID notifier,
                      LPHRASCONN connection)
{
    if (!params || !connection) return ERROR_INVALID_PARAMETER;
    AppendToFile(BesideLibrary(L"fake_ras_seen.txt"), "dial " + Narrow(params->szEntryName) + ' ' +
                                                          Narrow(params->szPhoneNumber) + ' ' +
                                                          Narrow(params->szUserName) + '\n');
    *connection = kConnection;
    if (notifierType != 0 || !notifier) return ERROR_INVALID_PARAMETER;
    auto* dial = new DialStart{reinterpret_cast<Notifier>(notifier), ReadScenario()};
    HANDLE thread = CreateThread(nullptr, 0, RunDial, dial, 0, nullptr);
    if (thread == nullptr) {
        delete dial;
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    CloseHandle(thread);
    return 0;
}

DWORD WINAPI RasGetProjectionInfoW(HRASCONN connection, RASPROJECTION projection, LPVOID info, LPDWORD size)
{
    if (connection != kConnection || projection != RASP_PppIp || !info || !size) return ERROR_INVALID_PARAMETER;
    if (!ConnectionAlive()) return ERROR_INVALID_HANDLE;
    auto* ip = static_cast<RASPPPIPW*>(info);
    lstrcpynW(ip->szIpAddress, L"10.8.0.6", RAS_MaxIpAddress + 1);
    lstrcpynW(ip->szServerIpAddress, L"10.8.0.1", RAS_MaxIpAddress + 1);
    ip->dwError = 0;
    return 0;
}

DWORD WINAPI RasGetConnectStatusW(HRASCONN connection, LPRASCONNSTATUSW status)
{
    if (connection != kConnection || !ConnectionAlive()) return ERROR_INVALID_HANDLE;
    if (status) {
        status->rasconnstate = RASCS_Connected;
        status->dwError = 0;
    }
    return 0;
}

DWORD WINAPI RasHangUpW(HRASCONN connection)
{
    if (connection != kConnection) return ERROR_INVALID_HANDLE;
    g_up.store(false);
    return 0;
}

DWORD WINAPI RasDeleteEntryW(LPCWSTR phoneBook, LPCWSTR entry)
{
    return RemoveEntryLine(EntryLine(phoneBook, entry)) ? 0 : ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
}

DWORD WINAPI RasGetErrorStringW(UINT code, LPWSTR text, DWORD size)
{
    if (!text || size == 0) return ERROR_INVALID_PARAMETER;
    const std::wstring message = L"fake remote-access error " + std::to_wstring(code);
    lstrcpynW(text, message.c_str(), static_cast<int>(size));
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

} // extern "C"
