/*
 * Holds one ProxySettings under a mutex for the tests: Read and Current return copies of it, and
 * Write replaces it and adds a "proxy:" line built by Describe to the transcript.
 */
#include "recording_system_proxy.h"

RecordingSystemProxy::RecordingSystemProxy(Transcript& transcript, ProxySettings initial)
    : transcript_(transcript), current_(std::move(initial))
{}

std::optional<ProxySettings> RecordingSystemProxy::Read()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return current_;
}

bool RecordingSystemProxy::Write(const ProxySettings& settings)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = settings;
    }
    // The line is added only after the lock is released, so the proxy's mutex is never held while
    // the transcript takes its own.
    transcript_.Add(L"proxy: " + Describe(settings));
    return true;
}

ProxySettings RecordingSystemProxy::Current() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return current_;
}

std::wstring RecordingSystemProxy::Describe(const ProxySettings& s)
{
    if (s.flags == 3 && s.bypass == L"<local>" && s.autoConfigUrl.empty())
        return L"http " + s.server + L" bypass " + s.bypass;
    if (s.flags == 5 && s.server.empty() && s.bypass.empty()) return L"pac " + s.autoConfigUrl;
    if (s.flags == 1 && s.server.empty() && s.bypass.empty() && s.autoConfigUrl.empty()) return L"direct";
    // Every other form lists all four fields. For example, UsersOwnProxy has flags 3 but bypass
    // "*.lan", so it shows as "flags 3 server 'proxy.example:3128' bypass '*.lan' url ''".
    return L"flags " + std::to_wstring(s.flags) + L" server '" + s.server + L"' bypass '" + s.bypass + L"' url '" +
           s.autoConfigUrl + L"'";
}

ProxySettings UsersOwnProxy()
{
    ProxySettings own;
    own.flags = 3;
    own.server = L"proxy.example:3128";
    own.bypass = L"*.lan";
    return own;
}
