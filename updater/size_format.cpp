/*
 * Turns byte counts into the short size text and the whole percentage of the download progress
 * line, formatting through snprintf into fixed buffers.
 */
#include "size_format.h"

#include <cinttypes>
#include <cstdio>

namespace kavo::updater {
namespace {

std::string Printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string FormatSize(std::uint64_t bytes)
{
    constexpr std::uint64_t kKiB = 1024, kMiB = kKiB * 1024, kGiB = kMiB * 1024;
    // Each unit needs strictly more than its threshold: 1536 bytes reads 1.50KB, while exactly
    // 1048576 bytes reads 1024.00KB.
    if (bytes > kGiB) return Printed("%0.2fGB", static_cast<double>(bytes) / kGiB);
    if (bytes > kMiB) return Printed("%0.2fMB", static_cast<double>(bytes) / kMiB);
    if (bytes > kKiB) return Printed("%0.2fKB", static_cast<double>(bytes) / kKiB);
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 "B", bytes);
    return text;
}

int DownloadPercent(std::uint64_t bytesSoFar, std::uint64_t totalBytes)
{
    if (totalBytes == 0) return 0;
    return static_cast<int>(bytesSoFar * 100 / totalBytes);
}

} // namespace kavo::updater
