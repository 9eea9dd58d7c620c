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
#include <windows.h>
#include <ras.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Notifier = VOID(WINAPI*)(UINT, RASCONNSTATE, DWORD);

struct Scenario {
  std::string kind = "connect";
  long number = 0;
};

HMODULE g_module = nullptr;
std::atomic<bool> g_up{false};
std::atomic<long long> g_dropAt{0};  // steady-clock milliseconds; 0 = never
const HRASCONN kConnection = reinterpret_cast<HRASCONN>(static_cast<uintptr_t>(0x4B41));

std::wstring BesideLibrary(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(g_module, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L'\\') + 1);
  return folder + name;
}

std::string Narrow(const wchar_t* text) {
  char buffer[1024] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
  return buffer;
}

Scenario ReadScenario() {
  Scenario scenario;
  std::ifstream in(BesideLibrary(L"fake_ras.txt").c_str());
  in >> scenario.kind >> scenario.number;
  if (scenario.kind.empty()) scenario.kind = "connect";
  return scenario;
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool ConnectionAlive() {
  if (!g_up.load()) return false;
  const long long dropAt = g_dropAt.load();
  if (dropAt != 0 && NowMs() >= dropAt) g_up.store(false);
  return g_up.load();
}

void PlayDial(Notifier notify, Scenario scenario) {
  const RASCONNSTATE steps[] = {RASCS_OpenPort, RASCS_PortOpened, RASCS_ConnectDevice,
                                RASCS_DeviceConnected, RASCS_Authenticate, RASCS_Authenticated};
  for (RASCONNSTATE step : steps) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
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

}  // namespace

extern "C" {

DWORD WINAPI RasSetEntryPropertiesW(LPCWSTR, LPCWSTR, LPRASENTRYW, DWORD, LPBYTE, DWORD) { return 0; }

DWORD WINAPI RasSetCredentialsW(LPCWSTR, LPCWSTR, LPRASCREDENTIALSW, BOOL) { return 0; }

DWORD WINAPI RasDialW(LPRASDIALEXTENSIONS, LPCWSTR, LPRASDIALPARAMSW params, DWORD notifierType,
                      LPVOID notifier, LPHRASCONN connection) {
  if (!params || !connection) return ERROR_INVALID_PARAMETER;
  std::ofstream(BesideLibrary(L"fake_ras_seen.txt").c_str(), std::ios::app)
      << "dial " << Narrow(params->szEntryName) << ' ' << Narrow(params->szPhoneNumber) << ' '
      << Narrow(params->szUserName) << '\n';
  *connection = kConnection;
  if (notifierType != 0 || !notifier) return ERROR_INVALID_PARAMETER;
  std::thread(PlayDial, reinterpret_cast<Notifier>(notifier), ReadScenario()).detach();
  return 0;
}

DWORD WINAPI RasGetProjectionInfoW(HRASCONN connection, RASPROJECTION projection, LPVOID info,
                                   LPDWORD size) {
  if (connection != kConnection || projection != RASP_PppIp || !info || !size) return ERROR_INVALID_PARAMETER;
  if (!ConnectionAlive()) return ERROR_INVALID_HANDLE;
  auto* ip = static_cast<RASPPPIPW*>(info);
  lstrcpynW(ip->szIpAddress, L"10.8.0.6", RAS_MaxIpAddress + 1);
  lstrcpynW(ip->szServerIpAddress, L"10.8.0.1", RAS_MaxIpAddress + 1);
  ip->dwError = 0;
  return 0;
}

DWORD WINAPI RasGetConnectStatusW(HRASCONN connection, LPRASCONNSTATUSW status) {
  if (connection != kConnection || !ConnectionAlive()) return ERROR_INVALID_HANDLE;
  if (status) {
    status->rasconnstate = RASCS_Connected;
    status->dwError = 0;
  }
  return 0;
}

DWORD WINAPI RasHangUpW(HRASCONN connection) {
  if (connection != kConnection) return ERROR_INVALID_HANDLE;
  g_up.store(false);
  return 0;
}

DWORD WINAPI RasDeleteEntryW(LPCWSTR, LPCWSTR) { return 0; }

DWORD WINAPI RasGetErrorStringW(UINT code, LPWSTR text, DWORD size) {
  if (!text || size == 0) return ERROR_INVALID_PARAMETER;
  const std::wstring message = L"fake remote-access error " + std::to_wstring(code);
  lstrcpynW(text, message.c_str(), static_cast<int>(size));
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

}  // extern "C"
