#include "open_ctl.h"

#include "dialer_command_lines.h"
#include "openvpn_output_reader.h"
#include "text_convert.h"

#include <chrono>
#include <thread>

namespace {

const size_t kReadMost = 2047;                    // one chunk is at most 2047 bytes
const std::chrono::milliseconds kOutputPoll(20);  // how long one wait for output or a stop lasts
const std::chrono::milliseconds kExitGrace(1000); // the child's time to leave before it is terminated
const std::chrono::milliseconds kStopLook(1);     // the look for a stop before each read

} // namespace

COpenCtl::COpenCtl(const std::wstring& programFolder, LogSink log, IProcessRunner& runner, InstallDriver installDriver)
    : folder_(programFolder + L"omode"), executable_(folder_ + L"\\omode.exe"), log_(std::move(log)), runner_(runner),
      installDriver_(std::move(installDriver))
{}

void COpenCtl::Notify(int32_t code, int32_t value) const
{
    if (notify_) notify_(context_, code, value);
}

int COpenCtl::Connect(const TunnelParams* params, DialNotify notify, void* context)
{
    notify_ = notify;
    context_ = context;
    SetLocalAddress(L"");
    // The host goes unquoted into the child's command line: anything else than a host name could add options.
    if (!IsSafeNodeHost(params->host)) {
        log_(L"节点地址无效，已拒绝连接：" + params->host);
        Notify(DIAL_FAILED, 0);
        return 0;
    }
    // One driver install per Connect: an installer that answers success without making an adapter
    // would otherwise have the dialer install and dial again without end.
    bool driverInstalled = false;
    for (;;) {
        int32_t result = 0;
        if (DialCancelled()) {
            Notify(DIAL_FAILED, 0);
            return 0;
        }
        if (!RunChild(*params, result)) {
            Notify(DIAL_FAILED, 0);
            return 0;
        }
        if (result == kOvpnNoAdapter) {
            if (!driverInstalled && !DialCancelled() && installDriver_(folder_) == 1) {
                driverInstalled = true;
                continue; // the driver is there now: dial from scratch
            }
            Notify(DIAL_FAILED, kOvpnNoAdapter);
            return 1;
        }
        if (result == kOvpnStopped) {
            Notify(DIAL_DISCONNECTED, 0);
            log_(L"连接已断开！");
            return 1;
        }
        Notify(DIAL_FAILED, result);
        return 1;
    }
}

bool COpenCtl::RunChild(const TunnelParams& params, int32_t& result)
{
    ProcessStart start;
    start.executable = executable_;
    start.commandLine = OpenVpnCommandLine(params.host, params.openVpnPort, params.global == 1);
    start.folder = folder_;
    start.pipes = true;
    std::shared_ptr<IChildProcess> child = runner_.Start(start);
    if (!child) return false;
    std::shared_ptr<INamedSignal> exitSignal = runner_.OpenSignal(L"vpn_exit");
    if (exitSignal) exitSignal->Reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        child_ = child;
        exitSignal_ = exitSignal;
    }

    result = ReadUntilEnd(*child, exitSignal.get(), params);

    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (exitSignal_) exitSignal_->Set();
        exitSignal_.reset();
    }
    child->ClosePipes();
    if (!child->WaitForExit(kExitGrace)) child->Terminate();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        child_.reset();
    }
    return true;
}

// Waits for output, a stop or the child's end without blocking in a read, so that a stop is honoured even
// when a child prints nothing more.
int32_t COpenCtl::ReadUntilEnd(IChildProcess& child, INamedSignal* exitSignal, const TunnelParams& params)
{
    OpenVpnOutputReader reader(WideToAnsi(params.userName), WideToAnsi(params.password));
    for (;;) {
        if (DialCancelled() || (exitSignal && exitSignal->WaitFor(kStopLook))) return kOvpnStopped;
        const std::optional<size_t> ready = child.OutputReady();
        if (!ready) {
            log_(L"程序初始化失败，您可能尚未安装虚拟网卡！");
            return kOvpnChildEnded;
        }
        if (*ready == 0) {
            if (exitSignal)
                exitSignal->WaitFor(kOutputPoll);
            else
                std::this_thread::sleep_for(kOutputPoll);
            continue;
        }
        const std::string chunk = child.ReadOutput(kReadMost);
        if (chunk.empty()) {
            log_(L"程序初始化失败，您可能尚未安装虚拟网卡！");
            return kOvpnChildEnded;
        }
        const OpenVpnChunkResult result = reader.ReadChunk(chunk);
        for (const auto& step : result.steps) {
            switch (step.kind) {
            case OpenVpnStep::kLog:
                log_(step.log);
                break;
            case OpenVpnStep::kAnswer:
                child.WriteInput(step.bytes);
                break;
            case OpenVpnStep::kNotify:
                Notify(step.code, step.value);
                break;
            case OpenVpnStep::kLocalAddress:
                SetLocalAddress(AnsiToWide(step.bytes));
                break;
            }
        }
        if (result.final) return result.resultCode;
    }
}

int COpenCtl::Disconnect()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (exitSignal_) exitSignal_->Set();
    return 1;
}

int COpenCtl::IsConnected(uint32_t* traffic)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!child_ || child_->ExitCode()) return 0;
    if (traffic) traffic[0] = traffic[1] = 0;
    return 1;
}
