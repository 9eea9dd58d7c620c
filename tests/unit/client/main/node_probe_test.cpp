// Probing passes with recording actions: every row is measured once per pass by at most ten workers,
// loads land in the node map, and a pass that is no longer current writes nothing and takes nothing away
// from the pass that replaced it.
#include "node_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

_vpnlist Node(int jieid, const std::string& host)
{
    _vpnlist node;
    node.jieid = jieid;
    node.jiename = "node " + std::to_string(jieid);
    node.jiedomain = host;
    return node;
}

std::vector<_vpnlist> Nodes(int count)
{
    std::vector<_vpnlist> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(Node(100 + i, "host" + std::to_string(i)));
    return nodes;
}

// Records what a pass shows; measuring can be held back until the test opens the gate.
class Recorder
{
public:
    explicit Recorder(std::string loadAnswer = "{}") : loadAnswer_(std::move(loadAnswer)) {}

    std::shared_ptr<const ProbeActions> Actions()
    {
        auto actions = std::make_shared<ProbeActions>();
        actions->fetchLoadAnswer = [this] { return loadAnswer_; };
        actions->measureLatency = [this](const std::string& host) {
            std::unique_lock<std::mutex> hold(lock_);
            ++measuring_;
            peak_ = std::max(peak_, measuring_);
            measured_.push_back(host);
            changed_.notify_all();
            changed_.wait(hold, [this] { return open_; });
            --measuring_;
            return 10 + static_cast<int>(host.size());
        };
        actions->showLoads = [this](int32_t generation) {
            std::lock_guard<std::mutex> hold(lock_);
            loadShows_.push_back(generation);
        };
        actions->showLatency = [this](int32_t generation, int row, int ms) {
            std::lock_guard<std::mutex> hold(lock_);
            latencies_.push_back({generation, row, ms});
        };
        return actions;
    }

    void Close()
    {
        std::lock_guard<std::mutex> hold(lock_);
        open_ = false;
    }
    void Open()
    {
        std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        changed_.notify_all();
    }
    void WaitUntilMeasuring(int count)
    {
        std::unique_lock<std::mutex> hold(lock_);
        ASSERT_TRUE(changed_.wait_for(hold, std::chrono::seconds(10), [&] { return measuring_ >= count; }));
    }

    struct Latency
    {
        int32_t generation;
        int row;
        int ms;
    };
    std::vector<Latency> Latencies()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return latencies_;
    }
    std::vector<int32_t> LoadShows()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return loadShows_;
    }
    std::vector<std::string> Measured()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return measured_;
    }
    int Peak()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return peak_;
    }

private:
    std::string loadAnswer_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = true;
    int measuring_ = 0;
    int peak_ = 0;
    std::vector<std::string> measured_;
    std::vector<int32_t> loadShows_;
    std::vector<Latency> latencies_;
};

void WaitForThreads(const ProbeBoard& board)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (board.RunningThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(board.RunningThreads(), 0);
}

std::multiset<int> RowsOf(const std::vector<Recorder::Latency>& latencies, int32_t generation)
{
    std::multiset<int> rows;
    for (const auto& l : latencies)
        if (l.generation == generation) rows.insert(l.row);
    return rows;
}

TEST(NodeProbe, EachRowIsMeasuredOncePerPassByAtMostTenWorkers)
{
    for (int count : {0, 1, 3, 10, 11, 137}) {
        auto board = std::make_shared<ProbeBoard>();
        Recorder recorder;
        board->ReplaceList(Nodes(count));
        const int32_t pass = board->BeginPass();
        StartProbeThreads(board, pass, recorder.Actions());
        WaitForThreads(*board);

        std::multiset<int> expected;
        for (int row = 0; row < count; ++row) expected.insert(row);
        const auto latencies = recorder.Latencies();
        EXPECT_EQ(RowsOf(latencies, pass), expected) << count << " rows";
        for (const auto& l : latencies)
            EXPECT_EQ(l.ms, 10 + static_cast<int>(("host" + std::to_string(l.row)).size())) << "row " << l.row;
        EXPECT_LE(recorder.Peak(), kLatencyWorkerCount);
        EXPECT_EQ(recorder.LoadShows(), std::vector<int32_t>{pass}) << count << " rows";
    }
}

