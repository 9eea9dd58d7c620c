/*
 * Implements IRasApi on top of rasapi32.dll. Each RAS function is looked up by name when the
 * object is built, and the narrow settings records are translated into the system's fixed-size
 * wide-character records. When a function could not be found, its wrapper answers
 * ERROR_PROC_NOT_FOUND; the exceptions are GetConnectStatus, which answers ERROR_INVALID_HANDLE,
 * and Connections and ErrorText, which answer empty. Dial puts the caller's callback into one
 * process-wide slot before dialing, and the system's notification thread reads that slot under a
 * mutex for each state. Passwords and keys copied into system records are wiped right after the
 * call that uses them.
 */
#include "ras_api_win32.h"

#include <windows.h>
#include <ras.h>
#include <raserror.h>

#include <cstddef>
#include <mutex>
#include <utility>

#include "win32/system_library.h"

namespace {

// The dial-parameter record in its Windows 2000 form (without the interface index later systems
// added) and the status record in its Windows XP form: every supported system accepts these sizes.
constexpr DWORD kDialParamsSize = offsetof(RASDIALPARAMSW, dwCallbackId) + sizeof(ULONG_PTR);
constexpr DWORD kConnStatusSize = sizeof(RASCONNSTATUSW); // these headers declare the XP form
#if defined(_M_IX86) || defined(__i386__)
// These checks run only in 32-bit builds. Headers that declare a different layout fail the build
// rather than send the system a size it would reject.
static_assert(kDialParamsSize == 2104, "Windows 2000 dial parameters");
static_assert(kConnStatusSize == 564, "Windows XP connection status");
static_assert(sizeof(RASENTRYW) == 5616, "Windows XP entry record");
#endif

using SetEntryPropertiesFn = DWORD(WINAPI*)(LPCWSTR, LPCWSTR, LPRASENTRYW, DWORD, LPBYTE, DWORD);
using SetCredentialsFn = DWORD(WINAPI*)(LPCWSTR, LPCWSTR, LPRASCREDENTIALSW, BOOL);
using DialFn = DWORD(WINAPI*)(LPRASDIALEXTENSIONS, LPCWSTR, LPRASDIALPARAMSW, DWORD, LPVOID, LPHRASCONN);
using GetProjectionInfoFn = DWORD(WINAPI*)(HRASCONN, RASPROJECTION, LPVOID, LPDWORD);
using GetConnectStatusFn = DWORD(WINAPI*)(HRASCONN, LPRASCONNSTATUSW);
using HangUpFn = DWORD(WINAPI*)(HRASCONN);
using DeleteEntryFn = DWORD(WINAPI*)(LPCWSTR, LPCWSTR);
using GetErrorStringFn = DWORD(WINAPI*)(UINT, LPWSTR, DWORD);
using EnumConnectionsFn = DWORD(WINAPI*)(LPRASCONNW, LPDWORD, LPDWORD);

// The system's dial notification carries no context; there is one dialer per process, so the callback
// of the latest dial is kept here.
std::mutex g_callbackMutex;
RasDialCallback g_callback;

// The signature of a RasDialFunc, the notifier that type 0 selects in RasDialW. The first
// argument, the message id, is ignored.
VOID WINAPI OnRasDialNotification(UINT, RASCONNSTATE state, DWORD error)
{
    // The callback is copied under the lock and run outside it. A callback that logs or takes
    // other locks therefore never holds g_callbackMutex, and Dial can replace the slot in the
    // meantime.
    RasDialCallback callback;
    {
        std::lock_guard<std::mutex> lock(g_callbackMutex);
        callback = g_callback;
    }
    if (callback) callback(static_cast<uint32_t>(state), error);
}

// lstrcpynW copies at most N-1 characters and always terminates, so longer text is cut to fit. For
// example, a 20-slot field keeps the first 19 characters.
template <size_t N>
void CopyText(WCHAR (&target)[N], const std::wstring& text)
{
    lstrcpynW(target, text.c_str(), static_cast<int>(N));
}

// Handles cross IRasApi as integers; this turns them back into the system's pointer type.
HRASCONN ToConn(RasHandle handle) { return reinterpret_cast<HRASCONN>(handle); }

class SystemRasApi : public IRasApi
{
public:
    // A Find may yield null, so construction never fails and each wrapper checks its own pointer.
    // library_ is declared first, so it is loaded before these lookups use it.
    SystemRasApi()
        : library_(L"rasapi32.dll"), setEntryProperties_(library_.Find<SetEntryPropertiesFn>("RasSetEntryPropertiesW")),
          setCredentials_(library_.Find<SetCredentialsFn>("RasSetCredentialsW")),
          dial_(library_.Find<DialFn>("RasDialW")),
          getProjectionInfo_(library_.Find<GetProjectionInfoFn>("RasGetProjectionInfoW")),
          getConnectStatus_(library_.Find<GetConnectStatusFn>("RasGetConnectStatusW")),
          hangUp_(library_.Find<HangUpFn>("RasHangUpW")), deleteEntry_(library_.Find<DeleteEntryFn>("RasDeleteEntryW")),
          getErrorString_(library_.Find<GetErrorStringFn>("RasGetErrorStringW")),
          enumConnections_(library_.Find<EnumConnectionsFn>("RasEnumConnectionsW"))
    {}

