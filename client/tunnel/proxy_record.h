// The system proxy settings the high-speed mode replaces, kept in a small file while it has them
// changed. A client that crashed while connected leaves the proxy pointing at a local port nobody serves;
// the next start finds the record and puts the user's own settings back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ProxySettings
{
    uint32_t flags = 1;  // PROXY_TYPE_* bits; 1 is direct only
    std::wstring server; // "host:port" or per-protocol list
    std::wstring bypass;
    std::wstring autoConfigUrl;
    // Systems report the direct bit differently once a proxy is on; only the kinds that route traffic count.
    bool operator==(const ProxySettings& other) const
    {
        return (flags & 6u) == (other.flags & 6u) && server == other.server && bypass == other.bypass &&
               autoConfigUrl == other.autoConfigUrl;
    }
};

// The record as UTF-8 text, and back; nothing when the text is not a whole record.
std::string SerializeProxyRecord(const ProxySettings& settings);
std::optional<ProxySettings> ParseProxyRecord(const std::string& text);

// True when the settings are the ones the high-speed mode sets: the HTTP proxy at 127.0.0.1 or the
// auto-configuration file served by the local client.
bool PointsAtLocalClient(const ProxySettings& settings);

// The settings for the two forms the dialer sets, and for "off".
ProxySettings HttpProxyForm(int port);
ProxySettings PacForm(const std::wstring& url);
ProxySettings DirectForm();
