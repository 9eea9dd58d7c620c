#include "tunnel_mgr.h"

#include <utility>

#include "resolve_host.h"
#include "text_convert.h"
#include "tunnel_texts.h"

namespace {

// Counts a thread of the manager as live for its whole body, so tests can see none is left.
class LiveThread
{
public:
    explicit LiveThread(std::atomic<int>& count) : count_(count) {}
    ~LiveThread() { count_.fetch_sub(1); }

private:
    std::atomic<int>& count_;
};

// The monitor's traffic total: adds each tick's counter change modulo 2^32, so a 32-bit interface
// counter that wraps during a long connection keeps counting up instead of turning negative.
class TrafficTotal
{
public:
    explicit TrafficTotal(uint32_t baseline) : last_(baseline) {}
    int64_t Add(uint32_t current)
    {
        total_ += static_cast<uint32_t>(current - last_);
        last_ = current;
        return total_;
    }
    int64_t Total() const { return total_; }

private:
    uint32_t last_;
    int64_t total_ = 0;
};

// The value the monitor reports for an OpenVPN tunnel that vanished while it was believed up.
constexpr int32_t kOpenVpnVanished = 9;

} // namespace

CTunnelMgr::CTunnelMgr(ITunnelOwner& owner, TunnelDialers dialers, INetApi& net, RouteSource routes, LogSink log,
                       TunnelMgrTimings timings, std::wstring routeJournal)
    : owner_(owner), dialers_(dialers), net_(net), log_(log), timings_(timings),
      routes_(net, std::move(routes), log, std::move(routeJournal))
{}

CTunnelMgr::~CTunnelMgr()
{
    std::lock_guard<std::mutex> lock(startMutex_);
    // A dial in progress is cancelled, not waited for: the dialers end a cancelled dial within about a
    // second, so quitting while dialing never hangs. If it connected meanwhile, that connection is stopped.
    Stop();
    JoinWorker();
    Stop();
    JoinMonitor();
}

bool CTunnelMgr::Start(const TunnelParams& params)
{
    if (OnOwnThread()) return false;
    std::lock_guard<std::mutex> lock(startMutex_);
    if (state_.load() != State::Idle) return false;
    // The last connection has ended; its threads finish promptly (the monitor is woken by the end). They
    // are joined before the new connection begins, so none of them can mistake it for their own.
    JoinWorker();
    JoinMonitor();
    State idle = State::Idle;
    if (!state_.compare_exchange_strong(idle, State::Dialing)) return false;
    connected_.store(false);
    cancelRequested_.store(false);
    params_ = params;
    std::lock_guard<std::mutex> threads(threadsMutex_);
    liveThreads_.fetch_add(1);
    worker_ = std::thread(&CTunnelMgr::RunWorker, this);
    return true;
}

bool CTunnelMgr::Stop()
{
    if (connected_.exchange(false)) {
        if (CDailBase* dialer = current_.load()) dialer->Disconnect();
        return true;
    }
    if (state_.load() != State::Dialing) return false;
    // Flag first, then the dialer: a worker that has not begun its dial yet sees the flag instead.
    cancelRequested_.store(true);
    if (CDailBase* dialer = current_.load()) dialer->CancelDial();
    return true;
}

CDailBase* CTunnelMgr::CurrentDialer() const { return current_.load(); }
bool CTunnelMgr::IsConnectedFlagSet() const { return connected_.load(); }
bool CTunnelMgr::ClaimUnexpectedDrop() { return connected_.exchange(false); }
bool CTunnelMgr::IsBusy() const { return state_.load() != State::Idle; }
int CTunnelMgr::LiveThreads() const { return liveThreads_.load(); }

std::string CTunnelMgr::ServerAddress() const
{
    std::lock_guard<std::mutex> lock(serverMutex_);
    return serverAddress_;
}

CDailBase& CTunnelMgr::DialerFor(int32_t mode)
{
    if (mode == MODE_OPENVPN) return dialers_.openVpn;
    if (mode == MODE_SS) return dialers_.shadowsocks;
    return dialers_.ras;
}

void CTunnelMgr::RunWorker()
{
    LiveThread live(liveThreads_);
    {
        std::string resolved = ResolveHost(net_, params_.hostNarrow);
        std::lock_guard<std::mutex> lock(serverMutex_);
        serverAddress_ = std::move(resolved);
    }
    CDailBase& dialer = DialerFor(params_.mode);
    current_.store(&dialer);
    dialer.BeginDial();
    if (!cancelRequested_.load()) {
        if (params_.mode != MODE_SS) owner_.KickOtherLogins();
        dialer.Connect(&params_, &CTunnelMgr::Relay, this);
    }
    // A dialer that gave up without a word (the high-speed dialer refused by the service does) would leave
    // the owner waiting in its dialing view: report the failure for it.
    if (state_.load() == State::Dialing) Relay(this, DIAL_FAILED, 0);
}

