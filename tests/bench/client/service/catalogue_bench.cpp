// The catalogue's costs as the client pays them: each operation opens and closes the encrypted file.
#include "catalogue_db.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A catalogue file in its own temporary folder with a random suffix; the folder and everything in
// it go when the benchmark function returns.
struct TempCatalogue
{
    fs::path folder;
    std::wstring path;
    TempCatalogue()
    {
        folder = fs::temp_directory_path() / ("kavo-catalogue-bench-" + std::to_string(std::random_device()()));
        fs::create_directories(folder);
        path = (folder / "info.db").wstring();
    }
    ~TempCatalogue() { fs::remove_all(folder); }
};

std::vector<_vpnlist> Nodes(int count)
{
    std::vector<_vpnlist> nodes(count);
    for (int i = 0; i < count; ++i) {
        nodes[i].jieid = i;
        nodes[i].jiename = "\xCF\xE3\xB8\xDB-node-" + std::to_string(i);
        // Distinct addresses for every node: node 9999 gets 10.1.39.249.
        nodes[i].jieip = "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250);
        nodes[i].jiedomain = "n" + std::to_string(i) + ".kavo.example";
        nodes[i].intro = "a node of the benchmark catalogue";
        nodes[i].routes = "2,3,9";
        nodes[i].modedef = 1 + i % 5;
    }
    return nodes;
}

std::vector<_routelist> Ranges(int count)
{
    std::vector<_routelist> ranges(count);
    for (int i = 0; i < count; ++i) {
        // Distinct /24 networks: range i gets the octets 1 + i/65536, i/256 mod 256 and i mod 256,
        // so range 99999 is 2.134.159.0.
        ranges[i].routeip =
            std::to_string(1 + i / 65536) + "." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + ".0";
        ranges[i].mask = "255.255.255.0";
        ranges[i].quid = 2 + i % 3;
    }
    return ranges;
}

void BM_SaveNodes(benchmark::State& state)
{
    TempCatalogue temp;
    CatalogueDb db(temp.path);
    const auto nodes = Nodes(static_cast<int>(state.range(0)));
    // Each iteration saves the same set into the same file again; DoNotOptimize keeps the result
    // from being discarded.
    for (auto _ : state) benchmark::DoNotOptimize(db.DbSaveNodes(nodes));
}
BENCHMARK(BM_SaveNodes)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveRoutes(benchmark::State& state)
{
    TempCatalogue temp;
    CatalogueDb db(temp.path);
    const auto ranges = Ranges(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(db.DbSaveRoutes(ranges));
}
BENCHMARK(BM_SaveRoutes)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadAllNodes(benchmark::State& state)
{
    TempCatalogue temp;
    CatalogueDb db(temp.path);
    // The file is filled once outside the loop, so only loading is timed; the same vector is
    // reused in every iteration.
    db.DbSaveNodes(Nodes(static_cast<int>(state.range(0))));
    std::vector<_vpnlist> nodes;
    for (auto _ : state) {
        db.DbLoadNodes(nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
}
BENCHMARK(BM_LoadAllNodes)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadRouteName(benchmark::State& state)
{
    TempCatalogue temp;
    CatalogueDb db(temp.path);
    std::vector<_routename> sets;
    for (int i = 0; i < 50; ++i) sets.push_back({"set " + std::to_string(i), i % 2, i});
    db.DbSaveRouteNames(sets);
    _routename set;
    // Looks up 27, one of the third values 0 to 49 that the fifty saved sets were given.
    for (auto _ : state) benchmark::DoNotOptimize(db.DbLoadRouteName(27, set));
}
BENCHMARK(BM_LoadRouteName)->Unit(benchmark::kMicrosecond);

} // namespace
