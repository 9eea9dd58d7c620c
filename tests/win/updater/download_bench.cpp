// Times one download through the updater's engine: download_bench URL FOLDER. Prints the seconds taken;
// tests/bench/updater/download_bench.sh runs it next to curl for the same file.
#include "download_engine.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: updater_download_bench URL FOLDER\n");
        return 2;
    }
    std::string name;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = kavo::updater::DownloadFile({argv[1], argv[2], nullptr}, name);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "download failed\n");
        return 1;
    }
    std::printf("%.3f\n", seconds);
    return 0;
}
