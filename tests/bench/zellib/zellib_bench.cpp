// What the catalogue and the probe pay per call: one open + close of the encrypted file with the text key
// (the catalogue does this around every operation), one query on top of it, and one TCPing(2, ...) to a
// loopback listener that accepts at once.
#include "cpp_sqlite3.h"
#include "udp_ping.h"
#include "loopback_listener.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const char* const kKey = "lunepard";

std::string CatalogueFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "zellib-bench-info.db";
        std::filesystem::remove(file);
        CppSQLite3DB db;
        db.open(file.u8string().c_str());
        db.rekey(kKey);
        db.execDML("Create  TABLE diqulist([id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,[name] char(255));"
                   "INSERT INTO diqulist(name) VALUES('全部')");
        return file.u8string();
    }();
    return path;
}

void BM_OpenCloseEncrypted(benchmark::State& state)
{
    const std::string path = CatalogueFile();
    for (auto _ : state) {
        CppSQLite3DB db;
        if (!db.open(path.c_str(), kKey)) state.SkipWithError(db.errorMessage());
        db.close();
    }
}
BENCHMARK(BM_OpenCloseEncrypted)->Unit(benchmark::kMicrosecond);

void BM_OpenQueryCloseEncrypted(benchmark::State& state)
{
    const std::string path = CatalogueFile();
    for (auto _ : state) {
        CppSQLite3DB db;
        db.open(path.c_str(), kKey);
        CppSQLite3Query q = db.execQuery("select * from diqulist");
        benchmark::DoNotOptimize(q.fieldValue("name"));
        q.finalize();
        db.close();
    }
}
BENCHMARK(BM_OpenQueryCloseEncrypted)->Unit(benchmark::kMicrosecond);

void BM_TCPingLoopback(benchmark::State& state)
{
    LoopbackListener node(LoopbackListener::Kind::Answering);
    CUdpPing ping;
    _udppingvalue value;
    for (auto _ : state) {
        if (ping.TCPing(2, "127.0.0.1", node.Port(), value) != 2) state.SkipWithError("no answer");
    }
    state.counters["reported_ms"] = value.time;
}
// Bounded: every probe leaves a loopback port in TIME_WAIT, and the ephemeral range is finite.
BENCHMARK(BM_TCPingLoopback)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