void CTunnelMgr::Relay(void* context, int32_t code, int32_t value)
{
    auto* self = static_cast<CTunnelMgr*>(context);
    switch (code) {
    case DIAL_PROGRESS:
        self->owner_.OnDialStatus(code, value);
        break;
    case DIAL_CONNECTED:
        self->OnConnected(value);
        break;
    case DIAL_FAILED:
    case DIAL_DISCONNECTED:
        self->OnEnded(code, value);
        break;
    default:
        break;
    }
}

void CTunnelMgr::OnConnected(int32_t value)
{
    // Only the first report of a dial counts; a repeated one must not start a second monitor.
    State dialing = State::Dialing;
    if (!state_.compare_exchange_strong(dialing, State::Connected)) return;
    CDailBase* dialer = current_.load();
    // The dial was cancelled while it completed: end it instead of reporting a connection nobody wants.
    if (cancelRequested_.load()) {
        dialer->Disconnect();
        return;
    }
    RouteRequest request;
    request.mode = params_.mode;
    request.global = params_.global == 1;
    request.localAddress = WideToAnsi(dialer->LocalAddress());
    request.serverAddress = ServerAddress();
    request.routeListId = params_.routeListId;
    routes_.InstallRoutes(request);
    // The flag is up before the owner hears of the connection: a Stop it sends at once must find it.
    connected_.store(true);
    owner_.OnDialStatus(DIAL_CONNECTED, value);
    std::lock_guard<std::mutex> threads(threadsMutex_);
    liveThreads_.fetch_add(1);
    monitor_ = std::thread(&CTunnelMgr::RunMonitor, this);
}

void CTunnelMgr::OnEnded(int32_t code, int32_t value)
{
    const int32_t mode = params_.mode; // read while the connection still holds off a new Start
    State previous = state_.load();
    // A connection ends once: a second end report (for instance the monitor's after the dialer's own)
    // would show the user a second, wrong error.
    do {
        if (previous == State::Idle || previous == State::Ending) return;
    } while (!state_.compare_exchange_weak(previous, State::Ending));
    connected_.store(false);
    routes_.RemoveRoutes(mode);
    {
        std::lock_guard<std::mutex> lock(endMutex_);
        state_.store(State::Idle);
    }
    endSignal_.notify_all();
    owner_.OnDialStatus(code, value);
}

bool CTunnelMgr::WaitTickOrEnd()
{
    std::unique_lock<std::mutex> lock(endMutex_);
    return endSignal_.wait_for(lock, timings_.monitorTick, [this] { return state_.load() == State::Idle; });
}

void CTunnelMgr::RunMonitor()
{
    LiveThread live(liveThreads_);
    CDailBase* dialer = current_.load();
    if (params_.mode == MODE_SS) {
        owner_.RunFastHeartbeat(*this);
        return;
    }
    const uint32_t index = routes_.TunnelInterfaceIndex();
    const auto baseline = net_.Counters(index).value_or(InterfaceCounters{});
    TrafficTotal sent(baseline.octetsSent);
    TrafficTotal received(baseline.octetsReceived);
    int32_t ticks = 0;
    uint32_t traffic[2] = {0, 0};
    bool ended = false;
    while (!ended && dialer->IsConnected(traffic)) {
        if (auto counters = net_.Counters(index)) {
            sent.Add(counters->octetsSent);
            received.Add(counters->octetsReceived);
        }
        ++ticks;
        owner_.UpdateLinkDisplay(ticks, sent.Total(), received.Total());
        ended = WaitTickOrEnd();
    }
    // Give a user stop that is on its way the time to clear the flag before calling this a drop.
    if (!ended) WaitTickOrEnd();
    if (!ClaimUnexpectedDrop()) return;
    if (log_) log_(tunnel_texts::kUnexpectedDrop);
    if (params_.mode == MODE_OPENVPN) {
        Relay(this, DIAL_FAILED, kOpenVpnVanished);
    } else {
        dialer->Disconnect();
    }
}

// Joining happens outside the lock: the thread being joined may need it to start the monitor.
void CTunnelMgr::JoinWorker()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> threads(threadsMutex_);
        worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
}

void CTunnelMgr::JoinMonitor()
{
    std::thread monitor;
    {
        std::lock_guard<std::mutex> threads(threadsMutex_);
        monitor = std::move(monitor_);
    }
    if (monitor.joinable()) monitor.join();
}

bool CTunnelMgr::OnOwnThread() const
{
    std::lock_guard<std::mutex> threads(threadsMutex_);
    const auto self = std::this_thread::get_id();
    return worker_.get_id() == self || monitor_.get_id() == self;
}
