// Timing program for ZelLib.dll under Wine, where Google Benchmark is not built: the first open with a
// text key (it derives the cipher key), the mean of later open + close pairs, and the mean TCPing(2, ...)
// to a loopback listener. Run it by hand: scripts/wine-run.sh build/win64/bin/zellib_timing.exe
#include "cpp_sqlite3.h"
#include "udp_ping.h"
#include "loopback_listener.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    const auto file = std::filesystem::temp_directory_path() / "zellib-timing-info.db";
    std::filesystem::remove(file);
    const std::string path = file.u8string();
    CppSQLite3DB db;
    auto start = Clock::now();
    const bool created = db.open(path.c_str()) && db.rekey("lunepard") &&
                         db.execDML("CREATE TABLE diqulist(name); INSERT INTO diqulist VALUES('x')") == 1;
    db.close();
    if (!created) {
        std::printf("creating the file failed: %s\n", db.errorMessage());
        return 1;
    }
    std::printf("create + rekey, deriving the key once: %.2f ms\n", MillisecondsSince(start));

    constexpr int kOpens = 500;
    start = Clock::now();
    for (int i = 0; i < kOpens; ++i) {
        if (!db.open(path.c_str(), "lunepard")) {
            std::printf("open failed: %s\n", db.errorMessage());
            return 1;
        }
        db.close();
    }
    std::printf("open + close, mean of %d: %.3f ms\n", kOpens, MillisecondsSince(start) / kOpens);

    LoopbackListener node(LoopbackListener::Kind::Answering);
    CUdpPing ping;
    _udppingvalue value;
    constexpr int kPings = 200;
    start = Clock::now();
    for (int i = 0; i < kPings; ++i) ping.TCPing(2, "127.0.0.1", node.Port(), value);
    std::printf("TCPing(2) to a loopback listener, mean of %d calls: %.3f ms per call, last figure %d ms\n", kPings,
                MillisecondsSince(start) / kPings, value.time);
    std::filesystem::remove(file);
    return 0;
}
