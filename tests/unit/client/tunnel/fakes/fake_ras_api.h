// A stand-in for the system's remote-access dialer. A dial plays a script of (state, error) steps from
// a thread of its own, as the system does; hang-up can complete at once, never, or fail; states can
// still arrive after the hang-up. Entries, credentials and every call are recorded for the tests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ras_api.h"

struct RasStep
{
    uint32_t state = 0;
    uint32_t error = 0;
    std::chrono::microseconds delay{0}; // before this step
    bool awaitRelease = false;          // hold this step until the test calls Release()
};

struct RasScript
{
    uint32_t dialResult = 0;         // non-zero: Dial fails at once with this code
    bool handleOnFailedDial = false; // a failed Dial still hands out a handle
    uint32_t entryResult = 0;        // SetEntryProperties answer
    std::vector<RasStep> steps;      // played after a successful Dial
    uint32_t hangUpResult = 0;
    bool hangUpCompletes = true;      // false: the line never reports closed
    std::vector<RasStep> afterHangUp; // states sent after the hang-up
    std::wstring localAddress = L"10.0.0.42";

    // The usual successful dial: open port ... connected.
    static RasScript Connects(std::chrono::microseconds stepDelay = std::chrono::microseconds(0));
    static RasScript FailsWith(uint32_t error, std::chrono::microseconds delay = std::chrono::microseconds(0));
};

class FakeRasApi : public IRasApi
{
public:
    explicit FakeRasApi(RasScript script = RasScript::Connects());
    ~FakeRasApi() override;

    uint32_t SetEntryProperties(const std::wstring& phoneBook, const std::wstring& entryName,
                                const RasEntrySettings& entry) override;
    uint32_t SetPreSharedKey(const std::wstring& phoneBook, const std::wstring& entryName,
                             const std::wstring& key) override;
    uint32_t Dial(const std::wstring& phoneBook, const RasDialParams& params, RasDialCallback callback,
                  RasHandle* handle) override;
    uint32_t GetLocalAddress(RasHandle handle, std::wstring* address) override;
    uint32_t GetConnectStatus(RasHandle handle) override;
    uint32_t HangUp(RasHandle handle) override;
    uint32_t DeleteEntry(const std::wstring& phoneBook, const std::wstring& entryName) override;
    // The open lines, each under the entry and phone book it was dialed with.
    std::vector<RasConnectionInfo> Connections() override;
    std::wstring ErrorText(uint32_t code) override;

    void SetScript(RasScript script);
    // The remote side ends the connection: the status answers "invalid handle" from now on.
    void DropLine();
    // Lets held steps go on (now and from now on).
    void Release();
    // Waits until every scripted thread has finished.
    void JoinThreads();

    bool EntryExists() const;
    RasEntrySettings LastEntry() const;
    RasDialParams LastDial() const;
    std::wstring LastPreSharedKey() const;
    std::wstring LastPhoneBook() const;
    int DialCount() const;
    int HangUpCount() const;
    int OpenLines() const;        // handles dialed and not yet closed
    int LinesNeverHungUp() const; // handles dialed that nobody hung up

private:
    void Play(RasDialCallback callback, std::vector<RasStep> steps);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    RasScript script_;
    std::vector<std::thread> threads_;
    std::vector<RasHandle> open_;
    std::vector<RasConnectionInfo> dialed_; // every line's entry and phone book
    std::vector<RasHandle> hungUp_;
    RasHandle nextHandle_ = 0x100;
    bool entryExists_ = false;
    RasEntrySettings lastEntry_;
    RasDialParams lastDial_;
    std::wstring lastKey_;
    std::wstring lastPhoneBook_;
    RasDialCallback lastCallback_;
    int dialCount_ = 0;
    int hangUpCount_ = 0;
};
