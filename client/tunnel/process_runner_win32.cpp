/*
 * The Windows side of IProcessRunner, built on CreateProcessW, pipes, process snapshots and named
 * events. Start optionally makes a PipePair, starts the child with flags from
 * SuspendedCreationFlags, hands it to PlaceInClientJobAndResume, then wraps the process handle and
 * our pipe ends in ChildProcess, which owns and closes them. EndLeftOver ends a program found by
 * file name, while EndRecorded ends a recorded id only after checking that it still runs with the
 * same start time and image name. Every timed wait converts its limit through WaitLimit.
 */
#include "process_runner_win32.h"

#include <windows.h>
#include <tlhelp32.h>

#include "win32/client_job.h"

#include <vector>

namespace {

// EndLeftOver and EndRecorded both close the handle once this runs out, without checking whether
// the process really went.
const DWORD kLeftOverGrace = 5000; // a left-over child's time to go after it was terminated

// The creation FILETIME packed into 64 bits; 0 when GetProcessTimes fails.
uint64_t StartTimeOf(HANDLE process)
{
    FILETIME created = {}, exited = {}, kernel = {}, user = {};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The file name of the program a process runs, for comparing with a recorded one.
std::wstring ImageFileName(HANDLE process)
{
    // 32768 wide characters fit the longest extended-length path; size is in-out and holds the
    // length without the terminator on success, so full takes exactly the name.
    std::vector<wchar_t> path(32768);
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) return {};
    const std::wstring full(path.data(), size);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

// Converts a limit to a Win32 timeout: max() or anything at or above INFINITE waits forever, and
// negatives poll. For example, 5000 ms gives 5000 and -3 ms gives 0.
DWORD WaitLimit(std::chrono::milliseconds limit)
{
    if (limit == std::chrono::milliseconds::max() || limit.count() >= INFINITE) return INFINITE;
    return limit.count() < 0 ? 0 : static_cast<DWORD>(limit.count());
}

class ChildProcess : public IChildProcess
{
public:
    // Takes ownership of the process handle and our pipe ends; the thread handle is never used, so
    // it is closed here.
    ChildProcess(PROCESS_INFORMATION process, HANDLE input, HANDLE output)
        : process_(process.hProcess), input_(input), output_(output)
    {
        CloseHandle(process.hThread);
    }
    // ClosePipes nulls the handles, so an earlier explicit ClosePipes call is not repeated here.
    ~ChildProcess() override
    {
        ClosePipes();
        CloseHandle(process_);
    }

    bool WaitForExit(std::chrono::milliseconds limit) override
    {
        return WaitForSingleObject(process_, WaitLimit(limit)) == WAIT_OBJECT_0;
    }
    // The child's exit code becomes 0, the same as a normal zero exit seen through ExitCode.
    void Terminate() override { TerminateProcess(process_, 0); }
    ChildIdentity Identity() override { return {GetProcessId(process_), StartTimeOf(process_)}; }
    std::optional<uint32_t> ExitCode() override
    {
        DWORD code = 0;
        // GetExitCodeProcess reports STILL_ACTIVE while the process runs, which maps to nothing.
        if (!GetExitCodeProcess(process_, &code) || code == STILL_ACTIVE) return std::nullopt;
        return code;
    }
    std::optional<size_t> OutputReady() override
    {
        DWORD available = 0;
        // With a null buffer PeekNamedPipe only counts bytes without consuming them; it fails once
        // the pipe is broken, and output_ is null after ClosePipes.
        if (!output_ || !PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr)) return std::nullopt;
        return available;
    }
    std::string ReadOutput(size_t most) override
    {
        std::string chunk(most, '\0');
        DWORD got = 0;
        // ReadFile blocks until some bytes arrive or the pipe breaks; the resize below cuts the
        // buffer to what arrived, so a failure yields an empty string.
        if (!output_ || !ReadFile(output_, &chunk[0], static_cast<DWORD>(most), &got, nullptr)) got = 0;
        chunk.resize(got);
        return chunk;
    }
    void WriteInput(std::string_view bytes) override
    {
        DWORD written = 0;
        // The written count is not checked; after ClosePipes the write is skipped.
        if (input_) WriteFile(input_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    void ClosePipes() override
    {
        // Each handle is nulled after closing so the destructor does not close it again.
        for (HANDLE* end : {&input_, &output_}) {
            if (*end) CloseHandle(*end);
            *end = nullptr;
        }
    }

private:
    HANDLE process_;
    HANDLE input_;
    HANDLE output_;
};

class NamedSignal : public INamedSignal
{
public:
    explicit NamedSignal(HANDLE event) : event_(event) {}
    ~NamedSignal() override { CloseHandle(event_); }
    void Set() override { SetEvent(event_); }
    void Reset() override { ResetEvent(event_); }
    bool WaitFor(std::chrono::milliseconds limit) override
    {
        return WaitForSingleObject(event_, WaitLimit(limit)) == WAIT_OBJECT_0;
    }

private:
    HANDLE event_;
};

// The child's ends of two pipes and our ends. The pipes are inheritable with a null access list, so that
// the child in its own console can use them; our ends are not inherited.
struct PipePair
{
    // First pipe: childInput reads what input writes. Second pipe: output reads what childOutput
    // writes, which carries both the child's output and error.
    HANDLE childInput = nullptr, input = nullptr, output = nullptr, childOutput = nullptr;

    bool Create()
    {
        SECURITY_DESCRIPTOR descriptor;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE);
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, &descriptor, TRUE};
        // A failure of the second pipe leaves the first pipe's handles set; Start's failure path
        // closes both sets.
        if (!CreatePipe(&childInput, &input, &inherit, 0)) return false;
        if (!CreatePipe(&output, &childOutput, &inherit, 0)) return false;
        // Otherwise the child would hold copies of our ends, and its input would not end when we
        // close ours.
        SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
        return true;
    }
    // Our copies of the child's ends go as soon as it has them: the output pipe then breaks when it ends.
    void CloseChildEnds()
    {
        for (HANDLE* end : {&childInput, &childOutput}) {
            if (*end) CloseHandle(*end);
            *end = nullptr;
        }
    }
    void CloseOurEnds()
    {
        for (HANDLE* end : {&input, &output}) {
            if (*end) CloseHandle(*end);
            *end = nullptr;
        }
    }
};

class SystemProcessRunner : public IProcessRunner
{
public:
    std::unique_ptr<IChildProcess> Start(const ProcessStart& start) override
    {
        PipePair pipes;
        if (start.pipes && !pipes.Create()) {
            pipes.CloseChildEnds();
            pipes.CloseOurEnds();
            return nullptr;
        }
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
        startup.wShowWindow = start.hidden ? SW_HIDE : SW_SHOWNORMAL;
        startup.hStdInput = pipes.childInput;
        startup.hStdOutput = pipes.childOutput;
        startup.hStdError = pipes.childOutput;
        // CreateProcessW may write into the command line, so it gets a writable, null-terminated
        // copy.
        std::vector<wchar_t> line(start.commandLine.begin(), start.commandLine.end());
        line.push_back(L'\0');
        PROCESS_INFORMATION process = {};
        // Only a child with pipes inherits handles: the others outlive dials and would keep the client's
        // pipes and files open.
        const BOOL started =
            CreateProcessW(start.executable.c_str(), line.data(), nullptr, nullptr, start.pipes ? TRUE : FALSE,
                           SuspendedCreationFlags(start.newConsole ? CREATE_NEW_CONSOLE : 0), nullptr,
                           start.folder.c_str(), &startup, &process);
        // Closed whether or not the start worked: a started child has its own inherited copies.
        pipes.CloseChildEnds();
        if (!started) {
            pipes.CloseOurEnds();
            return nullptr;
        }
        PlaceInClientJobAndResume(process);
        return std::make_unique<ChildProcess>(process, pipes.input, pipes.output);
    }

