/*
 * Reads and writes WinINet's per-connection proxy options for the default connection, and lets
 * ProxyGuard keep the user's settings in a record file: Apply saves them once before the first
 * change, Off switches to direct connections and drops the record, and RestoreAfterCrash puts them
 * back at the next start.
 */
#include "system_proxy_win32.h"

#include <windows.h>
#include <wininet.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// WinINet hands back strings that the caller frees with GlobalFree; a null pointer becomes empty
// text.
std::wstring TakeText(wchar_t* text)
{
    std::wstring copy = text ? text : L"";
    if (text) GlobalFree(text);
    return copy;
}

// Only a hint to running programs: the settings are stored whether or not anybody listens.
void NotifySettingsChanged()
{
    InternetSetOptionW(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0);
    InternetSetOptionW(nullptr, INTERNET_OPTION_REFRESH, nullptr, 0);
}

// A missing or unreadable file gives an empty string.
std::string ReadRecordFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::optional<ProxySettings> ReadSystemProxy()
{
    INTERNET_PER_CONN_OPTIONW options[4] = {};
    options[0].dwOption = INTERNET_PER_CONN_FLAGS;
    options[1].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
    options[2].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
    options[3].dwOption = INTERNET_PER_CONN_AUTOCONFIG_URL;
    INTERNET_PER_CONN_OPTION_LISTW list = {};
    list.dwSize = sizeof list;
    list.dwOptionCount = 4;
    list.pOptions = options;
    DWORD size = sizeof list;
    if (!InternetQueryOptionW(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &size)) return std::nullopt;
    ProxySettings settings;
    settings.flags = options[0].Value.dwValue;
    // The indices follow the order in which the options were asked for above.
    settings.server = TakeText(options[1].Value.pszValue);
    settings.bypass = TakeText(options[2].Value.pszValue);
    settings.autoConfigUrl = TakeText(options[3].Value.pszValue);
    return settings;
}

bool WriteSystemProxy(const ProxySettings& settings)
{
    // Copied because the option list takes writable pointers; an empty copy still points at its
    // terminating null.
    std::wstring server = settings.server, bypass = settings.bypass, url = settings.autoConfigUrl;
    INTERNET_PER_CONN_OPTIONW options[5] = {};
    options[0].dwOption = INTERNET_PER_CONN_AUTOCONFIG_URL;
    options[0].Value.pszValue = &url[0];
    options[1].dwOption = INTERNET_PER_CONN_AUTODISCOVERY_FLAGS;
    // Automatic proxy discovery is turned off on every write, whatever the settings hold.
    options[1].Value.dwValue = 0;
    options[2].dwOption = INTERNET_PER_CONN_FLAGS;
    options[2].Value.dwValue = settings.flags;
    options[3].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
    options[3].Value.pszValue = &bypass[0];
    options[4].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
    options[4].Value.pszValue = &server[0];
    INTERNET_PER_CONN_OPTION_LISTW list = {};
    list.dwSize = sizeof list;
    list.dwOptionCount = 5;
    list.pOptions = options;
    if (!InternetSetOptionW(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, sizeof list)) return false;
    NotifySettingsChanged();
    return true;
}

ProxyGuard::ProxyGuard(std::wstring recordPath) : recordPath_(std::move(recordPath)) {}

bool ProxyGuard::Apply(const ProxySettings& settings)
{
    // A record already there holds the user's settings from before an earlier connection; keep it.
    if (!ParseProxyRecord(ReadRecordFile(recordPath_))) {
        const auto current = ReadSystemProxy();
        // Settings that already point at the local client are never recorded as the user's own, so
        // a proxy left behind by a crash is not saved for restoring.
        if (current && !PointsAtLocalClient(*current)) {
            std::ofstream out(recordPath_.c_str(), std::ios::binary | std::ios::trunc);
            out << SerializeProxyRecord(*current);
        }
    }
    return WriteSystemProxy(settings);
}

void ProxyGuard::Off()
{
    // The write's result is ignored; the record is deleted in any case.
    WriteSystemProxy(DirectForm());
    DeleteFileW(recordPath_.c_str());
}

bool ProxyGuard::RestoreAfterCrash()
{
    const auto recorded = ParseProxyRecord(ReadRecordFile(recordPath_));
    const auto current = ReadSystemProxy();
    bool restored = false;
    if (recorded && current && PointsAtLocalClient(*current)) restored = WriteSystemProxy(*recorded);
    // Deleting even when nothing was restored means a second start finds no record.
    DeleteFileW(recordPath_.c_str());
    return restored;
}
