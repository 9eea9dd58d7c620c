/*
 * Fakes process start-up and named signals for tests, writing each start, signal and ending into a
 * shared Transcript. Scripts queued per executable file name are consumed one per Start, so the
 * n-th start of a file plays the n-th script. Each FakeChild is shared between the runner's
 * children_ list and the ChildHandle given to the caller, so either may end it. Output is served
 * from a queue of scripted chunks, and setting a named signal ends every child waiting to leave on
 * that name.
 */
#include "recording_process_runner.h"

#include "text_convert.h"

namespace {

std::wstring FileNameOf(const std::wstring& path)
{
    // Either separator counts: "C:\dir/x.exe" gives "x.exe", and a path with neither stays whole.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// For example hidden plus pipes gives "[hidden, pipes]"; no flags give "[]".
std::wstring StartFlags(const ProcessStart& start)
{
    std::wstring flags;
    const auto add = [&flags](bool on, const wchar_t* name) {
        if (!on) return;
        if (!flags.empty()) flags += L", ";
        flags += name;
    };
    add(start.newConsole, L"new console");
    add(start.hidden, L"hidden");
    add(start.pipes, L"pipes");
    return L"[" + flags + L"]";
}

// The child's part of a shared child: the dialer may keep its handle after the runner forgot it.
class ChildHandle : public IChildProcess
{
public:
    explicit ChildHandle(std::shared_ptr<FakeChild> child) : child_(std::move(child)) {}
    bool WaitForExit(std::chrono::milliseconds limit) override { return child_->WaitForExit(limit); }
    void Terminate() override { child_->Terminate(); }
    ChildIdentity Identity() override { return child_->Identity(); }
    std::optional<uint32_t> ExitCode() override { return child_->ExitCode(); }
    std::optional<size_t> OutputReady() override { return child_->OutputReady(); }
    std::string ReadOutput(size_t most) override { return child_->ReadOutput(most); }
    void WriteInput(std::string_view bytes) override { child_->WriteInput(bytes); }
    void ClosePipes() override { child_->ClosePipes(); }

private:
    std::shared_ptr<FakeChild> child_;
};

class RecordingSignal : public INamedSignal
{
public:
    RecordingSignal(Transcript& transcript, RecordingProcessRunner& runner, std::wstring name)
        : transcript_(transcript), runner_(runner), name_(std::move(name))
    {}
    // The flag is set and waiters woken before the transcript and runner calls, which run outside
    // this signal's lock.
    void Set() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
        transcript_.Add(L"set " + name_);
        runner_.SignalSet(name_);
    }
    // No notify is needed, since waiters only wait for the flag to become true.
    void Reset() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        set_ = false;
        transcript_.Add(L"reset " + name_);
    }
    bool WaitFor(std::chrono::milliseconds limit) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return set_; });
    }

private:
    Transcript& transcript_;
    RecordingProcessRunner& runner_;
    const std::wstring name_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

} // namespace

// The output queue is filled from script_, because the script parameter has already been moved
// from.
FakeChild::FakeChild(Transcript& transcript, std::wstring name, ChildScript script)
    : transcript_(transcript), name_(std::move(name)), script_(std::move(script)),
      output_(script_.output.begin(), script_.output.end())
{}

bool FakeChild::WaitForExit(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Adding milliseconds::max() to the current time would overflow, so an unlimited wait uses
    // wait with no deadline.
    if (limit == std::chrono::milliseconds::max()) {
        ended_.wait(lock, [this] { return exitCode_.has_value(); });
        return true;
    }
    return ended_.wait_for(lock, limit, [this] { return exitCode_.has_value(); });
}

void FakeChild::Terminate()
{
    std::lock_guard<std::mutex> lock(mutex_);
    transcript_.Add(L"terminate " + name_);
    EndLocked(0, L"terminated");
}

std::optional<uint32_t> FakeChild::ExitCode()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return exitCode_;
}

std::optional<size_t> FakeChild::OutputReady()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Reports only the front chunk's size, so a caller reads one chunk at a time.
    if (!output_.empty()) return output_.front().size();
    // Once the output runs out, a child scripted to end after it ends with code 1 here; EndLocked
    // ignores this when it has already ended.
    if (script_.endsAfterOutput) EndLocked(1, L"finished its output");
    // Until the child ends, empty output reads as 0, meaning nothing yet rather than closed.
    if (exitCode_) return std::nullopt; // nobody holds the writing end any more
    return 0;
}

