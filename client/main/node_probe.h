// Probing the listed nodes: after every reload of the node list (and on "measure again") one thread asks
// the service for the loads of the region's nodes and ten workers measure the nodes' latencies, each
// claiming the next unprobed row. A generation number names the current pass; a reload, a new pass or the
// end of the list window moves it on, and the threads of older passes stop writing without being waited
// for.
//
// ProbeBoard is what the list window and the threads share: the listed rows, the node map, the pass
// counters and the probe lock. Threads hold it by shared_ptr, so it outlives the window. What a pass does
// with its results (showing them on the window's thread) comes in as ProbeActions.
#pragma once

#include "node_list_rules.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

inline constexpr int kLatencyWorkerCount = 10;

struct ProbeActions;

class ProbeBoard
{
public:
    // The list window (its own thread). A new list of rows in row order; the node map keeps the first node of
    // each jieid. Moves the generation on and returns it.
    int32_t ReplaceList(const std::vector<_vpnlist>& rows);
    // Starts a pass over the current rows: moves the generation on, no row claimed yet; returns it.
    int32_t BeginPass();
    // Nothing started before may write any more (the list window is going away).
    void Retire();

    bool IsCurrent(int32_t generation) const { return generation_.load() == generation; }

    // A latency worker of the pass `generation` claims the next row: its index and a copy of its node.
    // False when the pass is over or no longer current; a stale worker claims nothing.
    bool ClaimRow(int32_t generation, int& row, _vpnlist& node);

    // Loads from the service go into the node map; ids that are not listed are skipped.
    void StoreLoads(const std::vector<NodeLoad>& loads);
    // The load of each row's node, in row order.
    std::vector<int32_t> RowLoads() const;
    bool FindNode(int32_t jieid, _vpnlist& node) const;

    // Threads of all passes that have not ended yet (for tests and the benchmark; nobody waits in the client).
    int RunningThreads() const { return runningThreads_.load(); }

private:
    friend void StartProbeThreads(const std::shared_ptr<ProbeBoard>&, int32_t,
                                  const std::shared_ptr<const ProbeActions>&);

    mutable std::mutex lock_; // the probe lock: claims, copies of nodes, loads and list replacement
    std::atomic<int32_t> generation_{0};
    int nextRow_ = 0; // rows claimed in the current pass
    std::vector<int32_t> rowIds_;
    std::map<int32_t, _vpnlist> nodes_;
    std::atomic<int> runningThreads_{0};
};

// What one pass does outside the board. The show functions are called from the pass's threads.
struct ProbeActions
{
    std::function<std::string()> fetchLoadAnswer;               // the body of the load request
    std::function<int(const std::string& host)> measureLatency; // milliseconds
    std::function<void(int32_t generation)> showLoads;          // the loads are in the board
    std::function<void(int32_t generation, int row, int milliseconds)> showLatency;
};

// The real requests: the load request to the service and ZelLib's TCP probe (two attempts, default port).
std::function<std::string()> ServiceLoadFetch(const std::string& baseAddress, const std::wstring& region);
int MeasureNodeLatency(const std::string& host);

// The thread bodies, run to the end on the calling thread.
void RunLoadFetch(ProbeBoard& board, int32_t generation, const ProbeActions& actions);
void RunLatencyWorker(ProbeBoard& board, int32_t generation, const ProbeActions& actions);

// Starts the load thread and the ten latency workers of the pass `generation`, detached.
void StartProbeThreads(const std::shared_ptr<ProbeBoard>& board, int32_t generation,
                       const std::shared_ptr<const ProbeActions>& actions);
