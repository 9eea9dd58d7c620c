#include "node_probe.h"

#include "udp_ping.h"
#include "detached_thread.h"
#include "http_client.h"

int32_t ProbeBoard::ReplaceList(const std::vector<_vpnlist>& rows)
{
    std::lock_guard<std::mutex> hold(lock_);
    rowIds_.clear();
    nodes_.clear();
    rowIds_.reserve(rows.size());
    for (const _vpnlist& node : rows) {
        rowIds_.push_back(node.jieid);
        nodes_.emplace(node.jieid, node);
    }
    nextRow_ = 0;
    return ++generation_;
}

int32_t ProbeBoard::BeginPass()
{
    // Under the lock, so that a worker never sees the new generation with the old pass's claim count.
    std::lock_guard<std::mutex> hold(lock_);
    nextRow_ = 0;
    return ++generation_;
}

void ProbeBoard::Retire()
{
    std::lock_guard<std::mutex> hold(lock_);
    ++generation_;
}

bool ProbeBoard::ClaimRow(int32_t generation, int& row, _vpnlist& node)
{
    std::lock_guard<std::mutex> hold(lock_);
    // The generation is checked before counting the claim, so that a worker of an older pass cannot use
    // up a row of the current one. Rows are counted, not nodes: two rows of one jieid are both measured.
    if (!IsCurrent(generation) || nextRow_ >= static_cast<int>(rowIds_.size())) return false;
    row = nextRow_++;
    node = nodes_.at(rowIds_[row]);
    return true;
}

void ProbeBoard::StoreLoads(const std::vector<NodeLoad>& loads)
{
    std::lock_guard<std::mutex> hold(lock_);
    for (const NodeLoad& load : loads) {
        auto node = nodes_.find(load.jieid);
        if (node != nodes_.end()) node->second.fuzai = load.fuzai;
    }
}

std::vector<int32_t> ProbeBoard::RowLoads() const
{
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<int32_t> loads;
    loads.reserve(rowIds_.size());
    for (int32_t id : rowIds_) loads.push_back(nodes_.at(id).fuzai);
    return loads;
}

bool ProbeBoard::FindNode(int32_t jieid, _vpnlist& node) const
{
    std::lock_guard<std::mutex> hold(lock_);
    auto found = nodes_.find(jieid);
    if (found == nodes_.end()) return false;
    node = found->second;
    return true;
}

std::function<std::string()> ServiceLoadFetch(const std::string& baseAddress, const std::wstring& region)
{
    return [address = LoadRequestAddress(baseAddress), body = LoadRequestBody(region)] {
        HttpClient client;
        return client.Post(address, body);
    };
}

int MeasureNodeLatency(const std::string& host)
{
    CUdpPing probe;
    _udppingvalue value;
    probe.TCPing(2, host.c_str(), 0, value);
    return value.time;
}

// The probe lock is not held across the request: the list window takes it to replace the list, and a
// service that does not answer must not stall the window or the latency workers.
void RunLoadFetch(ProbeBoard& board, int32_t generation, const ProbeActions& actions)
{
    std::vector<NodeLoad> loads;
    if (ReadLoadAnswer(actions.fetchLoadAnswer(), loads)) board.StoreLoads(loads);
    // Shown also when the answer did not parse, so the rows show the loads already known.
    if (board.IsCurrent(generation)) actions.showLoads(generation);
}

void RunLatencyWorker(ProbeBoard& board, int32_t generation, const ProbeActions& actions)
{
    int row = 0;
    _vpnlist node;
    while (board.ClaimRow(generation, row, node)) {
        const int milliseconds = actions.measureLatency(node.jiedomain);
        if (board.IsCurrent(generation)) actions.showLatency(generation, row, milliseconds);
    }
}

void StartProbeThreads(const std::shared_ptr<ProbeBoard>& board, int32_t generation,
                       const std::shared_ptr<const ProbeActions>& actions)
{
    auto start = [&](void (*body)(ProbeBoard&, int32_t, const ProbeActions&)) {
        ++board->runningThreads_;
        const bool started = StartDetachedThread([board, generation, actions, body] {
            body(*board, generation, *actions);
            --board->runningThreads_;
        });
        if (!started) --board->runningThreads_; // the pass goes without this thread's part
    };
    start(RunLoadFetch);
    for (int i = 0; i < kLatencyWorkerCount; ++i) start(RunLatencyWorker);
}
