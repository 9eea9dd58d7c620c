// The system's Internet proxy settings of the default (LAN) connection, through WinINet's per-connection
// options. Setting them also tells running programs that the settings changed.
#pragma once

#include "proxy_record.h"

#include <optional>
#include <string>

std::optional<ProxySettings> ReadSystemProxy();
bool WriteSystemProxy(const ProxySettings& settings);

// Keeps the user's settings in recordPath before the dialer first changes them, and puts them back at
// the next start when a crash left the proxy pointing at the local client.
class ProxyGuard
{
public:
    explicit ProxyGuard(std::wstring recordPath);
    // Records the current settings (unless a record is already there) and applies `settings`.
    bool Apply(const ProxySettings& settings);
    // Switches to direct connections and drops the record.
    void Off();
    // At start: when a record is left over and the proxy still points at the local client, restores the
    // recorded settings. Drops the record in every case. True when it restored something.
    bool RestoreAfterCrash();

private:
    std::wstring recordPath_;
};
