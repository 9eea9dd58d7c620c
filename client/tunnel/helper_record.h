// The helpers the client is running, by process id and start time, kept in a small file in the data
// folder ("helpers.record"). A client that is killed leaves the file behind; the next start ends exactly
// those processes when they are still the same ones (id, start time and one of our helpers' file names),
// never a program that merely has the same name. The job object already ends the helpers with the
// client; the record covers a system where the job could not be made or the child could not join it.
//
// TrackedProcessRunner puts every child of the runner it wraps into the record while the child object
// lives; the dialers drop their child only after it has ended.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "log_sink.h"
#include "process_runner.h"

struct RecordedHelper
{
    ChildIdentity identity;
    std::wstring fileName;
};

// The lines of a record that hold together; anything else is skipped.
std::vector<RecordedHelper> ReadHelperRecord(const std::string& text);
std::string HelperRecordText(const std::vector<RecordedHelper>& helpers);

class TrackedProcessRunner : public IProcessRunner
{
public:
    TrackedProcessRunner(IProcessRunner& inner, std::wstring recordPath);

    std::unique_ptr<IChildProcess> Start(const ProcessStart& start) override;
    void EndLeftOver(const std::wstring& fileName) override;
    bool EndRecorded(const ChildIdentity& identity, const std::wstring& fileName) override;
    std::unique_ptr<INamedSignal> OpenSignal(const std::wstring& name) override;

    // Called by a tracked child when it goes.
    void Forget(const ChildIdentity& identity);

private:
    void WriteRecordLocked() const;

    IProcessRunner& inner_;
    const std::wstring recordPath_;
    std::mutex mutex_;
    std::vector<RecordedHelper> running_;
};

// At start-up: ends the helpers a record left by an earlier run names, when they are still running and
// are ours; logs it and deletes the record. `ourHelpers` are the file names the client starts.
size_t EndRecordedHelpers(const std::wstring& recordPath, IProcessRunner& runner,
                          const std::vector<std::wstring>& ourHelpers, const LogSink& log);
