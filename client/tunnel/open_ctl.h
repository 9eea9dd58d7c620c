// COpenCtl: the OpenVPN dialer (mode 3). Runs "omode\omode.exe" hidden with its standard input and output
// on pipes, answers its prompts and turns its log into notifications (OpenVpnOutputReader); the child
// exits when the named event "vpn_exit" is signalled. A missing virtual adapter installs the driver and
// dials again. The run loop is portable: the child comes through IProcessRunner.
#pragma once

#include "dail_base.h"
#include "log_sink.h"
#include "process_runner.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Installs the virtual adapter's driver from the "omode" folder; 1 on success.
using InstallDriver = std::function<int(const std::wstring& omodeFolder)>;

class COpenCtl : public CDailBase
{
public:
    // programFolder: the client's folder, ending in a backslash.
    COpenCtl(const std::wstring& programFolder, LogSink log, IProcessRunner& runner, InstallDriver installDriver);

    int Connect(const TunnelParams* params, DialNotify notify, void* context) override;
    int Disconnect() override;
    int IsConnected(uint32_t* traffic) override;

private:
    // One run of the child. Returns false when it could not be started; else the reader's result.
    bool RunChild(const TunnelParams& params, int32_t& result);
    int32_t ReadUntilEnd(IChildProcess& child, INamedSignal* exitSignal, const TunnelParams& params);
    void Notify(int32_t code, int32_t value) const;

    std::wstring folder_;
    std::wstring executable_;
    LogSink log_;
    IProcessRunner& runner_;
    InstallDriver installDriver_;
    void* context_ = nullptr;
    // The child and the exit signal are used by Disconnect and IsConnected on other threads.
    std::mutex mutex_;
    std::shared_ptr<IChildProcess> child_;
    std::shared_ptr<INamedSignal> exitSignal_;
};
