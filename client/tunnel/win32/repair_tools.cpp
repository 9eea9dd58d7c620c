#include "repair_tools.h"

#include "client_job.h"
#include "file_system.h"
#include "repair_rules.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

const DWORD kReadPause = 500; // the tools print slowly; polling faster only burns time

bool RunsUnderWow64()
{
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    // Looked up at run time: systems without it are 32-bit only.
    const auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

// Starts the program hidden with its output captured, feeds each chunk to the tool's rules and answers
// the tool's result. The program is terminated at the end whether or not it has finished.
int RunCapturedTool(RepairTool tool, std::wstring commandLine, const std::wstring& folder)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return 0;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    const BOOL started =
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, SuspendedCreationFlags(CREATE_NEW_CONSOLE),
                       nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    CloseHandle(writeEnd); // only the child's copy may keep the pipe open, so its end ends our reads
    if (!started) {
        CloseHandle(readEnd);
        return 0;
    }
    PlaceInClientJobAndResume(process);
    CapturedOutput output;
    RepairVerdict verdict = RepairVerdict::kUndecided;
    char chunk[CapturedOutput::kChunkMax];
    DWORD got = 0;
    while (verdict == RepairVerdict::kUndecided && ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        verdict = JudgeRepairOutput(tool, output.Put(std::string_view(chunk, got)));
        if (verdict == RepairVerdict::kUndecided) Sleep(kReadPause);
    }
    CloseHandle(process.hThread);
    CloseHandle(readEnd);
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hProcess);
    if (verdict == RepairVerdict::kUndecided) return RepairResultAtEnd(tool) ? 1 : 0;
    return verdict == RepairVerdict::kSuccess ? 1 : 0;
}

int RunDriverTool(RepairTool tool, const std::wstring& omodeFolder)
{
    const std::wstring folder = AdapterDriverFolder(omodeFolder, RunsUnderWow64());
    return RunCapturedTool(tool, folder + L"\\" + RepairToolCommandLine(tool), folder);
}

int RunCertificateTool(RepairTool tool, const std::wstring& omodeFolder)
{
    return RunCapturedTool(tool, omodeFolder + L"\\" + RepairToolCommandLine(tool), omodeFolder);
}

} // namespace

int InstallRootCertificate(const std::wstring& omodeFolder)
{
    return RunCertificateTool(RepairTool::kInstallRootCertificate, omodeFolder);
}
int DeleteRootCertificate(const std::wstring& omodeFolder)
{
    return RunCertificateTool(RepairTool::kDeleteRootCertificate, omodeFolder);
}
int InstallAdapterDriver(const std::wstring& omodeFolder)
{
    return RunDriverTool(RepairTool::kInstallAdapterDriver, omodeFolder);
}
int RemoveAdapterDriver(const std::wstring& omodeFolder)
{
    return RunDriverTool(RepairTool::kRemoveAdapterDriver, omodeFolder);
}

int RunCommand(const std::wstring& commandLine) { return RunCapturedTool(RepairTool::kRunCommand, commandLine, L""); }

int SetAdapterDns(const std::wstring& adapterName, const std::wstring& dns)
{
    const auto command = AdapterDnsCommandLine(adapterName, dns);
    return command ? RunCommand(*command) : 0;
}

bool RepairServices(const std::wstring& scriptPath)
{
    const std::wstring folder = scriptPath.substr(0, scriptPath.find_last_of(L'\\'));
    if (!CreateFolderChain(folder)) return false;
    std::string text;
    for (const auto& line : ServiceRepairScriptLines()) text += line + '\n';
    std::FILE* script = OpenFileForWriting(scriptPath);
    if (script == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), script) == text.size();
    if (std::fclose(script) != 0 || !written) return false;

    // The shell by its full path in the system folder, never one found through the current folder, and
    // the script by its full, quoted path: an autostarted client's current folder is the system folder.
    wchar_t systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring shell = std::wstring(systemFolder, length) + L"\\cmd.exe";
    std::wstring commandLine = L"\"" + shell + L"\" /k \"" + scriptPath + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        SuspendedCreationFlags(CREATE_NEW_CONSOLE), nullptr, nullptr, &startup, &process))
        return false;
    PlaceInClientJobAndResume(process);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
