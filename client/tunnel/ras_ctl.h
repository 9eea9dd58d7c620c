// CRasCtl: the dialer for PPTP, L2TP and IKEv2 through the system's remote-access dialer. Each Connect
// writes one entry into a private phone book, dials asynchronously and waits for the system's verdict,
// counting progress every cycle; Disconnect hangs up, waits for the line to close and deletes the entry,
// so the entry exists only while a connection does.
//
// The system reports dial states on a thread of its own through a function without context. What that
// function and the dialing thread share (the event, the connected flag, the last error) lives in a block
// the callback keeps alive, and each dial is numbered so a state that arrives after its hang-up is
// ignored instead of being taken for the next dial.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "auto_reset_event.h"
#include "dail_base.h"
#include "log_sink.h"
#include "ras_api.h"

struct RasTimings
{
    std::chrono::milliseconds cycle{200}; // one progress step
    int cycles = 100;                     // progress steps before the dial counts as timed out
    std::chrono::milliseconds hangUpPoll{50};
    std::chrono::milliseconds hangUpLimit{10000}; // a line that never closes is given up after this
};

// At start-up after a run that was killed: hangs up a connection of our phone-book entry that the earlier
// run left and deletes the entry. Connections of other entries and phone books are never touched.
// True when something was left over (and logged).
bool EndLeftOverRasConnection(IRasApi& ras, const std::wstring& dataFolder, const LogSink& log);

class CRasCtl : public CDailBase
{
public:
    CRasCtl(IRasApi& ras, const std::wstring& dataFolder, LogSink log, RasTimings timings = {});
    ~CRasCtl() override;

    int Connect(const TunnelParams* params, DialNotify notify, void* context) override;
    int Disconnect() override;
    int IsConnected(uint32_t* traffic) override;
    // Wakes the dialing thread, which hangs up the line it is dialing.
    void CancelDial() override;

    const std::wstring& PhoneBookPath() const { return phoneBook_; }

private:
    struct DialShared
    {
        IRasApi* ras = nullptr;
        LogSink log;
        AutoResetEvent event;
        std::atomic<bool> connected{false};
        std::atomic<uint32_t> lastError{0};
        std::atomic<uint64_t> activeDial{0}; // number of the dial whose states count; 0: none
    };

    static void OnDialState(DialShared& shared, uint64_t dial, uint32_t state, uint32_t error);
    // Writes the phone-book entry and the pre-shared key; false when the entry could not be written.
    bool WriteEntry(const TunnelParams& params);
    // Waits for the system's verdict with one progress step per cycle; true when it came.
    bool WaitForDialResult();
    void RecordFailure(uint32_t code);
    void Notify(int32_t code, int32_t value);
    RasHandle Handle() const;
    void SetHandle(RasHandle handle);
    void Log(const std::wstring& line) const;

    IRasApi& ras_;
    const std::wstring phoneBook_;
    const RasTimings timings_;
    std::shared_ptr<DialShared> shared_;
    uint64_t dialCount_ = 0;
    void* context_ = nullptr;

    mutable std::mutex handleMutex_;
    RasHandle handle_ = 0;
    std::mutex hangUpMutex_; // a user stop and the dial's own hang-up never run together
};
