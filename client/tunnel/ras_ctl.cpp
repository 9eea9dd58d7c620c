#include "ras_ctl.h"

#include <thread>
#include <utility>

#include "ras_entry.h"
#include "tunnel_texts.h"

bool EndLeftOverRasConnection(IRasApi& ras, const std::wstring& dataFolder, const LogSink& log)
{
    const std::wstring phoneBook = dataFolder + ras_entry::kPhoneBookFile;
    bool leftOver = false;
    for (const RasConnectionInfo& line : ras.Connections()) {
        if (line.entryName != ras_entry::kEntryName || line.phoneBook != phoneBook) continue;
        ras.HangUp(line.handle);
        leftOver = true;
    }
    // The entry exists only while a connection does; one found now was left by a run that died.
    if (ras.DeleteEntry(phoneBook, ras_entry::kEntryName) == 0) leftOver = true;
    if (leftOver && log) log(tunnel_texts::kLeftOverLineEnded);
    return leftOver;
}

CRasCtl::CRasCtl(IRasApi& ras, const std::wstring& dataFolder, LogSink log, RasTimings timings)
    : ras_(ras), phoneBook_(dataFolder + ras_entry::kPhoneBookFile), timings_(timings),
      shared_(std::make_shared<DialShared>())
{
    shared_->ras = &ras;
    shared_->log = std::move(log);
}

CRasCtl::~CRasCtl()
{
    shared_->activeDial.store(0);
    // Leave no live system connection and no entry behind; nobody listens for a report any more.
    if (RasHandle handle = Handle()) {
        ras_.HangUp(handle);
        ras_.DeleteEntry(phoneBook_, ras_entry::kEntryName);
    }
}

void CRasCtl::Log(const std::wstring& line) const
{
    if (shared_->log) shared_->log(line);
}

RasHandle CRasCtl::Handle() const
{
    std::lock_guard<std::mutex> lock(handleMutex_);
    return handle_;
}

void CRasCtl::SetHandle(RasHandle handle)
{
    std::lock_guard<std::mutex> lock(handleMutex_);
    handle_ = handle;
}

void CRasCtl::Notify(int32_t code, int32_t value)
{
    if (notify_) notify_(context_, code, value);
}

// A call that fails before the system reports anything still tells the owner and the log why.
void CRasCtl::RecordFailure(uint32_t code)
{
    shared_->lastError.store(code);
    Log(tunnel_texts::RasErrorLine(code, ras_.ErrorText(code)));
}

void CRasCtl::OnDialState(DialShared& shared, uint64_t dial, uint32_t state, uint32_t error)
{
    if (dial == 0 || shared.activeDial.load() != dial) return;
    shared.lastError.store(0);
    if (error != 0) {
        shared.lastError.store(error);
        const std::wstring systemText = error == 749 ? std::wstring() : shared.ras->ErrorText(error);
        if (shared.log) shared.log(tunnel_texts::RasErrorLine(error, systemText));
        shared.event.Set();
        return;
    }
    const std::wstring text = tunnel_texts::RasStateText(state);
    if (!text.empty() && shared.log) shared.log(text);
    if (state == ras_codes::kStateConnected) {
        shared.connected.store(true);
        shared.event.Set();
    }
}

bool CRasCtl::WriteEntry(const TunnelParams& params)
{
    const uint32_t result = ras_.SetEntryProperties(phoneBook_, ras_entry::kEntryName, BuildRasEntry(params));
    if (result != 0) {
        RecordFailure(result);
        return false;
    }
    // PPTP and IKEv2 dial without the key, so a refusal here does not stop the dial.
    if (params.usePreSharedKey == 1) {
        ras_.SetPreSharedKey(phoneBook_, ras_entry::kEntryName, ras_entry::kPreSharedKey);
    }
    return true;
}

