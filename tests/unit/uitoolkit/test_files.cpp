/*
 * Gives the tests one scratch folder per run, writes and reads byte files in it, and builds zip
 * archives with minizip. MakeZip always writes to the same made.zip in that folder and returns the
 * bytes read back, so each call replaces the archive from the call before.
 */
#include "test_files.h"

#include "text_convert.h"

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

std::wstring ScratchFolder()
{
    // The static lambda runs once per process, so every call returns the same folder. The
    // steady-clock count in the name separates runs started at different moments.
    static std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("zelui-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder.wstring() + L"/";
}

std::wstring WriteScratchFile(const std::wstring& name, const std::string& bytes)
{
    const std::wstring path = ScratchFolder() + name;
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ReadScratchFile(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string MakeZip(const std::vector<ZipItem>& items)
{
    const std::wstring path = ScratchFolder() + L"made.zip";
    // Clears the archive left by a previous call before a new one is created at the same path.
    std::filesystem::remove(std::filesystem::path(path));
    zipFile zip = zipOpen(std::filesystem::path(path).string().c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return {};
    for (const ZipItem& item : items) {
        zip_fileinfo info = {};
        // Stored items get method 0 and level 0, and the rest are deflated at zlib's default
        // level. The zeroed zip_fileinfo leaves the entry's date and attributes at zero.
        zipOpenNewFileInZip(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            item.stored ? 0 : Z_DEFLATED, item.stored ? 0 : Z_DEFAULT_COMPRESSION);
        // Empty data skips the write, so an empty entry is only opened and closed.
        if (!item.data.empty()) zipWriteInFileInZip(zip, item.data.data(), static_cast<unsigned>(item.data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    // Gives an empty string when zipOpen fails. Otherwise it returns the bytes read back after
    // zipClose has written the central directory.
    return ReadScratchFile(path);
}
