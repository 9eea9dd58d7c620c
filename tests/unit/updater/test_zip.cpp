/*
 * Implements the package-building and whole-file helpers of the updater tests. A zip is written
 * entry by entry through minizip, and files are read and written as raw bytes.
 */
#include "test_zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <sstream>

namespace kavo::updater::testing {

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr) << path;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.dosDate = entry.dosDateTime;
        // Each entry keeps its name verbatim, so tests can pass directory names or path-escaping
        // names. Entries are deflated at the default level, and the final 1 asks for zip64
        // headers.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream replaces any existing file and closes at the end of the statement.
void WriteWholeFile(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

} // namespace kavo::updater::testing
