/*
 * Fakes the remote-access dialer by playing a RasScript. A successful Dial records the call, hands
 * out a new handle, marks it open and starts a thread that runs Play over a copy of the script's
 * steps, invoking the caller's callback from that thread. HangUp can close the line, leave it open
 * or fail, and may start a second Play thread with the afterHangUp steps. All state sits behind
 * mutex_; the destructor releases held steps and joins every thread, so no callback runs after the
 * fake is gone.
 */
#include "fake_ras_api.h"

#include <algorithm>
#include <utility>

namespace {
constexpr uint32_t kNotFound = 623; // ERROR_CANNOT_FIND_PHONEBOOK_ENTRY
}

RasScript RasScript::Connects(std::chrono::microseconds stepDelay)
{
    RasScript script;
    // Eight error-free steps, each after the same delay.
    for (uint32_t state : {0u, 1u, 2u, 3u, 5u, 12u, 18u, 0x2000u}) script.steps.push_back({state, 0, stepDelay});
    return script;
}

RasScript RasScript::FailsWith(uint32_t error, std::chrono::microseconds delay)
{
    RasScript script;
    // Three clean steps, then state 2 again with the error, after which Play stops.
    script.steps = {{0, 0, delay}, {1, 0, delay}, {2, 0, delay}, {2, error, delay}};
    return script;
}

FakeRasApi::FakeRasApi(RasScript script) : script_(std::move(script)) {}

FakeRasApi::~FakeRasApi()
{
    // Release must come first: a thread held on an awaitRelease step would otherwise never end and
    // the join would hang.
    Release();
    JoinThreads();
}

void FakeRasApi::Release()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

void FakeRasApi::JoinThreads()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Threads are taken out under the lock but joined outside it, because Play itself needs
        // mutex_ while it waits for release.
        threads.swap(threads_);
    }
    for (std::thread& thread : threads) thread.join();
}

void FakeRasApi::Play(RasDialCallback callback, std::vector<RasStep> steps)
{
    for (const RasStep& step : steps) {
        if (step.awaitRelease) {
            std::unique_lock<std::mutex> lock(mutex_);
            // release_ stays true until SetScript clears it, so later held steps pass at once.
            released_.wait(lock, [this] { return release_; });
        }
        std::this_thread::sleep_for(step.delay);
        // Called without the lock, so the callback may call back into the fake, for example
        // HangUp, without deadlocking.
        callback(step.state, step.error);
        if (step.error != 0) break; // the system stops reporting after an error
    }
}

uint32_t FakeRasApi::SetEntryProperties(const std::wstring& phoneBook, const std::wstring&,
                                        const RasEntrySettings& entry)
{
    std::lock_guard<std::mutex> lock(mutex_);
    lastPhoneBook_ = phoneBook;
    // On a scripted failure the phone book is still recorded but no entry is created, so
    // SetPreSharedKey and DeleteEntry then answer kNotFound.
    if (script_.entryResult != 0) return script_.entryResult;
    entryExists_ = true;
    lastEntry_ = entry;
    return 0;
}

uint32_t FakeRasApi::SetPreSharedKey(const std::wstring&, const std::wstring&, const std::wstring& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    lastKey_ = key;
    // The key is kept even when the entry is missing.
    return entryExists_ ? 0 : kNotFound;
}

uint32_t FakeRasApi::Dial(const std::wstring& phoneBook, const RasDialParams& params, RasDialCallback callback,
                          RasHandle* handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++dialCount_;
    lastDial_ = params;
    // A failing Dial starts no thread and adds nothing to dialed_; a handle it hands out counts as
    // open, so OpenLines and LinesNeverHungUp include it while Connections leaves it out.
    if (script_.dialResult != 0) {
        if (script_.handleOnFailedDial) {
            *handle = nextHandle_++;
            open_.push_back(*handle);
        }
        return script_.dialResult;
    }
    *handle = nextHandle_++;
    open_.push_back(*handle);
    dialed_.push_back({*handle, params.entryName, phoneBook});
    lastCallback_ = callback;
    // The steps are copied into the thread, so a later SetScript leaves a playback already running
    // unchanged.
    threads_.emplace_back(&FakeRasApi::Play, this, std::move(callback), script_.steps);
    return 0;
}

uint32_t FakeRasApi::GetLocalAddress(RasHandle handle, std::wstring* address)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(open_.begin(), open_.end(), handle) == open_.end()) return ras_codes::kInvalidHandle;
    *address = script_.localAddress;
    return 0;
}

uint32_t FakeRasApi::GetConnectStatus(RasHandle handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool open = std::find(open_.begin(), open_.end(), handle) != open_.end();
    return open ? 0 : ras_codes::kInvalidHandle;
}

uint32_t FakeRasApi::HangUp(RasHandle handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++hangUpCount_;
    // Handle 0 raises HangUpCount but is not recorded as hung up.
    if (handle == 0) return ras_codes::kInvalidHandle;
    hungUp_.push_back(handle);
    // A scripted failure leaves the line open and sends no after-hang-up states.
    if (script_.hangUpResult != 0) return script_.hangUpResult;
    if (script_.hangUpCompletes) open_.erase(std::remove(open_.begin(), open_.end(), handle), open_.end());
    // The late states go to the most recent successful Dial's callback, whichever handle was hung
    // up.
    if (!script_.afterHangUp.empty() && lastCallback_) {
        threads_.emplace_back(&FakeRasApi::Play, this, lastCallback_, script_.afterHangUp);
    }
    return 0;
}

uint32_t FakeRasApi::DeleteEntry(const std::wstring&, const std::wstring&)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool existed = entryExists_;
    // A second delete answers kNotFound.
    entryExists_ = false;
    return existed ? 0 : kNotFound;
}

std::vector<RasConnectionInfo> FakeRasApi::Connections()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RasConnectionInfo> list;
    for (const RasConnectionInfo& line : dialed_) {
        if (std::find(open_.begin(), open_.end(), line.handle) != open_.end()) list.push_back(line);
    }
    return list;
}

// Builds a fixed prefix followed by the code in decimal; code 5 gives the prefix and then "5".
std::wstring FakeRasApi::ErrorText(uint32_t code) { return L"远程访问错误 " + std::to_wstring(code); }

void FakeRasApi::SetScript(RasScript script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(script);
    // Resets release_ so the new script's held steps wait for another Release.
    release_ = false;
}

void FakeRasApi::DropLine()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // hungUp_ is left alone; with open_ empty, OpenLines, LinesNeverHungUp and Connections all
    // drop to nothing.
    open_.clear();
}

bool FakeRasApi::EntryExists() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return entryExists_;
}

RasEntrySettings FakeRasApi::LastEntry() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastEntry_;
}

RasDialParams FakeRasApi::LastDial() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastDial_;
}

std::wstring FakeRasApi::LastPreSharedKey() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastKey_;
}

std::wstring FakeRasApi::LastPhoneBook() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastPhoneBook_;
}

int FakeRasApi::DialCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return dialCount_;
}

int FakeRasApi::HangUpCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return hangUpCount_;
}

int FakeRasApi::LinesNeverHungUp() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    int count = 0;
    // For example open {0x100, 0x101} with hungUp {0x100} gives 1; a line whose hang-up never
    // completes stays open yet is not counted.
    for (RasHandle handle : open_) count += std::find(hungUp_.begin(), hungUp_.end(), handle) == hungUp_.end();
    return count;
}

int FakeRasApi::OpenLines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(open_.size());
}
