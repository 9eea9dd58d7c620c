/*
 * Runs the helper program in the ssmode folder and turns its life into dial events. Connect ends a
 * leftover helper, deletes the port file, starts a new helper with an enciphered configuration,
 * polls the port file for the PAC port, points the system proxy at the helper and then blocks
 * until the helper exits, undoing the proxy afterwards. Disconnect terminates the helper, which
 * ends that wait; the process handle the two share is guarded by mutex_.
 */
#include "ss_ctl_win32.h"

#include "dialer_command_lines.h"
#include "ss_port_report.h"
#include "text_convert.h"

#include <windows.h>
#include <tlhelp32.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// With progress reported as 5 × attempt, the twentieth attempt reports 100.
const int kPortAttempts = 20;
const size_t kCommandLineMax = 3096;

std::string ReadWholeFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

CSsCtl::CSsCtl(const std::wstring& programFolder, LogSink log, FastReports reports, const std::wstring& proxyRecord,
               SsTimings timings)
    : folder_(programFolder + L"ssmode"), executable_(folder_ + L"\\sshelp.exe"), portFile_(folder_ + L"\\sshelp.ini"),
      log_(std::move(log)), reports_(std::move(reports)), proxy_(proxyRecord), timings_(timings)
{}

void CSsCtl::Notify(int32_t code, int32_t value) const
{
    if (notify_) notify_(context_, code, value);
}

// A client left from an earlier run would keep its old ports and could answer for the new connection.
void CSsCtl::EndStaleHelpers() const
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // Matches any process with that name, wherever it lives, and stops after the first match
        // even when that process could not be opened.
        if (lstrcmpiW(entry.szExeFile, L"sshelp.exe") != 0) continue;
        if (HANDLE stale = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(stale, 0);
            WaitForSingleObject(stale, 5000); // its port file must not be rewritten after we delete it
            CloseHandle(stale);
        }
        break;
    }
    CloseHandle(snapshot);
}

bool CSsCtl::StartHelper(const std::string& commandLine)
{
    // The limit counts the narrow characters, before conversion to wide text.
    if (commandLine.size() > kCommandLineMax) return false;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process = {};
    std::wstring wide = AnsiToWide(commandLine);
    std::vector<wchar_t> line(wide.begin(), wide.end());
    line.push_back(L'\0');
    // No handles are inherited: the helper outlives dials and would keep the client's pipes and files open.
    if (!CreateProcessW(executable_.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        folder_.c_str(), &startup, &process))
        return false;
    CloseHandle(process.hThread);
    // Stored under the lock that Disconnect takes before terminating the helper.
    std::lock_guard<std::mutex> lock(mutex_);
    process_ = process.hProcess;
    return true;
}

// Returns the PAC port, or 0 after the last attempt.
int CSsCtl::WaitForPacPort(int32_t routeListId, std::wstring& pacUrl)
{
    for (int attempt = 1; attempt <= kPortAttempts; ++attempt) {
        Notify(DIAL_PROGRESS, 5 * attempt);
        const int pac = ParseSsPortReport(ReadWholeFile(portFile_)).pac;
        if (pac != 0) {
            pacUrl = L"http://127.0.0.1:" + std::to_wstring(pac) + L"/pac/" + std::to_wstring(routeListId) + L".pac";
            Notify(DIAL_PROGRESS, 100);
        }
        // The pause follows every read, the successful one too, so a helper that never reports
        // costs twenty pauses of portPollMs.
        Sleep(timings_.portPollMs);
        if (pac != 0) return pac;
    }
    return 0;
}

void CSsCtl::CloseHelper()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Only this handle is closed; closing it does not end the helper, which only Disconnect's
    // TerminateProcess or its own exit does.
    if (process_) CloseHandle(process_);
    process_ = nullptr;
}

int CSsCtl::Connect(const TunnelParams* params, DialNotify notify, void* context)
{
    log_(L"开始连接...");
    EndStaleHelpers();
    // Deleted after the old helper has ended, so the poll below cannot read ports left from an
    // earlier run.
    DeleteFileW(portFile_.c_str());
    notify_ = notify;
    context_ = context;
    // The host goes into the helper's settings, whose fields are separated by "?": only a host name may pass.
    if (!IsSafeNodeHost(params->hostNarrow)) {
        log_(L"节点地址无效，已拒绝连接：" + AnsiToWide(params->hostNarrow));
        Notify(DIAL_FAILED, 0);
        return 0;
    }
    const std::string hex = EncipherSsConfig(SsConfigText(params->hostNarrow, params->ssPort));
    if (hex.empty() || !StartHelper(SsCommandLine(hex))) {
        log_(L"高速模式组件不完整，请重新安装软件！");
        Notify(DIAL_FAILED, 0);
        return 0;
    }
    std::wstring pacUrl;
    if (WaitForPacPort(params->routeListId, pacUrl) == 0) {
        Disconnect();
        CloseHelper();
        connected_ = false;
        Notify(DIAL_DISCONNECTED, 0);
        return 1;
    }
    // Read again because WaitForPacPort returns only the PAC port; the SOCKS and HTTP ports come
    // from the same report.
    const SsPorts ports = ParseSsPortReport(ReadWholeFile(portFile_));
    log_(L"SOCKS5地址 127.0.0.1:" + std::to_wstring(ports.socks));
    log_(L"HTTP代理 127.0.0.1:" + std::to_wstring(ports.http));
    log_(L"PAC地址 " + pacUrl);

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
    // Route list 2 gets the PAC address; every other list gets the helper's HTTP port as a plain
    // proxy.
    proxy_.Apply(params->routeListId == 2 ? PacForm(pacUrl) : HttpProxyForm(ports.http));
    log_(L"连接成功！服务编号：" + std::to_wstring(onlineId));
    connected_ = true;
    Notify(DIAL_CONNECTED, 0);

    HANDLE process = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied under the lock and waited on outside it, so Disconnect can take the lock and
        // terminate the helper while this wait runs.
        process = process_;
    }
    WaitForSingleObject(process, INFINITE);
    CloseHelper();
    proxy_.Off();
    reports_.fastOver("&onlineid=" + std::to_string(onlineId));
    connected_ = false;
    Notify(DIAL_DISCONNECTED, 0);
    return 1;
}

int CSsCtl::Disconnect()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only ends the helper; the proxy, the end report and the handle are dealt with by Connect
        // once its wait returns.
        if (process_) TerminateProcess(process_, 0);
    }
    connected_ = false;
    return 1;
}

int CSsCtl::IsConnected(uint32_t*) { return connected_ ? 1 : 0; }
