// Requests per second of the reference service on loopback with keep-alive: "vpnlist" with 2,000 nodes
// and "pc_Get_FuZai" for all nodes and for one region, plain and gzip. The service runs as its own
// process, so the figures are wall-clock rates (UseRealTime) of one client connection.
//
// In the same run, inside this process: the answer built for every request from the store (what the
// service did before answers were kept per catalogue version) against the kept answer, which costs one
// read of the catalogue version.
#include "api_operations.h"
#include "catalogue_answers.h"
#include "catalogue_json.h"
#include "demo_data.h"
#include "json_answer.h"
#include "service_process.h"
#include "store.h"
#include "text_convert.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace kavo::server::bench {
namespace {

using test::RunServerCommand;
using test::ScratchFolder;
using test::ServiceProcess;

constexpr int kNodes = 2000;

// The demo catalogue with its nodes repeated up to kNodes, spread over the demo regions.
Catalogue LargeCatalogue()
{
    Catalogue catalogue = DemoCatalogue();
    const std::vector<Node> demo = catalogue.nodes;
    catalogue.nodes.clear();
    for (int i = 0; i < kNodes; ++i) {
        Node node = demo[static_cast<size_t>(i) % demo.size()];
        node.jieid = 1000 + i;
        node.jiename += "-" + std::to_string(i);
        catalogue.nodes.push_back(node);
    }
    return catalogue;
}

struct BenchService
{
    ScratchFolder folder;
    std::unique_ptr<ServiceProcess> process;

    BenchService()
    {
        const std::string db = folder.File("bench.db");
        RunServerCommand({"init-demo", "--db", db});
        std::ofstream(folder.File("catalogue.json")) << ToJsonText(CatalogueToJson(LargeCatalogue()));
        RunServerCommand({"import", "--db", db, "--in", folder.File("catalogue.json")});
        process = std::make_unique<ServiceProcess>(
            std::vector<std::string>{"--db", db, "--listen", "127.0.0.1:0", "--log", folder.File("requests.log")});
    }
};

BenchService& Service()
{
    static BenchService service;
    return service;
}

size_t Discard(char*, size_t size, size_t count, void* received)
{
    *static_cast<size_t*>(received) += size * count;
    return size * count;
}

// Posts body to the operation over one reused connection for as long as the benchmark runs.
void PostLoop(benchmark::State& state, const std::string& operation, const std::string& body, bool gzip = false)
{
    const std::string url = test::ApiUrl(Service().process->Base(), operation);
    CURL* curl = curl_easy_init();
    size_t received = 0;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    // Raw bytes, not decoded: the figure is the service's, and "bytes/answer" shows what travels.
    curl_slist* headers = gzip ? curl_slist_append(nullptr, "Accept-Encoding: gzip") : nullptr;
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    for (auto _ : state) {
        if (curl_easy_perform(curl) != CURLE_OK) {
            state.SkipWithError("request failed");
            break;
        }
    }
    long connections = 0;
    curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connections);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes/answer"] = state.iterations() ? static_cast<double>(received) / state.iterations() : 0;
    state.counters["new connection on last request"] = static_cast<double>(connections);
}

void BM_VpnList2000Nodes(benchmark::State& state) { PostLoop(state, "vpnlist", ""); }
BENCHMARK(BM_VpnList2000Nodes)->UseRealTime();

void BM_VpnList2000NodesGzip(benchmark::State& state) { PostLoop(state, "vpnlist", "", true); }
BENCHMARK(BM_VpnList2000NodesGzip)->UseRealTime();

void BM_LoadsAllNodes(benchmark::State& state) { PostLoop(state, "pc_Get_FuZai", "like=" + Utf8ToAnsi("全部")); }
BENCHMARK(BM_LoadsAllNodes)->UseRealTime();

void BM_LoadsAllNodesGzip(benchmark::State& state)
{
    PostLoop(state, "pc_Get_FuZai", "like=" + Utf8ToAnsi("全部"), true);
}
BENCHMARK(BM_LoadsAllNodesGzip)->UseRealTime();

void BM_LoadsOneRegion(benchmark::State& state) { PostLoop(state, "pc_Get_FuZai", "like=" + Utf8ToAnsi("香港")); }
BENCHMARK(BM_LoadsOneRegion)->UseRealTime();

// The service's store on a copy of the benchmark database, for the in-process comparison.
Store& BenchStore()
{
    static Store store(Service().folder.File("bench.db"));
    return store;
}

void AnswerInProcess(benchmark::State& state, const std::string& operation, const std::string& body, bool kept)
{
    CatalogueAnswers answers;
    ApiContext context{BenchStore(), "127.0.0.1", "127.0.0.1", nullptr};
    const FormFields fields = FormFields::Parse(body);
    const ApiOperation handler = FindApiOperation(operation);
    size_t bytes = 0;
    for (auto _ : state) {
        if (kept) {
            const auto answer = answers.Get(BenchStore().CatalogueVersion(), *CatalogueAnswerKey(operation, fields),
                                            [&] { return ToJsonText(handler(context, fields)); });
            bytes = answer->text.size();
        } else {
            bytes = ToJsonText(handler(context, fields)).size();
        }
    }
    state.counters["answers/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes/answer"] = static_cast<double>(bytes);
}

void BM_VpnListBuiltPerRequest(benchmark::State& state) { AnswerInProcess(state, "vpnlist", "", false); }
BENCHMARK(BM_VpnListBuiltPerRequest);

void BM_VpnListKeptPerVersion(benchmark::State& state) { AnswerInProcess(state, "vpnlist", "", true); }
BENCHMARK(BM_VpnListKeptPerVersion);

void BM_LoadsAllNodesBuiltPerRequest(benchmark::State& state)
{
    AnswerInProcess(state, "pc_Get_FuZai", "like=" + Utf8ToAnsi("全部"), false);
}
BENCHMARK(BM_LoadsAllNodesBuiltPerRequest);

void BM_LoadsAllNodesKeptPerVersion(benchmark::State& state)
{
    AnswerInProcess(state, "pc_Get_FuZai", "like=" + Utf8ToAnsi("全部"), true);
}
BENCHMARK(BM_LoadsAllNodesKeptPerVersion);

} // namespace
} // namespace kavo::server::bench
