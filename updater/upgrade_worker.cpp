/*
 * Runs the download, check and unpack sequence of one upgrade. FetchPackage downloads through the
 * injected downloader, reports progress through the display callback and remembers the package
 * path. Install later unpacks that remembered path with the stored limits and maps the unpack
 * result to an outcome. Because the path is kept, Install can run again after a fetch without
 * downloading anew.
 */
#include "upgrade_worker.h"

#include "cancel_signal.h"
#include "package_check.h"
#include "size_format.h"
#include "updater_texts.h"

#include <cstdio>
#include <vector>

namespace kavo::updater {
namespace {

std::string FolderWithSeparator(const std::string& folder)
{
    // An empty folder stays empty, so the package path becomes the bare downloaded name.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
    return folder + '\\';
}

int EntryPercent(std::uint64_t done, std::uint64_t total)
{
    return total == 0 ? 0 : static_cast<int>(done * 100 / total);
}

UpgradeOutcome OutcomeOfUnpack(const UnpackResult& result)
{
    switch (result.outcome) {
    case UnpackOutcome::CannotOpenArchive:
        return UpgradeOutcome::CannotOpenPackage;
    case UnpackOutcome::CannotReadDirectory:
        return UpgradeOutcome::CannotReadPackage;
    case UnpackOutcome::DestinationUnusable:
        return UpgradeOutcome::FolderUnusable;
    case UnpackOutcome::AllExtracted:
        return UpgradeOutcome::Upgraded;
    case UnpackOutcome::Stopped:
        break;
    }
    // Only a file or folder that cannot be written can be helped by stopping the client that holds it.
    switch (result.reason) {
    // Refused names, oversized or damaged data and bad entry info all become PackageRejected,
    // which, unlike these two, does not lead the window to ask about the client.
    case StopReason::CannotWrite:
    case StopReason::BadDirectory:
        return UpgradeOutcome::ClientHoldsFiles;
    default:
        return UpgradeOutcome::PackageRejected;
    }
}

} // namespace

std::string DownloadStatusLine(std::uint64_t soFar, std::uint64_t total)
{
    const std::string done = FormatSize(soFar), all = FormatSize(total);
    // The format's own length already covers its two %s markers and the terminator, so adding both
    // sizes leaves enough room.
    std::vector<char> line(sizeof texts::kDownloading + done.size() + all.size());
    std::snprintf(line.data(), line.size(), texts::kDownloading, done.c_str(), all.c_str());
    return line.data();
}

std::optional<std::string> FailureMessage(UpgradeOutcome outcome)
{
    switch (outcome) {
    case UpgradeOutcome::DownloadFailed:
        return std::string(texts::kDownloadFailed);
    case UpgradeOutcome::CannotOpenPackage:
        return std::string(texts::kCannotOpenPackage);
    case UpgradeOutcome::CannotReadPackage:
        return std::string(texts::kCannotReadPackage);
    case UpgradeOutcome::FolderUnusable:
        return std::string(texts::kFolderUnusable);
    default:
        return std::nullopt;
    }
}

UpgradeWorker::UpgradeWorker(Downloader download, DisplayUpdate display, UnpackLimits limits)
    : download_(std::move(download)), display_(std::move(display)), limits_(limits)
{}

UpgradeOutcome UpgradeWorker::DownloadAndInstall(const UpgradeJob& job, CancelSignal* cancel)
{
    if (const std::optional<UpgradeOutcome> failed = FetchPackage(job, cancel)) return *failed;
    return Install(job.installFolder);
}

std::optional<UpgradeOutcome> UpgradeWorker::FetchPackage(const UpgradeJob& job, CancelSignal* cancel)
{
    DownloadRequest request;
    request.url = job.description.packageUrl;
    request.destinationFolder = job.temporaryFolder;
    request.cancel = cancel;
    // The callback receives total before so far and passes them on in the order DownloadPercent
    // and DownloadStatusLine expect.
    request.progress = [this](std::uint64_t total, std::uint64_t soFar) {
        display_({DownloadPercent(soFar, total), DownloadStatusLine(soFar, total)});
    };
    std::string name;
    const bool downloaded = download_(request, name);
    // A cancel wins over any other result, even a completed download.
    if (cancel != nullptr && cancel->IsCancelled()) return UpgradeOutcome::Cancelled;
    // packagePath_ is replaced on every fetch, so a failed fetch leaves no earlier package for
    // Install to reuse.
    packagePath_ = name.empty() ? std::string() : FolderWithSeparator(job.temporaryFolder) + name;
    if (!downloaded || !PackageMatchesDescription(job.description, packagePath_)) return UpgradeOutcome::DownloadFailed;
    return std::nullopt;
}

UpgradeOutcome UpgradeWorker::Install(const std::string& installFolder)
{
    display_({0, std::string(texts::kInstalling)});
    const UnpackResult result = UnpackPackage(
        packagePath_, installFolder,
        [this](std::uint64_t done, std::uint64_t total) {
            // Unpack progress moves only the bar; the installing status line set above stays.
            display_({EntryPercent(done, total), std::nullopt});
        },
        limits_);
    return OutcomeOfUnpack(result);
}

} // namespace kavo::updater
