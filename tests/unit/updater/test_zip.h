// Builds small zip packages for the unpacking tests with minizip's writer, so every test states the
// entries it needs next to its expectations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kavo::updater::testing {

struct ZipEntry
{
    std::string name;
    std::string data;
    std::uint32_t dosDateTime = 0x5A8C6000; // 2025-04-12 12:00:00
};

// Writes the entries in order (deflated); the test fails when the file cannot be written.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& data);

} // namespace kavo::updater::testing
