// ProxyGuard keeps the user's proxy settings in a record file before the high-speed dialer first
// changes them, puts them back when the connection ends, and at the next start puts them back when a
// crash left the proxy pointing at the local client. Portable: the settings come through ISystemProxy,
// the record is a small file.
#pragma once

#include "log_sink.h"
#include "system_proxy.h"

#include <string>

class ProxyGuard
{
public:
    ProxyGuard(ISystemProxy& proxy, std::wstring recordPath, LogSink log = nullptr);
    // Records the current settings (unless a record is already there) and applies `settings`.
    bool Apply(const ProxySettings& settings);
    // The end of a connection: puts the recorded settings back (direct when there is no record, or when
    // it does not parse, which is logged) and drops the record.
    void PutBack();
    // At start: when a record is left over and the proxy still points at the local client, restores the
    // recorded settings (direct when the record does not parse). Drops the record in every case. True
    // when it restored the user's settings.
    bool RestoreAfterCrash();
    // The recorded settings of the user, if a record is there and parses.
    std::optional<ProxySettings> Recorded() const;

private:
    enum class RecordState { Missing, Damaged, Readable };
    RecordState ReadRecord(ProxySettings& settings) const;
    void DropRecord() const;
    void Log(const std::wstring& line) const;

    ISystemProxy& proxy_;
    std::wstring recordPath_;
    LogSink log_;
};
