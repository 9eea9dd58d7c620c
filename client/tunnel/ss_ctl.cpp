/*
 * Runs one high-speed connection on the calling thread from start to end. It ends a leftover
 * helper, deletes the port file, checks the node host, starts the helper with an enciphered
 * settings string and polls the port file for the PAC port. It then registers with the service,
 * applies a proxy form and blocks until the helper exits. Disconnect, from other threads, only
 * terminates the helper under mutex_, after which Connect restores the proxy, sends the closing
 * report and notifies DIAL_DISCONNECTED.
 */
#include "ss_ctl.h"

#include "dialer_command_lines.h"
#include "ss_port_report.h"
#include "text_convert.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace {

// Progress rises by 5 per look, reaching 100 on the twentieth.
const int kPortAttempts = 20;
// Longer narrow command lines are refused before anything is started.
const size_t kCommandLineMax = 3096;

// A missing or unreadable file gives an empty string.
std::string ReadWholeFile(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Any error, including a file that is not there, is ignored.
void DeleteFileIfThere(const std::wstring& path)
{
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(path), ignored);
}

} // namespace

CSsCtl::CSsCtl(const std::wstring& programFolder, LogSink log, FastReports reports, IProcessRunner& runner,
               ISystemProxy& proxy, const std::wstring& proxyRecord, SsTimings timings)
    : folder_(programFolder + L"ssmode"), executable_(folder_ + L"\\sshelp.exe"), portFile_(folder_ + L"\\sshelp.ini"),
      log_(std::move(log)), reports_(std::move(reports)), runner_(runner), proxy_(proxy, proxyRecord, log_),
      timings_(timings)
{}

void CSsCtl::Notify(int32_t code, int32_t value) const
{
    if (notify_) notify_(context_, code, value);
}

// The runner is called outside the lock; only storing the handle is guarded, so Disconnect sees
// either no helper or the new one.
bool CSsCtl::StartHelper(const std::string& commandLine)
{
    if (commandLine.size() > kCommandLineMax) return false;
    ProcessStart start;
    start.executable = executable_;
    start.commandLine = AnsiToWide(commandLine);
    start.folder = folder_;
    std::shared_ptr<IChildProcess> helper = runner_.Start(start);
    if (!helper) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    helper_ = std::move(helper);
    return true;
}

// Returns the PAC port, or 0 after the last attempt.
int CSsCtl::WaitForPacPort(int32_t routeListId, std::wstring& pacUrl)
{
    // Stops early on cancellation. Example: a PAC port appearing on the third look reports 5, 10,
    // 15, then 100, sleeps once more and returns it.
    for (int attempt = 1; attempt <= kPortAttempts && !DialCancelled(); ++attempt) {
        Notify(DIAL_PROGRESS, 5 * attempt);
        const int pac = ParseSsPortReport(ReadWholeFile(portFile_)).pac;
        if (pac != 0) {
            // The URL is the loopback address, the port, then /pac/ followed by the route list id
            // and .pac.
            pacUrl = L"http://127.0.0.1:" + std::to_wstring(pac) + L"/pac/" + std::to_wstring(routeListId) + L".pac";
            Notify(DIAL_PROGRESS, 100);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(timings_.portPollMs));
        if (pac != 0) return pac;
    }
    return 0;
}

void CSsCtl::CloseHelper()
{
    std::lock_guard<std::mutex> lock(mutex_);
    helper_.reset();
}

int CSsCtl::Connect(const TunnelParams* params, DialNotify notify, void* context)
{
    log_(L"开始连接...");
    // A helper left from an earlier run would keep its old ports and could answer for the new connection;
    // it must be gone before its port file is deleted, or it could write it again.
    runner_.EndLeftOver(L"sshelp.exe");
    DeleteFileIfThere(portFile_);
    notify_ = notify;
    context_ = context;
    // The host goes into the helper's settings, whose fields are separated by "?": only a host name may pass.
    if (!IsSafeNodeHost(params->hostNarrow)) {
        log_(L"节点地址无效，已拒绝连接：" + AnsiToWide(params->hostNarrow));
        Notify(DIAL_FAILED, 0);
        return 0;
    }
    // An empty enciphered string is treated like a helper that cannot start or a command line over
    // the limit.
    const std::string hex = EncipherSsConfig(SsConfigText(params->hostNarrow, params->ssPort));
    if (hex.empty() || !StartHelper(SsCommandLine(hex))) {
        log_(L"高速模式组件不完整，请重新安装软件！");
        Notify(DIAL_FAILED, 0);
        return 0;
    }
    std::wstring pacUrl;
    // On timeout or cancellation the helper is terminated and released and DIAL_DISCONNECTED is
    // sent; this path returns 1, unlike the failures above.
    if (WaitForPacPort(params->routeListId, pacUrl) == 0) {
        Disconnect();
        CloseHelper();
        connected_ = false;
        Notify(DIAL_DISCONNECTED, 0);
        return 1;
    }
    // The file is read a second time; the SOCKS and HTTP ports come from this read.
    const SsPorts ports = ParseSsPortReport(ReadWholeFile(portFile_));
    log_(L"SOCKS5地址 127.0.0.1:" + std::to_wstring(ports.socks));
    log_(L"HTTP代理 127.0.0.1:" + std::to_wstring(ports.http));
    log_(L"PAC地址 " + pacUrl);

    // A cancellation that arrived after the port was found stops the dial here, before the service
    // is contacted.
    if (DialCancelled()) {
        Disconnect();
        CloseHelper();
        Notify(DIAL_FAILED, 0);
        return 0;
    }
    const int32_t onlineId = reports_.fastOk("&jdip=" + params->hostNarrow);
    SetOnlineId(onlineId);
    if (onlineId == 0) {
        log_(L"与服务器握手失败!");
        Disconnect();
        CloseHelper();
        // The owner must hear of the end, or the controller would stay in its dialing state.
        Notify(DIAL_FAILED, 0);
        return 0;
    }
    // Route list 2 selects the PAC form; any other list points the proxy at the helper's HTTP
    // port.
    proxy_.Apply(params->routeListId == 2 ? PacForm(pacUrl) : HttpProxyForm(ports.http));
    log_(L"连接成功！服务编号：" + std::to_wstring(onlineId));
    connected_ = true;
    Notify(DIAL_CONNECTED, 0);

    // The handle is copied under the lock and waited on outside it, so Disconnect can take the
    // lock and terminate the helper meanwhile.
    std::shared_ptr<IChildProcess> helper;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        helper = helper_;
    }
    if (helper) helper->WaitForExit();
    CloseHelper();
    proxy_.PutBack(); // the user's own settings come back, not merely direct
    // The closing report names the service number from fastOk and is sent after the proxy is put
    // back.
    reports_.fastOver("&onlineid=" + std::to_string(onlineId));
    connected_ = false;
    Notify(DIAL_DISCONNECTED, 0);
    return 1;
}

// Only asks the helper to end; cleanup and the final notification happen in Connect once
// WaitForExit returns. Returns 1 even when no helper runs.
int CSsCtl::Disconnect()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (helper_) helper_->Terminate();
    }
    connected_ = false;
    return 1;
}

int CSsCtl::IsConnected(uint32_t*) { return connected_ ? 1 : 0; }

// Reads the port file on every call, without taking the lock.
SsTraffic CSsCtl::PublishedTraffic() const { return ParseSsTraffic(ReadWholeFile(portFile_)); }
