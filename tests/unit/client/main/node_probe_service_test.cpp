// A probing pass with the real requests: the load request to the running reference service and ZelLib's
// TCP probe against loopback nodes, one that answers and one where nobody listens.
#include "node_probe.h"
#include "service_process.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <random>
#include <thread>

namespace kavo::server::test {
namespace {

// A TCP listener on the probe's port at a loopback address of its own, so that tests running side by side
// do not meet. Connections complete in the kernel's queue; nothing is accepted.
class ProbeTarget
{
public:
    ProbeTarget()
    {
        std::random_device seed;
        for (int attempt = 0; attempt < 20 && socket_ < 0; ++attempt) {
            address_ = "127.91." + std::to_string(seed() % 250 + 1) + "." + std::to_string(seed() % 250 + 1);
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_port = htons(1723);
            ::inet_pton(AF_INET, address_.c_str(), &at.sin_addr);
            if (::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(s, 64) == 0)
                socket_ = s;
            else
                ::close(s);
        }
    }
    ~ProbeTarget()
    {
        if (socket_ >= 0) ::close(socket_);
    }
    bool Listening() const { return socket_ >= 0; }
    const std::string& Address() const { return address_; }

private:
    int socket_ = -1;
    std::string address_;
};

_vpnlist Node(int jieid, const std::string& host)
{
    _vpnlist node;
    node.jieid = jieid;
    node.jiedomain = host;
    return node;
}

class NodeProbeServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunServerCommand({"init-demo", "--db", folder_.File("service.db")}).exitCode, 0);
        // Loads no demo formula gives, so the test sees they came from the service.
        ASSERT_EQ(RunServerCommand({"load", "--db", folder_.File("service.db"), "--all", "3"}).exitCode, 0);
        ASSERT_EQ(
            RunServerCommand({"load", "--db", folder_.File("service.db"), "--jieid", "110", "--fuzai", "77"}).exitCode,
            0);
        service_ = std::make_unique<ServiceProcess>(std::vector<std::string>{
            "--db", folder_.File("service.db"), "--listen", "127.0.0.1:0", "--log", folder_.File("requests.log")});
        base_ = service_->Base() + "/client.php?p=apipc";
    }

    // Runs one pass over the rows and returns the texts each row would show (latency, load).
    std::vector<std::pair<std::wstring, std::wstring>> RunPass(const std::vector<_vpnlist>& rows,
                                                               const std::wstring& region)
    {
        auto board = std::make_shared<ProbeBoard>();
        board->ReplaceList(rows);
        std::vector<std::pair<std::wstring, std::wstring>> shown(rows.size());
        std::mutex lock;
        auto actions = std::make_shared<ProbeActions>();
        actions->fetchLoadAnswer = ServiceLoadFetch(base_, region);
        actions->measureLatency = MeasureNodeLatency;
        actions->showLoads = [&, board](int32_t) {
            const std::vector<int32_t> loads = board->RowLoads();
            std::lock_guard<std::mutex> hold(lock);
            for (size_t i = 0; i < loads.size(); ++i) shown[i].second = LoadText(loads[i]);
        };
        actions->showLatency = [&](int32_t, int row, int ms) {
            std::lock_guard<std::mutex> hold(lock);
            shown.at(row).first = LatencyText(ms);
        };
        StartProbeThreads(board, board->BeginPass(), actions);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (board->RunningThreads() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(board->RunningThreads(), 0);
        return shown;
    }

    ScratchFolder folder_;
    std::unique_ptr<ServiceProcess> service_;
    std::string base_;
};

TEST_F(NodeProbeServiceTest, LoadsAndLatenciesOfARealPass)
{
    ProbeTarget target;
    ASSERT_TRUE(target.Listening());
    // 110 is the demo's Japanese node; 999 is not known to the service. Nobody listens at .0.1 of 127.92/16.
    const auto shown =
        RunPass({Node(110, target.Address()), Node(101, "127.92.0.1"), Node(999, target.Address())}, L"全部");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].second, L"77%");
    EXPECT_EQ(shown[1].second, L"3%");
    EXPECT_EQ(shown[2].second, L"0%");
    EXPECT_NE(shown[0].first.find(L"ms"), std::wstring::npos) << "a listening node answers";
    EXPECT_EQ(shown[1].first, L"超时") << "a refused probe is a time-out";
    EXPECT_NE(shown[2].first.find(L"ms"), std::wstring::npos);
}

TEST_F(NodeProbeServiceTest, TheRegionNarrowsTheLoadsTheServiceSends)
{
    // The region goes out in the ANSI code page; the service answers only the nodes whose name holds it.
    const auto japan = RunPass({Node(110, "127.92.0.1"), Node(101, "127.92.0.1")}, L"日本");
    EXPECT_EQ(japan[0].second, L"77%");
    EXPECT_EQ(japan[1].second, L"0%") << "101 is not a Japanese node, so its load is not sent";
}

TEST_F(NodeProbeServiceTest, AServiceThatIsGoneLeavesLoadsAtZero)
{
    service_.reset();
    const auto shown = RunPass({Node(110, "127.92.0.1")}, L"全部");
    EXPECT_EQ(shown[0].second, L"0%");
    EXPECT_EQ(shown[0].first, L"超时");
}

} // namespace
} // namespace kavo::server::test
