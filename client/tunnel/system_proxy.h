// ISystemProxy: the system's Internet proxy settings of the default connection, read and written as
// whole ProxySettings. The high-speed dialer and the proxy guard decide which form to apply and when
// to put the user's settings back; the Windows binding (system_proxy_win32.cpp) reaches WinINet, tests
// a recording fake.
#pragma once

#include "proxy_record.h"

#include <optional>

class ISystemProxy
{
public:
    virtual ~ISystemProxy() = default;
    virtual std::optional<ProxySettings> Read() = 0;
    // Writes and tells running programs; false when the system refused.
    virtual bool Write(const ProxySettings& settings) = 0;
};