TEST(NodeProbe, LoadsGoIntoTheNodeMapAndUnknownIdsChangeNothing)
{
    auto board = std::make_shared<ProbeBoard>();
    board->ReplaceList(Nodes(3));
    Recorder answered(R"({"list":[{"jieid":102,"fuzai":80},{"jieid":100,"fuzai":15},{"jieid":555,"fuzai":99}]})");
    StartProbeThreads(board, board->BeginPass(), answered.Actions());
    WaitForThreads(*board);
    EXPECT_EQ(board->RowLoads(), (std::vector<int32_t>{15, 0, 80}));
    _vpnlist node;
    EXPECT_FALSE(board->FindNode(555, node));

    // A later pass whose answer does not parse keeps the loads and still shows them.
    Recorder broken("<html>bad gateway</html>");
    const int32_t pass = board->BeginPass();
    StartProbeThreads(board, pass, broken.Actions());
    WaitForThreads(*board);
    EXPECT_EQ(board->RowLoads(), (std::vector<int32_t>{15, 0, 80}));
    EXPECT_EQ(broken.LoadShows(), std::vector<int32_t>{pass});

    // A new list starts from nothing.
    board->ReplaceList(Nodes(2));
    EXPECT_EQ(board->RowLoads(), (std::vector<int32_t>{0, 0}));
}

TEST(NodeProbe, RowsOfOneJieidAreAllMeasuredAndTheFirstNodeIsKept)
{
    auto board = std::make_shared<ProbeBoard>();
    _vpnlist first = Node(5, "a"), second = Node(5, "bb"), other = Node(6, "ccc");
    second.jiename = "second of 5";
    board->ReplaceList({first, second, other});
    Recorder recorder(R"({"list":[{"jieid":5,"fuzai":33}]})");
    const int32_t pass = board->BeginPass();
    StartProbeThreads(board, pass, recorder.Actions());
    WaitForThreads(*board);

    EXPECT_EQ(RowsOf(recorder.Latencies(), pass), (std::multiset<int>{0, 1, 2}));
    _vpnlist found;
    ASSERT_TRUE(board->FindNode(5, found));
    EXPECT_EQ(found.jiename, "node 5");
    // Both rows of id 5 stand for the first node: they are measured at its host and show its load.
    std::multiset<std::string> hosts;
    for (const std::string& host : recorder.Measured()) hosts.insert(host);
    EXPECT_EQ(hosts, (std::multiset<std::string>{"a", "a", "ccc"}));
    EXPECT_EQ(board->RowLoads(), (std::vector<int32_t>{33, 33, 0}));
}

TEST(NodeProbe, AReplacedPassWritesNothingAndLeavesTheNewPassWhole)
{
    auto board = std::make_shared<ProbeBoard>();
    Recorder old;
    board->ReplaceList(Nodes(25));
    const int32_t oldPass = board->BeginPass();
    old.Close();
    StartProbeThreads(board, oldPass, old.Actions());
    old.WaitUntilMeasuring(kLatencyWorkerCount); // ten rows in flight, fifteen never claimed

    // The region changes while the old workers are still measuring.
    board->ReplaceList(Nodes(4));
    const int32_t newPass = board->BeginPass();
    EXPECT_FALSE(board->IsCurrent(oldPass));
    old.Open();
    WaitForThreads(*board);
    EXPECT_TRUE(old.Latencies().empty());
    EXPECT_EQ(old.Measured().size(), static_cast<size_t>(kLatencyWorkerCount)) << "stale workers stop claiming";

    // The old workers tried to claim again after their probes; the new pass still owns all of its rows.
    Recorder fresh;
    StartProbeThreads(board, newPass, fresh.Actions());
    WaitForThreads(*board);
    EXPECT_EQ(RowsOf(fresh.Latencies(), newPass), (std::multiset<int>{0, 1, 2, 3}));
}

TEST(NodeProbe, RetiringStopsEveryPass)
{
    auto board = std::make_shared<ProbeBoard>();
    Recorder recorder(R"({"list":[{"jieid":100,"fuzai":50}]})");
    board->ReplaceList(Nodes(3));
    const int32_t pass = board->BeginPass();
    recorder.Close();
    StartProbeThreads(board, pass, recorder.Actions());
    recorder.WaitUntilMeasuring(3);
    board->Retire();
    recorder.Open();
    WaitForThreads(*board);
    EXPECT_TRUE(recorder.Latencies().empty());
    // The load thread may have finished before or after retiring; it shows nothing once retired.
    for (int32_t shown : recorder.LoadShows()) EXPECT_EQ(shown, pass);
}

} // namespace
