#include "open_ctl_win32.h"

#include "dialer_command_lines.h"
#include "openvpn_output_reader.h"
#include "repair_tools_win32.h"
#include "text_convert.h"

#include <windows.h>

#include <vector>

namespace {

const DWORD kReadBuffer = 2048; // one chunk is at most 2047 bytes
const DWORD kOutputPoll = 20;   // how long one wait for output or a stop lasts
const DWORD kExitGrace = 1000;  // the child's time to leave on its own before it is terminated

} // namespace

struct COpenCtl::Child
{
    HANDLE input = nullptr;  // our end of the child's standard input
    HANDLE output = nullptr; // our end of the child's standard output and error
    PROCESS_INFORMATION process = {};
    HANDLE exitEvent = nullptr;
};

COpenCtl::COpenCtl(const std::wstring& programFolder, LogSink log)
    : folder_(programFolder + L"omode"), executable_(folder_ + L"\\omode.exe"), log_(std::move(log))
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
    for (;;) {
        int32_t result = 0;
        if (!RunChild(*params, result)) {
            Notify(DIAL_FAILED, 0);
            return 0;
        }
        if (result == kOvpnNoAdapter) {
            if (InstallAdapterDriver(folder_) == 1) continue; // the driver is there now: dial from scratch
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
    // Inheritable pipes with a null access list, so that the child in its own console can use them.
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, &descriptor, TRUE};
    HANDLE childInput = nullptr, input = nullptr, output = nullptr, childOutput = nullptr;
    if (!CreatePipe(&childInput, &input, &inherit, 0)) return false;
    if (!CreatePipe(&output, &childOutput, &inherit, 0)) {
        CloseHandle(childInput);
        CloseHandle(input);
        return false;
    }
    SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);

    Child child;
    child.input = input;
    child.output = output;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = childOutput;
    std::wstring commandLine = OpenVpnCommandLine(params.host, params.openVpnPort, params.global == 1);
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    const BOOL started = CreateProcessW(executable_.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE,
                                        nullptr, folder_.c_str(), &startup, &child.process);
    // Our copies of the child's ends go at once: the output pipe then breaks when the child ends.
    CloseHandle(childInput);
    CloseHandle(childOutput);
    if (!started) {
        CloseHandle(input);
        CloseHandle(output);
        return false;
    }
    child.exitEvent = CreateEventW(nullptr, TRUE, FALSE, L"vpn_exit");
    if (child.exitEvent) ResetEvent(child.exitEvent);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        process_ = child.process.hProcess;
        exitEvent_ = child.exitEvent;
    }

    result = ReadUntilEnd(child, params);

    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (exitEvent_) SetEvent(exitEvent_);
        exitEvent_ = nullptr;
    }
    CloseHandle(child.process.hThread);
    CloseHandle(input);
    CloseHandle(output);
    if (child.exitEvent) CloseHandle(child.exitEvent);
    WaitForSingleObject(child.process.hProcess, kExitGrace);
    TerminateProcess(child.process.hProcess, 0);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        process_ = nullptr;
    }
    CloseHandle(child.process.hProcess);
    return true;
}

// Waits for output, a stop or the child's end without blocking in a read, so that a stop is honoured even
// when a child prints nothing more.
int32_t COpenCtl::ReadUntilEnd(Child& child, const TunnelParams& params)
{
    OpenVpnOutputReader reader(WideToAnsi(params.userName), WideToAnsi(params.password));
    std::vector<char> buffer(kReadBuffer);
    for (;;) {
        if (child.exitEvent && WaitForSingleObject(child.exitEvent, 1) == WAIT_OBJECT_0) return kOvpnStopped;
        DWORD available = 0;
        if (!PeekNamedPipe(child.output, nullptr, 0, nullptr, &available, nullptr)) {
            log_(L"程序初始化失败，您可能尚未安装虚拟网卡！");
            return kOvpnChildEnded;
        }
        if (available == 0) {
            if (child.exitEvent)
                WaitForSingleObject(child.exitEvent, kOutputPoll);
            else
                Sleep(kOutputPoll);
            continue;
        }
        DWORD got = 0;
        if (!ReadFile(child.output, buffer.data(), kReadBuffer - 1, &got, nullptr) || got == 0) {
            log_(L"程序初始化失败，您可能尚未安装虚拟网卡！");
            return kOvpnChildEnded;
        }
        const OpenVpnChunkResult chunk = reader.ReadChunk(std::string_view(buffer.data(), got));
        for (const auto& step : chunk.steps) {
            DWORD written = 0;
            switch (step.kind) {
            case OpenVpnStep::kLog:
                log_(step.log);
                break;
            case OpenVpnStep::kAnswer:
                WriteFile(child.input, step.bytes.data(), static_cast<DWORD>(step.bytes.size()), &written, nullptr);
                break;
            case OpenVpnStep::kNotify:
                Notify(step.code, step.value);
                break;
            case OpenVpnStep::kLocalAddress:
                SetLocalAddress(AnsiToWide(step.bytes));
                break;
            }
        }
        if (chunk.final) return chunk.resultCode;
    }
}

int COpenCtl::Disconnect()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (exitEvent_) SetEvent(exitEvent_);
    return 1;
}

int COpenCtl::IsConnected(uint32_t* traffic)
{
    std::lock_guard<std::mutex> lock(mutex_);
    DWORD code = 0;
    if (!process_ || !GetExitCodeProcess(process_, &code) || code != STILL_ACTIVE) return 0;
    if (traffic) traffic[0] = traffic[1] = 0;
    return 1;
}
