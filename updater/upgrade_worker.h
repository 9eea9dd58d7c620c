// The part of an upgrade that runs off the window's thread: download the package with progress, check it
// against the description's digest, unpack it over the install folder. It tells the window what to show
// through one display callback and ends with an outcome that decides the window's next state. It never
// waits for the window, so the window can always wait for it (and cancel a download) before it goes.
#pragma once
#include "download_engine.h"
#include "package_unpacker.h"
#include "update_description.h"

#include <functional>
#include <optional>
#include <string>

namespace kavo::updater {

class CancelSignal;

// One change of the progress area: the bar and its percentage always, the status line when given.
struct ProgressDisplay
{
    int percent = 0;
    std::optional<std::string> status; // UTF-8
};
using DisplayUpdate = std::function<void(const ProgressDisplay&)>;
using Downloader = std::function<bool(const DownloadRequest&, std::string& chosenName)>;

enum class UpgradeOutcome {
    Upgraded,         // every entry written
    ClientHoldsFiles, // an entry could not be written: ask to stop the client and install again
    PackageRejected,  // hostile, oversized or damaged entries: installing again cannot help
    DownloadFailed,   // also a package that does not match the description's digest
    CannotOpenPackage,
    CannotReadPackage,
    FolderUnusable,
    Cancelled,
};

struct UpgradeJob
{
    UpdateDescription description;
    std::string temporaryFolder; // where the package is downloaded to
    std::string installFolder;   // the updater's own folder
};

class UpgradeWorker
{
public:
    UpgradeWorker(Downloader download, DisplayUpdate display, UnpackLimits limits = {});

    // Downloads the package, checks it and installs it. Nothing is unpacked unless the whole package
    // arrived and matches the description.
    UpgradeOutcome DownloadAndInstall(const UpgradeJob& job, CancelSignal* cancel);
    // The first half of it: nothing when the package is here and may be installed, else why not.
    std::optional<UpgradeOutcome> FetchPackage(const UpgradeJob& job, CancelSignal* cancel);
    // Installs the package downloaded before again, from its first entry.
    UpgradeOutcome Install(const std::string& installFolder);

private:
    Downloader download_;
    DisplayUpdate display_;
    UnpackLimits limits_;
    std::string packagePath_;
};

// "正在下载升级包，已下载：so far/total" with both sizes in the B/KB/MB/GB format.
std::string DownloadStatusLine(std::uint64_t soFar, std::uint64_t total);

// The message of an outcome that ends the updater with an error box; nothing for the others.
std::optional<std::string> FailureMessage(UpgradeOutcome outcome);

} // namespace kavo::updater
