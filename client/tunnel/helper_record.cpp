/*
 * Keeps a record file of the helper processes the client starts, and uses an earlier run's record
 * to end leftover helpers. TrackedProcessRunner wraps another runner: each successful Start adds
 * the child's identity and executable file name to running_ and rewrites the file. The
 * TrackedChild it returns calls Forget from its destructor, which removes the entry and rewrites
 * the file again. The file holds one line per helper: process id, start time and UTF-8 file name,
 * separated by blanks. EndRecordedHelpers reads the file at start-up, ends the matching helpers
 * through the runner and deletes the file.
 */
#include "helper_record.h"

#include <algorithm>
#include <sstream>

#include "file_system.h"
#include "text_convert.h"

namespace {

// A record names a handful of helpers; a larger file is not ours.
constexpr std::uint64_t kRecordMost = 64 * 1024;

bool ParseNumber(const std::string& text, size_t mostDigits, uint64_t& value)
{
    // Digits only, so stoull never sees a sign, blank or prefix; a 10-digit process id always fits
    // in 64 bits ahead of the 32-bit check.
    if (text.empty() || text.size() > mostDigits || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoull(text);
    return true;
}

std::string ReadSmallFile(const std::wstring& path)
{
    std::FILE* file = OpenFileForReading(path);
    // A missing file, a size that cannot be read, or a size above 64 KiB all give an empty text,
    // which parses to no helpers.
    if (!file) return {};
    std::uint64_t length = 0;
    std::string text;
    if (FileLength(file, length) && length <= kRecordMost) {
        text.resize(static_cast<size_t>(length));
        // A short read shrinks the text to the bytes actually read.
        text.resize(std::fread(text.data(), 1, text.size(), file));
    }
    std::fclose(file);
    return text;
}

bool SameName(const std::wstring& a, const std::wstring& b)
{
    // Compares character by character after towlower, so file names match without regard to case;
    // names of different lengths never match.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return towlower(x) == towlower(y); });
}

// The runner's child, forwarded, that leaves the record when the client lets go of it.
class TrackedChild : public IChildProcess
{
public:
    TrackedChild(std::unique_ptr<IChildProcess> inner, TrackedProcessRunner& runner, ChildIdentity identity)
        : inner_(std::move(inner)), runner_(runner), identity_(identity)
    {}
    ~TrackedChild() override
    {
        // A child dropped while it still runs is ended here, so that the record never loses a live one.
        if (!inner_->ExitCode()) inner_->Terminate();
        // runner_ is a reference used here, so the runner must outlive every TrackedChild it hands
        // out.
        runner_.Forget(identity_);
    }
    bool WaitForExit(std::chrono::milliseconds limit) override { return inner_->WaitForExit(limit); }
    void Terminate() override { inner_->Terminate(); }
    ChildIdentity Identity() override { return identity_; }
    std::optional<uint32_t> ExitCode() override { return inner_->ExitCode(); }
    std::optional<size_t> OutputReady() override { return inner_->OutputReady(); }
    std::string ReadOutput(size_t most) override { return inner_->ReadOutput(most); }
    void WriteInput(std::string_view bytes) override { inner_->WriteInput(bytes); }
    void ClosePipes() override { inner_->ClosePipes(); }

private:
    std::unique_ptr<IChildProcess> inner_;
    TrackedProcessRunner& runner_;
    // Captured at start, so Identity() and Forget use the same value the record was written with,
    // even after the inner child has ended.
    const ChildIdentity identity_;
};

std::wstring FileNameOf(const std::wstring& path)
{
    // Takes the text after the last backslash or slash; a path with neither is already a file
    // name.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<RecordedHelper> ReadHelperRecord(const std::string& text)
{
    std::vector<RecordedHelper> helpers;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string pid, started, name, extra;
        uint64_t pidValue = 0, startValue = 0;
        // A line needs exactly three blank-separated fields; a line with fewer fields or a fourth
        // one is skipped.
        if (!(fields >> pid >> started >> name) || (fields >> extra)) continue;
        // Process id 0 and ids above 32 bits are rejected.
        if (!ParseNumber(pid, 10, pidValue) || pidValue == 0 || pidValue > UINT32_MAX) continue;
        if (!ParseNumber(started, 20, startValue) || started.size() == 20 && started > "18446744073709551615") continue;
        RecordedHelper helper;
        helper.identity.processId = static_cast<uint32_t>(pidValue);
        helper.identity.startTime = startValue;
        helper.fileName = Utf8ToWide(name);
        helpers.push_back(std::move(helper));
    }
    return helpers;
}

std::string HelperRecordText(const std::vector<RecordedHelper>& helpers)
{
    std::string text;
    for (const RecordedHelper& helper : helpers)
        text += std::to_string(helper.identity.processId) + ' ' + std::to_string(helper.identity.startTime) + ' ' +
                WideToUtf8(helper.fileName) + '\n';
    return text;
}

TrackedProcessRunner::TrackedProcessRunner(IProcessRunner& inner, std::wstring recordPath)
    : inner_(inner), recordPath_(std::move(recordPath))
{}

// Must be called with mutex_ held. An empty list deletes the record instead of writing an empty
// file.
void TrackedProcessRunner::WriteRecordLocked() const
{
    if (running_.empty()) {
        RemoveFile(recordPath_);
        return;
    }
    // Written whole to a side file and moved over the record: a kill in the middle leaves the old one.
    const std::wstring fresh = recordPath_ + L".new";
    std::FILE* file = OpenFileForWriting(fresh);
    // If the side file cannot be opened, the record on disk stays as it was.
    if (!file) return;
    const std::string text = HelperRecordText(running_);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Renames only when every byte was written and the close succeeded, so a partly written side
    // file never replaces the record.
    if (std::fclose(file) == 0 && written) RenameFile(fresh, recordPath_);
}

std::unique_ptr<IChildProcess> TrackedProcessRunner::Start(const ProcessStart& start)
{
    std::unique_ptr<IChildProcess> child = inner_.Start(start);
    // A failed start records nothing.
    if (!child) return nullptr;
    const ChildIdentity identity = child->Identity();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the executable's file name is kept, since that is the name EndRecordedHelpers
        // compares later.
        running_.push_back({identity, FileNameOf(start.executable)});
        WriteRecordLocked();
    }
    // The wrapper holds *this by reference, so this runner must outlive the child it returns.
    return std::make_unique<TrackedChild>(std::move(child), *this, identity);
}

void TrackedProcessRunner::Forget(const ChildIdentity& identity)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Removes every entry with that identity, then rewrites the record or deletes it.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](const RecordedHelper& helper) { return helper.identity == identity; }),
                   running_.end());
    WriteRecordLocked();
}

