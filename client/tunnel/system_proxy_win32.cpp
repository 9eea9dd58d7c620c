/*
 * Reads and writes the default connection's proxy settings through WinINet's per-connection option
 * list, and exposes them as the SystemProxy that CreateSystemProxy returns. A read asks for flags,
 * server, bypass list and auto-config URL in one query and copies each string into ProxySettings.
 * A write sends those same fields, plus auto-discovery flags of 0, in one call, then tells running
 * programs.
 */
#include "system_proxy_win32.h"

#include <windows.h>
#include <wininet.h>

namespace {

std::wstring TakeText(wchar_t* text)
{
    // A null string becomes empty. The copy is taken before GlobalFree releases the string WinINet
    // handed over.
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
    // A null connection handle addresses the default (LAN) connection.
    if (!InternetQueryOptionW(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &size)) return std::nullopt;
    ProxySettings settings;
    settings.flags = options[0].Value.dwValue;
    settings.server = TakeText(options[1].Value.pszValue);
    settings.bypass = TakeText(options[2].Value.pszValue);
    settings.autoConfigUrl = TakeText(options[3].Value.pszValue);
    return settings;
}

bool WriteSystemProxy(const ProxySettings& settings)
{
    // Local copies give pszValue writable buffers, and they must live until InternetSetOptionW
    // returns.
    std::wstring server = settings.server, bypass = settings.bypass, url = settings.autoConfigUrl;
    INTERNET_PER_CONN_OPTIONW options[5] = {};
    options[0].dwOption = INTERNET_PER_CONN_AUTOCONFIG_URL;
    options[0].Value.pszValue = &url[0];
    options[1].dwOption = INTERNET_PER_CONN_AUTODISCOVERY_FLAGS;
    // Auto-discovery is written as 0 on every write, whatever a read returned.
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
    // Running programs are told only after the store succeeded.
    NotifySettingsChanged();
    return true;
}

class SystemProxy : public ISystemProxy
{
public:
    std::optional<ProxySettings> Read() override { return ReadSystemProxy(); }
    bool Write(const ProxySettings& settings) override { return WriteSystemProxy(settings); }
};

} // namespace

std::unique_ptr<ISystemProxy> CreateSystemProxy() { return std::make_unique<SystemProxy>(); }
