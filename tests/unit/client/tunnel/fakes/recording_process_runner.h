// A process runner whose children are scripts: each start of a program takes the next script given for
// its file name. Every start, stop, exit, input and signal goes to the transcript, so tests assert which
// program was started with which command line, and in what order things happened.
#pragma once

#include "process_runner.h"
#include "transcript.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class FakeChild;

// What one started child does.
struct ChildScript
{
    bool refuseStart = false;
    // Runs inside Start, before it returns (the helper writes its port file here).
    std::function<void(const ProcessStart&)> onStart;
    // Output the child prints, one chunk per read, in order.
    std::vector<std::string> output;
    // After its output, the child ends (and its pipe breaks) instead of waiting.
    bool endsAfterOutput = false;
    // The child leaves by itself when this named signal is set (as omode.exe does with "vpn_exit").
    std::wstring leavesOnSignal;
};

class FakeChild : public IChildProcess
{
public:
    FakeChild(Transcript& transcript, std::wstring name, ChildScript script);

    bool WaitForExit(std::chrono::milliseconds limit) override;
    void Terminate() override;
    ChildIdentity Identity() override { return identity_; }
    void SetIdentity(ChildIdentity identity) { identity_ = identity; }
    std::optional<uint32_t> ExitCode() override;
    std::optional<size_t> OutputReady() override;
    std::string ReadOutput(size_t most) override;
    void WriteInput(std::string_view bytes) override;
    void ClosePipes() override;

    // The child ends by itself with `code` (a helper that dies, or one that is done).
    void End(uint32_t code);
    const std::wstring& LeavesOnSignal() const { return script_.leavesOnSignal; }
    const std::wstring& Name() const { return name_; }

private:
    void EndLocked(uint32_t code, const wchar_t* how);

    Transcript& transcript_;
    const std::wstring name_;
    ChildScript script_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::deque<std::string> output_;
    std::optional<uint32_t> exitCode_;
    ChildIdentity identity_;
};

class RecordingProcessRunner : public IProcessRunner
{
public:
    explicit RecordingProcessRunner(Transcript& transcript);

    // The scripts of the next starts of the program `fileName` ("sshelp.exe"); a start without a script
    // left gets a child that runs until it is stopped.
    void Script(const std::wstring& fileName, ChildScript script);
    // The child started last, to end it from the test; null before the first start.
    std::shared_ptr<FakeChild> LastChild() const;
    int Starts() const;

    std::unique_ptr<IChildProcess> Start(const ProcessStart& start) override;
    void EndLeftOver(const std::wstring& fileName) override;
    // Ends a child of this runner whose identity and file name match; logged in the transcript.
    bool EndRecorded(const ChildIdentity& identity, const std::wstring& fileName) override;
    std::unique_ptr<INamedSignal> OpenSignal(const std::wstring& name) override;

    // Called by the signals: the children that leave on `name` end.
    void SignalSet(const std::wstring& name);

private:
    Transcript& transcript_;
    mutable std::mutex mutex_;
    std::map<std::wstring, std::deque<ChildScript>> scripts_;
    std::vector<std::shared_ptr<FakeChild>> children_;
};
