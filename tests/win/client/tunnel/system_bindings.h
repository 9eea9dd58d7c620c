// The Windows bindings of the tunnel's process and proxy seams, one of each per test program: the Wine
// tests drive the dialers against real processes and the prefix's real proxy settings through them.
#pragma once

#include "process_runner_win32.h"
#include "system_proxy_win32.h"
#include "win32/repair_tools.h"

inline IProcessRunner& SystemRunner()
{
    static const auto runner = CreateSystemProcessRunner();
    return *runner;
}

inline ISystemProxy& SystemProxy()
{
    static const auto proxy = CreateSystemProxy();
    return *proxy;
}

inline std::optional<ProxySettings> ReadSystemProxy() { return SystemProxy().Read(); }
inline bool WriteSystemProxy(const ProxySettings& settings) { return SystemProxy().Write(settings); }
