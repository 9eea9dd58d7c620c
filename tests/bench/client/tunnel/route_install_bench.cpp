// The route manager's own cost of installing and removing a large route set against the in-memory
// forwarding table: text parsing, template copies and the bookkeeping for removal. The fake table's
// map keeps its share small, so the figure is mostly the manager's.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "dial_types.h"
#include "fake_net_api.h"
#include "route_manager.h"

namespace {

std::vector<_routelist> Ranges(int count)
{
    std::vector<_routelist> ranges;
    ranges.reserve(count);
    for (int i = 0; i < count; ++i) {
        const uint32_t network = 0x01000000u + (static_cast<uint32_t>(i) << 8); // distinct /24 networks
        char text[16];
        snprintf(text, sizeof text, "%u.%u.%u.0", network >> 24, (network >> 16) & 255, (network >> 8) & 255);
        ranges.push_back({text, "255.255.255.0", 1});
    }
    return ranges;
}

void InstallAndRemove(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool global = state.range(1) != 0;
    const std::vector<_routelist> ranges = Ranges(count);
    FakeNetApi net;
    CRouteManager routes(
        net, [&](int) { return ranges; }, nullptr);
    RouteRequest request;
    request.mode = MODE_PPTP;
    request.global = global;
    request.localAddress = fake_net::kRasAddressText;
    request.serverAddress = fake_net::kServerText;
    request.routeListId = 1;
    for (auto _ : state) {
        routes.InstallRoutes(request);
        routes.RemoveRoutes(MODE_PPTP);
        state.PauseTiming();
        net.ClearChanges(); // the recording is the test's, not the manager's, cost
        state.ResumeTiming();
    }
    if (net.Rows().size() != 8) state.SkipWithError("routes left behind");
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(global ? "global" : "smart");
}

BENCHMARK(InstallAndRemove)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

} // namespace
