// Fetches one http URL into a folder under the name the server's final address gives it, through a
// ".zel" temporary file that replaces the final file only once the whole body has arrived. Blocking;
// runs on the calling thread, and so does the progress callback.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace kavo::updater {

class CancelSignal;

// total is the server's Content-Length, or 0 when it sent none.
using DownloadProgress = std::function<void(std::uint64_t total, std::uint64_t soFar)>;

struct DownloadRequest
{
    std::string url;                // http only; https and every other scheme fail without traffic
    std::string destinationFolder;  // existing folder, with or without a trailing separator
    DownloadProgress progress;      // may be empty
    CancelSignal* cancel = nullptr; // may be null; a cancelled download fails at once, even mid-body
    std::uint64_t sizeCap = 0;      // 0: none; a longer body, announced or not, fails once it passes the cap
};

// True when the whole body was received, written and moved to its final name; chosenName is set to
// the local file name (without folder) once it is known.
bool DownloadFile(const DownloadRequest& request, std::string& chosenName);

} // namespace kavo::updater
