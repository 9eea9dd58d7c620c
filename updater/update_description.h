// The update description is an INI text the service answers with. It is read the way Windows reads
// profile files (sections and keys without regard to case, blanks around names and values dropped,
// the first matching key wins) so that files written for the Windows reader mean the same here.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kavo::updater {

// A description is a few lines; anything longer is not one, and is not read into memory.
constexpr std::uint64_t kUpdateDescriptionCap = 64 * 1024;

struct UpdateDescription
{
    std::string version = "1.0";              // a missing VERSION reads as the oldest release
    std::string packageUrl;                   // ZIPURL; empty makes the package download fail
    std::optional<std::string> packageSha256; // hex digest the package must match when present
};

UpdateDescription ReadUpdateDescription(const std::string& iniText);

// Versions compare as numbers the way atof reads them: a leading number, garbage reads as 0.
bool IsUpgradeDue(const std::string& currentVersion, const std::string& newestVersion);

// "当前版本%0.2f 已经是最新版，无需更新！" as UTF-8, shown when no upgrade is due.
std::string AlreadyNewestText(const std::string& currentVersion);

} // namespace kavo::updater
