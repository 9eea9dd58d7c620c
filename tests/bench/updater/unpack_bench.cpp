// Writes a package of 2,000 small-to-medium files, unpacks it with the updater's unpacker and with
// Info-ZIP's unzip (when installed), and prints both times and their ratio (ours / unzip).
#include "package_unpacker.h"

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kFiles = 2000;

bool WritePackage(const std::string& path)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    std::string data;
    for (int i = 0; i < kFiles; ++i) {
        // Sizes run from 1,000 to 20,999 bytes: i = 1 gives 1,037, and i = 541 gives 1000 + 20017
        // % 20000 = 1,017.
        data.assign(1000 + (i * 37) % 20000, '\0');
        // The content repeats with a period of 97 bytes and is shifted by i, so files of equal
        // size still differ.
        for (std::size_t j = 0; j < data.size(); ++j) data[j] = static_cast<char>((j * 31 + i) % 97);
        // Spreads the files over 20 folders, dir0 to dir19, so unpacking also has to create
        // directories.
        const std::string name = "dir" + std::to_string(i % 20) + "/file" + std::to_string(i) + ".dat";
        zip_fileinfo info{};
        // Each entry is deflated at the default level; any failed open, write or close gives up on
        // the whole package.
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            return false;
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

template <typename Run>
double SecondsOf(Run run)
{
    // Steady clock, so a change to the system time during the run cannot skew the figure.
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    const std::string root = std::filesystem::temp_directory_path().string() + "/kavo-unpack-bench";
    // Removes an earlier run's output so both unpackers write into empty folders.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/ours");
    std::filesystem::create_directories(root + "/unzip");
    const std::string package = root + "/package.zip";
    if (!WritePackage(package)) {
        std::fprintf(stderr, "cannot write %s\n", package.c_str());
        return 1;
    }
    kavo::updater::UnpackResult result;
    const double ours = SecondsOf([&] { result = kavo::updater::UnpackPackage(package, root + "/ours", nullptr); });
    // Only a complete extraction is compared; a partial one would time less work.
    if (result.outcome != kavo::updater::UnpackOutcome::AllExtracted) {
        std::fprintf(stderr, "unpacking stopped after %llu entries\n",
                     static_cast<unsigned long long>(result.extracted));
        return 1;
    }
    std::printf("updater unpack, %d files: %.3f s\n", kFiles, ours);
    // Quiet, overwriting extraction into its own folder, with paths quoted for the shell.
    const std::string command = "unzip -qo '" + package + "' -d '" + root + "/unzip'";
    int unzipStatus = 0;
    const double unzip = SecondsOf([&] { unzipStatus = std::system(command.c_str()); });
    // Any nonzero status, including unzip not being installed, gives no ratio; a ratio above 1
    // means the updater took longer.
    if (unzipStatus == 0)
        std::printf("Info-ZIP unzip:             %.3f s\nratio updater/unzip:        %.2f\n", unzip, ours / unzip);
    else
        std::printf("Info-ZIP unzip not available; no ratio\n");
    std::filesystem::remove_all(root);
    return 0;
}
