// A system proxy held in memory that writes every change to the transcript in a readable form
// ("proxy: http 127.0.0.1:1082 bypass <local>", "proxy: pac <url>", "proxy: direct").
#pragma once

#include "system_proxy.h"
#include "transcript.h"

#include <mutex>

class RecordingSystemProxy : public ISystemProxy
{
public:
    RecordingSystemProxy(Transcript& transcript, ProxySettings initial = {});

    std::optional<ProxySettings> Read() override;
    bool Write(const ProxySettings& settings) override;

    ProxySettings Current() const;
    // The settings as the transcript shows them.
    static std::wstring Describe(const ProxySettings& settings);

private:
    Transcript& transcript_;
    mutable std::mutex mutex_;
    ProxySettings current_;
};

// A proxy of the user's own (a company proxy with a bypass list), which the tests expect to find again.
ProxySettings UsersOwnProxy();
