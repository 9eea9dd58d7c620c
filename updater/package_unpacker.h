// Unpacks an update package over the install folder, entry by entry, always overwriting. A package
// comes from the network, so every entry name is checked before anything is written and the bytes
// written are capped: a refused or oversized entry stops the unpacking like a file that cannot be
// written, and the window offers the same way out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace kavo::updater {

enum class UnpackOutcome {
    CannotOpenArchive,
    CannotReadDirectory,
    DestinationUnusable,
    AllExtracted,
    Stopped,
};

// Why an unpacking stopped; for logs and tests, the user sees one message for all of them.
enum class StopReason { None, BadEntryInfo, RefusedName, TooLarge, CannotWrite, DamagedData, BadDirectory };

struct UnpackResult
{
    UnpackOutcome outcome = UnpackOutcome::CannotOpenArchive;
    std::uint64_t extracted = 0; // entries done
    std::uint64_t total = 0;     // entries in the archive
    StopReason reason = StopReason::None;
};

struct UnpackLimits
{
    // Far above any client release, far below what fills a disk from a small bomb.
    std::uint64_t maxTotalBytes = 4ull << 30;
};

using UnpackProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Writes the entries below destination (which must exist); progress is reported after each entry.
UnpackResult UnpackPackage(const std::string& packagePath, const std::string& destination,
                           const UnpackProgress& progress, const UnpackLimits& limits = {});

} // namespace kavo::updater