bool CRasCtl::WaitForDialResult()
{
    if (shared_->event.WaitFor(timings_.cycle)) return true;
    for (int cycle = 1; cycle <= timings_.cycles && !DialCancelled(); ++cycle) {
        Notify(DIAL_PROGRESS, cycle);
        if (shared_->event.WaitFor(timings_.cycle)) return true;
    }
    return false;
}

int CRasCtl::Connect(const TunnelParams* params, DialNotify notify, void* context)
{
    notify_ = notify;
    context_ = context;
    if (Handle() != 0) {
        Notify(DIAL_FAILED, static_cast<int32_t>(shared_->lastError.load()));
        return 0;
    }
    SetLocalAddress(std::wstring());
    if (!WriteEntry(*params)) {
        Notify(DIAL_FAILED, static_cast<int32_t>(shared_->lastError.load()));
        return 0;
    }
    shared_->event.Reset();
    // Cleared before the dial starts: a fast connection may report before Dial has even returned.
    shared_->connected.store(false);
    const uint64_t dial = ++dialCount_;
    shared_->activeDial.store(dial);
    std::shared_ptr<DialShared> shared = shared_;
    RasDialCallback callback = [shared, dial](uint32_t state, uint32_t error) {
        OnDialState(*shared, dial, state, error);
    };
    RasHandle handle = 0;
    const uint32_t result = ras_.Dial(phoneBook_, BuildRasDialParams(*params), std::move(callback), &handle);
    if (result != 0) {
        shared_->activeDial.store(0);
        if (handle != 0) ras_.HangUp(handle); // the system may have opened part of the connection
        ras_.DeleteEntry(phoneBook_, ras_entry::kEntryName);
        RecordFailure(result);
        Notify(DIAL_FAILED, static_cast<int32_t>(result));
        return 0;
    }
    SetHandle(handle);

    const bool answered = WaitForDialResult();
    if (DialCancelled()) {
        Disconnect(); // hangs up the line and reports the end
        return 0;
    }
    if (!answered && !shared_->connected.load()) {
        Log(tunnel_texts::kDialTimedOut);
        Disconnect();
        return 0;
    }
    if (!shared_->connected.load()) {
        Disconnect(); // reports the failure
        return 0;
    }
    std::wstring address;
    if (ras_.GetLocalAddress(handle, &address) == 0) SetLocalAddress(address);
    Notify(DIAL_CONNECTED, 0);
    return 1;
}

int CRasCtl::Disconnect()
{
    std::lock_guard<std::mutex> hangUp(hangUpMutex_);
    const RasHandle handle = Handle();
    const auto endReport = [this] { return shared_->connected.load() ? DIAL_DISCONNECTED : DIAL_FAILED; };
    if (ras_.HangUp(handle) != 0) {
        ras_.DeleteEntry(phoneBook_, ras_entry::kEntryName);
        SetHandle(0);
        shared_->activeDial.store(0);
        Notify(endReport(), static_cast<int32_t>(shared_->lastError.load()));
        return 0;
    }
    const auto limit = std::chrono::steady_clock::now() + timings_.hangUpLimit;
    while (ras_.GetConnectStatus(handle) != ras_codes::kInvalidHandle && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(timings_.hangUpPoll);
    }
    ras_.DeleteEntry(phoneBook_, ras_entry::kEntryName);
    SetHandle(0);
    // States the system still sends for this line no longer count.
    shared_->activeDial.store(0);
    Log(tunnel_texts::kLineClosed);
    Notify(endReport(), static_cast<int32_t>(shared_->lastError.load()));
    return 1;
}

// The dialing thread owns the line until the verdict: it hangs up itself once woken, so a cancel never
// races it for the handle. A line already up is ended by Disconnect, as for a user stop.
void CRasCtl::CancelDial()
{
    MarkCancelled();
    shared_->event.Set();
}

int CRasCtl::IsConnected(uint32_t*)
{
    const RasHandle handle = Handle();
    if (handle == 0) return 0;
    return ras_.GetConnectStatus(handle) != ras_codes::kInvalidHandle ? 1 : 0;
}