    uint32_t SetEntryProperties(const std::wstring& phoneBook, const std::wstring& entryName,
                                const RasEntrySettings& settings) override
    {
        if (!setEntryProperties_) return ERROR_PROC_NOT_FOUND;
        // Value-initialised, so every field not copied below reads as 0 to the system.
        RASENTRYW entry{};
        entry.dwSize = sizeof(RASENTRYW);
        entry.dwfOptions = settings.options;
        entry.dwfOptions2 = settings.options2;
        CopyText(entry.szLocalPhoneNumber, settings.localPhoneNumber);
        entry.dwfNetProtocols = settings.netProtocols;
        entry.dwFramingProtocol = settings.framingProtocol;
        entry.dwType = settings.entryType;
        entry.dwEncryptionType = settings.encryptionType;
        entry.dwVpnStrategy = settings.vpnStrategy;
        CopyText(entry.szDeviceType, settings.deviceType);
        CopyText(entry.szDeviceName, settings.deviceName);
        entry.dwRedialCount = settings.redialCount;
        entry.dwRedialPause = settings.redialPause;
        // No device-specific data is passed (null buffer, size 0).
        return setEntryProperties_(phoneBook.c_str(), entryName.c_str(), &entry, entry.dwSize, nullptr, 0);
    }

    uint32_t SetPreSharedKey(const std::wstring& phoneBook, const std::wstring& entryName,
                             const std::wstring& key) override
    {
        if (!setCredentials_) return ERROR_PROC_NOT_FOUND;
        RASCREDENTIALSW credentials{};
        credentials.dwSize = sizeof(credentials);
        // Only the pre-shared-key member is marked valid, so the entry's other stored credentials
        // are left alone.
        credentials.dwMask = RASCM_PreSharedKey;
        CopyText(credentials.szPassword, key);
        // FALSE stores the key rather than clearing the credentials.
        const DWORD result = setCredentials_(phoneBook.c_str(), entryName.c_str(), &credentials, FALSE);
        // SecureZeroMemory is not removed as a dead store the way a plain fill can be, so the key
        // really leaves this stack copy.
        SecureZeroMemory(credentials.szPassword, sizeof(credentials.szPassword));
        return result;
    }

    uint32_t Dial(const std::wstring& phoneBook, const RasDialParams& params, RasDialCallback callback,
                  RasHandle* handle) override
    {
        if (!dial_) return ERROR_PROC_NOT_FOUND;
        {
            // Stored before RasDialW runs, because the system may send its first states before the
            // call returns.
            std::lock_guard<std::mutex> lock(g_callbackMutex);
            g_callback = std::move(callback);
        }
        RASDIALPARAMSW dial{};
        // The older record size makes the system ignore the interface-index field that follows in
        // these headers.
        dial.dwSize = kDialParamsSize;
        CopyText(dial.szEntryName, params.entryName);
        CopyText(dial.szPhoneNumber, params.phoneNumber);
        CopyText(dial.szUserName, params.userName);
        CopyText(dial.szPassword, params.password);
        CopyText(dial.szDomain, params.domain);
        HRASCONN connection = nullptr;
        // Notifier type 0 with OnRasDialNotification makes the call asynchronous: RasDialW returns
        // at once and states arrive on the system's thread.
        const DWORD result =
            dial_(nullptr, phoneBook.c_str(), &dial, 0, reinterpret_cast<LPVOID>(&OnRasDialNotification), &connection);
        SecureZeroMemory(dial.szPassword, sizeof(dial.szPassword));
        *handle = reinterpret_cast<RasHandle>(connection);
        return result;
    }