    void EndLeftOver(const std::wstring& fileName) override
    {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return;
        PROCESSENTRY32W entry = {};
        entry.dwSize = sizeof entry;
        // The comparison ignores case and covers the file name only; the loop stops at the first
        // match even when OpenProcess fails, so with two matching processes only the first listed
        // is tried.
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
            if (lstrcmpiW(entry.szExeFile, fileName.c_str()) != 0) continue;
            if (HANDLE stale = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
                TerminateProcess(stale, 0);
                WaitForSingleObject(stale, kLeftOverGrace);
                CloseHandle(stale);
            }
            break;
        }
        CloseHandle(snapshot);
    }

    bool EndRecorded(const ChildIdentity& identity, const std::wstring& fileName) override
    {
        // The id may have been reused, so it must still run, have the recorded start time and run
        // the same image file name before it is terminated.
        HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, identity.processId);
        if (!process) return false;
        DWORD code = 0;
        const bool same = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE &&
                          StartTimeOf(process) == identity.startTime &&
                          lstrcmpiW(ImageFileName(process).c_str(), fileName.c_str()) == 0;
        if (same) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, kLeftOverGrace);
        }
        CloseHandle(process);
        return same;
    }

    std::unique_ptr<INamedSignal> OpenSignal(const std::wstring& name) override
    {
        // Manual-reset and initially unset; when an event of this name already exists it is opened
        // with its current state.
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
        if (!event) return nullptr;
        return std::make_unique<NamedSignal>(event);
    }
};

} // namespace

// SystemProcessRunner has no fields, so every runner created here behaves the same.
std::unique_ptr<IProcessRunner> CreateSystemProcessRunner() { return std::make_unique<SystemProcessRunner>(); }
