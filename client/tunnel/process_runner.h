// IProcessRunner: how the child-process dialers start and stop their helpers ("omode.exe", "sshelp.exe")
// and signal them. The dial sequences are portable and decide what to start, with which command line and
// when to stop it; the Windows binding (process_runner_win32.cpp) does the system calls, and tests use a
// recording fake that keeps a transcript of every start, stop and signal.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How a child is started. The child runs in `folder`; its command line is handed over unchanged.
struct ProcessStart
{
    std::wstring executable; // full path; never searched for
    std::wstring commandLine;
    std::wstring folder;
    bool newConsole = true; // a console of its own, so that it never shares the client's
    bool hidden = true;     // its window (the console) is not shown
    bool pipes = false;     // standard input, output and error on pipes to the client (see IChildProcess)
};

// Who a child is for as long as the system runs: its process id with its start time, so that an id the
// system has given to another program since is never taken for the child.
struct ChildIdentity
{
    uint32_t processId = 0;
    uint64_t startTime = 0; // the system's creation time of the process
    bool operator==(const ChildIdentity& other) const
    {
        return processId == other.processId && startTime == other.startTime;
    }
};

// One started child. Terminate may come from another thread while the starting thread waits or reads;
// an implementation must allow that.
class IChildProcess
{
public:
    virtual ~IChildProcess() = default;

    // True once the child has ended, waiting at most `limit`.
    virtual bool WaitForExit(std::chrono::milliseconds limit) = 0;
    bool WaitForExit() { return WaitForExit(std::chrono::milliseconds::max()); }
    virtual void Terminate() = 0;
    virtual ChildIdentity Identity() = 0;
    // The exit code once the child has ended; nothing while it runs.
    virtual std::optional<uint32_t> ExitCode() = 0;

    // With pipes: the number of bytes ready on the output without blocking; nothing once the pipe is
    // broken (the child and every holder of its end have gone).
    virtual std::optional<size_t> OutputReady() = 0;
    // Reads up to `most` bytes; empty when the pipe is broken.
    virtual std::string ReadOutput(size_t most) = 0;
    virtual void WriteInput(std::string_view bytes) = 0;
    // Closes the client's ends of the pipes, so that a child blocked on a full pipe can still leave.
    virtual void ClosePipes() = 0;
};

// A named, manual-reset event that a child watches (the OpenVPN child leaves when "vpn_exit" is set).
class INamedSignal
{
public:
    virtual ~INamedSignal() = default;
    virtual void Set() = 0;
    virtual void Reset() = 0;
    // True when set within `limit`.
    virtual bool WaitFor(std::chrono::milliseconds limit) = 0;
};

class IProcessRunner
{
public:
    virtual ~IProcessRunner() = default;

    // Nothing when the child could not be started.
    virtual std::unique_ptr<IChildProcess> Start(const ProcessStart& start) = 0;
    // Ends a running program of this file name left from an earlier run, and waits briefly for it to go.
    virtual void EndLeftOver(const std::wstring& fileName) = 0;
    // Ends the program started by an earlier run of the client when it is still the same process (same id,
    // start time and file name); true when it ended it. Never ends anything by its name alone.
    virtual bool EndRecorded(const ChildIdentity& identity, const std::wstring& fileName) = 0;
    // Nothing when the signal could not be made; the dialer then runs without it.
    virtual std::unique_ptr<INamedSignal> OpenSignal(const std::wstring& name) = 0;
};