    uint32_t GetLocalAddress(RasHandle handle, std::wstring* address) override
    {
        if (!getProjectionInfo_) return ERROR_PROC_NOT_FOUND;
        RASPPPIPW projection{};
        projection.dwSize = sizeof(projection);
        DWORD size = sizeof(projection);
        // RASP_PppIp asks for the IP projection. On failure *address keeps whatever it held
        // before.
        const DWORD result = getProjectionInfo_(ToConn(handle), RASP_PppIp, &projection, &size);
        if (result == 0) *address = projection.szIpAddress;
        return result;
    }

    uint32_t GetConnectStatus(RasHandle handle) override
    {
        // A missing function answers the "connection gone" code, so callers that poll until
        // ERROR_INVALID_HANDLE, such as the hang-up wait, stop at once instead of waiting out
        // their limit.
        if (!getConnectStatus_) return ERROR_INVALID_HANDLE;
        RASCONNSTATUSW status{};
        // The XP record size; only the return code is used, never the state written into the
        // record.
        status.dwSize = kConnStatusSize;
        return getConnectStatus_(ToConn(handle), &status);
    }

    uint32_t HangUp(RasHandle handle) override
    {
        if (!hangUp_) return ERROR_PROC_NOT_FOUND;
        return hangUp_(ToConn(handle));
    }

    std::vector<RasConnectionInfo> Connections() override
    {
        std::vector<RasConnectionInfo> list;
        if (!enumConnections_) return list;
        // The first attempt has room for 16 connections.
        std::vector<RASCONNW> connections(16);
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The system checks dwSize in the records it is given. After a resize, the new records
            // need it too, so all records are set again on every attempt.
            for (RASCONNW& connection : connections) connection.dwSize = sizeof(RASCONNW);
            DWORD bytes = static_cast<DWORD>(connections.size() * sizeof(RASCONNW));
            DWORD count = 0;
            const DWORD result = enumConnections_(connections.data(), &bytes, &count);
            if (result == ERROR_BUFFER_TOO_SMALL) {
                // The system has written the bytes it needs into bytes. The vector grows to that
                // many records plus one spare; for example, needing room for 20 makes it 21.
                connections.resize(bytes / sizeof(RASCONNW) + 1);
                continue;
            }
            if (result != 0) return list;
            // count is also capped by the vector size, so a count larger than the buffer never
            // reads past it.
            for (DWORD k = 0; k < count && k < connections.size(); ++k)
                list.push_back({reinterpret_cast<RasHandle>(connections[k].hrasconn), connections[k].szEntryName,
                                connections[k].szPhonebook});
            return list;
        }
        // Reached only after three answers of "too small": the list comes back empty.
        return list;
    }

    uint32_t DeleteEntry(const std::wstring& phoneBook, const std::wstring& entryName) override
    {
        if (!deleteEntry_) return ERROR_PROC_NOT_FOUND;
        return deleteEntry_(phoneBook.c_str(), entryName.c_str());
    }

    std::wstring ErrorText(uint32_t code) override
    {
        if (!getErrorString_) return std::wstring();
        WCHAR text[256] = {};
        // Any non-zero return from the lookup answers empty rather than a partial buffer.
        if (getErrorString_(code, text, 256) != 0) return std::wstring();
        return text;
    }

private:
    SystemLibrary library_;
    SetEntryPropertiesFn setEntryProperties_;
    SetCredentialsFn setCredentials_;
    DialFn dial_;
    GetProjectionInfoFn getProjectionInfo_;
    GetConnectStatusFn getConnectStatus_;
    HangUpFn hangUp_;
    DeleteEntryFn deleteEntry_;
    GetErrorStringFn getErrorString_;
    EnumConnectionsFn enumConnections_;
};

} // namespace

// Each call builds a wrapper with its own SystemLibrary, but every wrapper shares the single
// global callback slot, so only the latest Dial's callback receives states.
std::unique_ptr<IRasApi> CreateSystemRasApi() { return std::make_unique<SystemRasApi>(); }
