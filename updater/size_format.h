// Sizes in the download progress line. Each unit starts strictly above its threshold, so exactly
// 1024 bytes still reads "1024B".
#pragma once
#include <cstdint>
#include <string>

namespace kavo::updater {

std::string FormatSize(std::uint64_t bytes);

// Whole percent of a download; a total of 0 (no Content-Length) reads as 0 rather than dividing by it.
int DownloadPercent(std::uint64_t bytesSoFar, std::uint64_t totalBytes);

} // namespace kavo::updater
