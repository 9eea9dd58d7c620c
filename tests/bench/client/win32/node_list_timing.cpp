// Time to reload the node list with 1,000 nodes, as a region choice does: the catalogue query, building
// the rows from the item skin into the shown list, and starting the probing pass. Runs under Wine (with
// KAVO_TEST_DISPLAY) and prints every round, the best and the median. No service is needed: the load
// request fails at once and the nodes' hosts refuse the probes.
#include "win32/bench_clock.h"
#include "node_list_fixture.h"
#include "node_list_loopback_nodes.h"
#include "screenshot.h"
#include "text_convert.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kNodes = 1000;
const int kRounds = 7;

// Processor time the calling thread has used, in milliseconds: on a busy machine the wall clock also
// counts the time other programs had the processor.
double ThreadCpuMilliseconds()
{
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

void FillCatalogue(CatalogueDb& catalogue)
{
    const std::string refused = RefusedNodeAddress();
    std::vector<_vpnlist> nodes;
    for (int i = 0; i < kNodes; ++i) {
        _vpnlist node;
        node.jieid = 1000 + i;
        node.jiename = WideToAnsi(L"香港-高速" + std::to_wstring(i));
        node.intro = WideToAnsi(L"香港 演示节点 " + std::to_wstring(i));
        node.jiedomain = refused;
        node.guoqi = 1 + i % 5;
        node.routes = "1,2";
        nodes.push_back(node);
    }
    catalogue.DbSaveNodes(nodes);
    catalogue.DbSaveRegions({{WideToAnsi(L"全部")}, {WideToAnsi(L"香港")}});
}

} // namespace

int main()
{
    NodeListFixture fixture;
    FillCatalogue(fixture.Catalogue());
    NodeListTestWindow& window = fixture.OpenWindow();
    std::vector<double> rounds, cpu;
    for (int round = 0; round < kRounds; ++round) {
        // Let the previous pass finish so that each round starts from a quiet window.
        NodeListFixture::PumpUntil([&] { return window.pingMessages >= (round + 1) * kNodes; }, 30000);
        LARGE_INTEGER start, end;
        const double cpuBefore = ThreadCpuMilliseconds();
        ::QueryPerformanceCounter(&start);
        window.Panel().OnRegionSelected(round % 2 ? L"香港" : L"全部");
        ::QueryPerformanceCounter(&end);
        rounds.push_back(Milliseconds(start, end));
        cpu.push_back(ThreadCpuMilliseconds() - cpuBefore);
        std::printf("  round %d: %.1f ms, processor time %.1f ms (%d rows)\n", round + 1, rounds.back(), cpu.back(),
                    window.List(L"serverlist")->GetCount());
    }
    // The catalogue read alone, to tell it from building the rows.
    std::vector<double> reads;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<_vpnlist> nodes;
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        fixture.Catalogue().DbLoadNodes(nodes);
        ::QueryPerformanceCounter(&end);
        reads.push_back(Milliseconds(start, end));
    }
    std::sort(reads.begin(), reads.end());
    std::printf("of which reading %d nodes from the catalogue: best %.1f ms, median %.1f ms\n", kNodes, reads.front(),
                reads[reads.size() / 2]);
    std::sort(rounds.begin(), rounds.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("LoadNodeList of %d nodes: best %.1f ms, median %.1f ms; processor time best %.1f ms, median %.1f ms "
                "(goal: under 100 ms)\n",
                kNodes, rounds.front(), rounds[rounds.size() / 2], cpu.front(), cpu[cpu.size() / 2]);
    PumpMessagesFor(500);
    SaveWindowScreenshot(window.GetHWND(), L"node_list_1000_nodes");
    return 0;
}