std::string FakeChild::ReadOutput(size_t most)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (output_.empty()) return {};
    // Never crosses chunks: with front "hello" and most 3 it returns "hel" and leaves "lo" in
    // front.
    std::string chunk = output_.front().substr(0, most);
    output_.front().erase(0, chunk.size());
    if (output_.front().empty()) output_.pop_front();
    return chunk;
}

void FakeChild::WriteInput(std::string_view bytes)
{
    // The bytes are only logged, converted from UTF-8, and not kept.
    transcript_.Add(L"input to " + name_ + L": " + Utf8ToWide(std::string(bytes)));
}

void FakeChild::ClosePipes() {}

void FakeChild::End(uint32_t code)
{
    std::lock_guard<std::mutex> lock(mutex_);
    EndLocked(code, L"ended");
}

// Caller holds mutex_; the first ending wins, so a later End or Terminate keeps the first code and
// adds no ending line.
void FakeChild::EndLocked(uint32_t code, const wchar_t* how)
{
    if (exitCode_) return;
    exitCode_ = code;
    transcript_.Add(name_ + L" " + how + L" (code " + std::to_wstring(code) + L")");
    ended_.notify_all();
}

RecordingProcessRunner::RecordingProcessRunner(Transcript& transcript) : transcript_(transcript) {}

void RecordingProcessRunner::Script(const std::wstring& fileName, ChildScript script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Queued per file name; when a file's queue runs dry its starts get a default ChildScript.
    scripts_[fileName].push_back(std::move(script));
}

std::shared_ptr<FakeChild> RecordingProcessRunner::LastChild() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return children_.empty() ? nullptr : children_.back();
}

int RecordingProcessRunner::Starts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(children_.size());
}

std::unique_ptr<IChildProcess> RecordingProcessRunner::Start(const ProcessStart& start)
{
    const std::wstring name = FileNameOf(start.executable);
    ChildScript script;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& queue = scripts_[name];
        // The script is taken under the lock, but the transcript and onStart run outside it.
        if (!queue.empty()) {
            script = std::move(queue.front());
            queue.pop_front();
        }
    }
    transcript_.Add(L"start " + start.executable + L" |" + start.commandLine + L"| in " + start.folder + L" " +
                    StartFlags(start));
    // A refused start records no child, so Starts and LastChild do not count it.
    if (script.refuseStart) {
        transcript_.Add(name + L" could not start");
        return nullptr;
    }
    if (script.onStart) script.onStart(start);
    auto child = std::make_shared<FakeChild>(transcript_, name, std::move(script));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Ids as a system hands them out: each start its own, with a start time of its own.
        child->SetIdentity({static_cast<uint32_t>(1000 + children_.size()), 5000 + children_.size()});
        children_.push_back(child);
    }
    return std::make_unique<ChildHandle>(child);
}

bool RecordingProcessRunner::EndRecorded(const ChildIdentity& identity, const std::wstring& fileName)
{
    std::vector<std::shared_ptr<FakeChild>> children;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied so Terminate runs without the runner's lock.
        children = children_;
    }
    for (size_t k = 0; k < children.size(); ++k) {
        FakeChild& child = *children[k];
        // Only a child still running, with the same identity and file name, matches; just the
        // first match is terminated.
        if (!(child.Identity() == identity) || child.ExitCode() || child.Name() != fileName) continue;
        transcript_.Add(L"end recorded " + fileName + L" " + std::to_wstring(identity.processId));
        child.Terminate();
        return true;
    }
    return false;
}

void RecordingProcessRunner::EndLeftOver(const std::wstring& fileName)
{
    // Only logged; no recorded child is touched.
    transcript_.Add(L"end left-over " + fileName);
}

std::unique_ptr<INamedSignal> RecordingProcessRunner::OpenSignal(const std::wstring& name)
{
    transcript_.Add(L"open signal " + name);
    // Each open makes a separate signal with its own flag, so two opens of one name do not share
    // set state, though setting either ends the same children.
    return std::make_unique<RecordingSignal>(transcript_, *this, name);
}

void RecordingProcessRunner::SignalSet(const std::wstring& name)
{
    std::vector<std::shared_ptr<FakeChild>> children;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        children = children_;
    }
    // Ends each child whose LeavesOnSignal matches with code 0; children already ended keep their
    // first code.
    for (const auto& child : children)
        if (child->LeavesOnSignal() == name) child->End(0);
}