void TrackedProcessRunner::EndLeftOver(const std::wstring& fileName) { inner_.EndLeftOver(fileName); }

bool TrackedProcessRunner::EndRecorded(const ChildIdentity& identity, const std::wstring& fileName)
{
    return inner_.EndRecorded(identity, fileName);
}

std::unique_ptr<INamedSignal> TrackedProcessRunner::OpenSignal(const std::wstring& name)
{
    return inner_.OpenSignal(name);
}

size_t EndRecordedHelpers(const std::wstring& recordPath, IProcessRunner& runner,
                          const std::vector<std::wstring>& ourHelpers, const LogSink& log)
{
    // Without a record, nothing is ended and no file is touched.
    if (!FileExists(recordPath)) return 0;
    size_t ended = 0;
    for (const RecordedHelper& helper : ReadHelperRecord(ReadSmallFile(recordPath))) {
        const bool ours = std::any_of(ourHelpers.begin(), ourHelpers.end(),
                                      [&](const std::wstring& name) { return SameName(name, helper.fileName); });
        // A helper counts only when its name is one of ours and the runner reports that it ended
        // it.
        if (ours && runner.EndRecorded(helper.identity, helper.fileName)) ++ended;
    }
    if (ended > 0 && log) log(L"已结束上次运行留下的辅助程序 " + std::to_wstring(ended) + L" 个。");
    // Both the record and any side file left by an interrupted write are deleted, whether or not
    // anything was ended.
    RemoveFile(recordPath);
    RemoveFile(recordPath + L".new");
    return ended;
}
