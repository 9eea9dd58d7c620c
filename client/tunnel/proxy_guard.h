// ProxyGuard keeps the user's proxy settings in a record file before the high-speed dialer first
// changes them, and at the next start puts them back when a crash left the proxy pointing at the local
// client. Portable: the settings come through ISystemProxy, the record is a small file.
#pragma once

#include "system_proxy.h"

#include <string>

class ProxyGuard
{
public:
    ProxyGuard(ISystemProxy& proxy, std::wstring recordPath);
    // Records the current settings (unless a record is already there) and applies `settings`.
    bool Apply(const ProxySettings& settings);
    // Switches to direct connections and drops the record.
    void Off();
    // At start: when a record is left over and the proxy still points at the local client, restores the
    // recorded settings. Drops the record in every case. True when it restored something.
    bool RestoreAfterCrash();
    // The recorded settings of the user, if a record is there.
    std::optional<ProxySettings> Recorded() const;

private:
    void DropRecord() const;

    ISystemProxy& proxy_;
    std::wstring recordPath_;
};
