// Whole packages from the network: any bytes offered as a zip must unpack, stop or be refused without
// crashing, and nothing may appear next to the install folder. Output is capped low so that bombs stop
// quickly.
#include "package_unpacker.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every input goes through real files; a memory file system keeps that from dominating the run.
const fs::path& Scratch()
{
    static const fs::path folder = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path scratch = folder / ("updater-unpack-fuzz-" + std::to_string(getpid()));
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path root = Scratch();
    fs::create_directories(root / "install");
    const fs::path package = root / "package.zip";
    std::ofstream(package, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    kavo::updater::UnpackLimits limits;
    limits.maxTotalBytes = 1 << 20;
    kavo::updater::UnpackPackage(package.string(), (root / "install").string(), nullptr, limits);

    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.path() != package && entry.path() != root / "install")
            std::abort(); // written outside the install folder
    std::uint64_t written = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "install"))
        if (entry.is_regular_file()) written += entry.file_size();
    if (written > limits.maxTotalBytes) std::abort();
    fs::remove_all(root); // libFuzzer may end the process without running exit handlers
    return 0;
}
