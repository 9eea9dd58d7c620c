// CSsCtl: the high-speed dialer (mode 5). Starts the local Shadowsocks client "ssmode\sshelp.exe" with the
// enciphered server settings, waits for the ports it reports in "sshelp.ini", registers the connection
// with the service, points the system proxy at the local client and waits until the client ends. The
// sequence is portable: the helper is started through IProcessRunner and the proxy set through ISystemProxy.
#pragma once

#include "dail_base.h"
#include "log_sink.h"
#include "process_runner.h"
#include "proxy_guard.h"
#include "ss_port_report.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The two service reports of the connection (the main window's requests).
struct FastReports
{
    std::function<int32_t(const std::string& extra)> fastOk; // the service number, 0 when refused
    std::function<void(const std::string& extra)> fastOver;
};

struct SsTimings
{
    unsigned portPollMs = 200; // pause between the 20 looks at the port file
};

class CSsCtl : public CDailBase
{
public:
    // programFolder ends in a backslash; proxyRecord is the file that keeps the user's proxy settings.
    CSsCtl(const std::wstring& programFolder, LogSink log, FastReports reports, IProcessRunner& runner,
           ISystemProxy& proxy, const std::wstring& proxyRecord, SsTimings timings = {});

    int Connect(const TunnelParams* params, DialNotify notify, void* context) override;
    int Disconnect() override;
    int IsConnected(uint32_t* traffic) override;
    // The figures the helper publishes beside its ports; zeros when it publishes none.
    SsTraffic PublishedTraffic() const;

private:
    void Notify(int32_t code, int32_t value) const;
    bool StartHelper(const std::string& commandLine);
    int WaitForPacPort(int32_t routeListId, std::wstring& pacUrl);
    void CloseHelper();

    std::wstring folder_;
    std::wstring executable_;
    std::wstring portFile_;
    LogSink log_;
    FastReports reports_;
    IProcessRunner& runner_;
    ProxyGuard proxy_;
    SsTimings timings_;
    void* context_ = nullptr;
    std::mutex mutex_;
    std::shared_ptr<IChildProcess> helper_; // guarded: Disconnect comes from other threads
    std::atomic<bool> connected_{false};
};
