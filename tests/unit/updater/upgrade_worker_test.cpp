// The upgrade worker with a stand-in downloader that copies a local package and reports progress the
// way the network engine does; the unpacking is the real one, into a scratch install folder.
#include "upgrade_worker.h"

#include "cancel_signal.h"
#include "file_sha256.h"
#include "test_zip.h"
#include "updater_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace kavo::updater {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;
using testing::WriteZip;

// Each test gets its own tree under the gtest temp folder: temp receives downloads, install is
// unpacked into, and server holds the files FakeDownload serves.
class UpgradeWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the tree after the test keeps tests apart, and removing it first clears whatever
        // an earlier aborted run left behind.
        root_ = ::testing::TempDir() + "upgrade_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ + "/temp");
        std::filesystem::create_directories(root_ + "/install");
        std::filesystem::create_directories(root_ + "/server");
        job_.temporaryFolder = root_ + "/temp/";
        job_.installFolder = root_ + "/install";
        job_.description.version = "4.7";
        // The URL's last segment, kavo-4.7.zip, is the file OfferPackage writes into server/, so
        // this URL serves whatever package the test offered.
        job_.description.packageUrl = "http://127.0.0.1/packages/kavo-4.7.zip";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Serves root/server/<last URL segment>, in blocks of `block` bytes; sendLength false plays a server
    // without Content-Length.
    bool FakeDownload(const DownloadRequest& request, std::string& name)
    {
        // Counts every call, failing ones included, so a test can prove that a later step fetched
        // nothing.
        ++downloads_;
        if (request.url.empty()) return false;
        // rfind gives the last slash; for a URL without one, npos plus one wraps to 0 and the
        // whole URL becomes the name.
        name = request.url.substr(request.url.rfind('/') + 1);
        const std::string source = root_ + "/server/" + name;
        if (!std::filesystem::exists(source)) return false;
        const std::string body = ReadWholeFile(source);
        // A total of 0 stands for a server that sent no Content-Length.
        const std::uint64_t total = sendLength_ ? body.size() : 0;
        // Each round first honours a raised cancel, then advances by block_ clamped to the body
        // size and reports (total, sent). For example, 25000 bytes in 10240-byte blocks report
        // 10240, 20480, then 25000; an empty body reports nothing.
        for (std::size_t sent = 0; sent < body.size();) {
            if (request.cancel && request.cancel->IsCancelled()) return false;
            sent = std::min(body.size(), sent + block_);
            request.progress(total, sent);
            // Needs request.cancel to be set. The signal is raised after the first report, so the
            // next round returns false; a body that fits one block still completes.
            if (cancelAfterFirstBlock_) request.cancel->Cancel();
        }
        // The file appears only after every block was sent, so a cancelled or failed fetch leaves
        // nothing in the destination folder. The name is appended with no separator, so the
        // destination folder must end in one.
        WriteWholeFile(request.destinationFolder + name, body);
        return true;
    }

    UpgradeWorker MakeWorker()
    {
        // Every worker made here fetches through FakeDownload and records each display it shows
        // into shown_, in order.
        return UpgradeWorker([this](const DownloadRequest& r, std::string& n) { return FakeDownload(r, n); },
                             [this](const ProgressDisplay& d) { shown_.push_back(d); });
    }
    void OfferPackage(const std::vector<testing::ZipEntry>& entries)
    {
        // Replaces the served package, so one test can offer several packages in turn.
        WriteZip(root_ + "/server/kavo-4.7.zip", entries);
    }

    std::string root_;
    UpgradeJob job_;
    std::vector<ProgressDisplay> shown_;
    // Bytes reported per progress call; tests shrink it to get several reports.
    std::size_t block_ = 10240;
    bool sendLength_ = true;
    bool cancelAfterFirstBlock_ = false;
    int downloads_ = 0;
};

// Six displays are expected: two download steps (50 then 100), then the installing line at 0, then
// one bar step per zip entry. The directory entry counts too, so three entries give 33, 66 and 100
// by truncation.
TEST_F(UpgradeWorkerTest, DownloadsThenInstallsWithTheProgressUsersSee)
{
    OfferPackage({{"kavo.exe", std::string(30000, 'k')}, {"data/", ""}, {"data/routes.txt", "r"}});
    const std::uint64_t size = std::filesystem::file_size(root_ + "/server/kavo-4.7.zip");
    // block_ divided by size is just above one half, which truncates to 50 percent.
    block_ = size / 2 + 1; // two blocks: about half, then all

    EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, nullptr), UpgradeOutcome::Upgraded);

    ASSERT_EQ(shown_.size(), 6u);
    EXPECT_EQ(shown_[0].percent, 50);
    EXPECT_EQ(shown_[0].status, DownloadStatusLine(block_, size));
    EXPECT_EQ(shown_[1].percent, 100);
    EXPECT_EQ(shown_[2].percent, 0);
    EXPECT_EQ(shown_[2].status, std::string(texts::kInstalling));
    EXPECT_EQ(shown_[3].percent, 33);
    EXPECT_EQ(shown_[4].percent, 66);
    EXPECT_EQ(shown_[5].percent, 100);
    for (std::size_t i = 3; i < shown_.size(); ++i) EXPECT_FALSE(shown_[i].status) << "entries only move the bar";
    EXPECT_EQ(ReadWholeFile(job_.installFolder + "/data/routes.txt"), "r");
}

TEST_F(UpgradeWorkerTest, StatusLineFormatsBothSizes)
{
    EXPECT_EQ(DownloadStatusLine(1024, 1536), "正在下载升级包，已下载：1024B/1.50KB");
    EXPECT_EQ(DownloadStatusLine(3ull << 30, 5ull << 30), "正在下载升级包，已下载：3.00GB/5.00GB");
}

// With no total, every download status line must show 0 percent while the install still succeeds.
TEST_F(UpgradeWorkerTest, WithoutContentLengthTheBarStaysAtZero)
{
    OfferPackage({{"a.txt", std::string(50000, 'a')}});
    sendLength_ = false;
    block_ = 1000;
    EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, nullptr), UpgradeOutcome::Upgraded);
    for (const ProgressDisplay& shown : shown_) {
        // Only download lines carry this marker, so install displays are skipped.
        if (shown.status && shown.status->find("已下载") != std::string::npos) {
            EXPECT_EQ(shown.percent, 0);
        }
    }
}

// The same package is served throughout, so only the expected digest varies. A wrong, non-hex or
// empty digest must fail the download and install nothing, and the file's real digest must
// install.
TEST_F(UpgradeWorkerTest, APackageThatMissesTheDigestInstallsNothing)
{
    OfferPackage({{"kavo.exe", "swapped"}});
    struct Case
    {
        const char* what;
        std::optional<std::string> digest;
    } cases[] = {{"another package's digest", std::string(64, 'a')},
                 {"a garbled digest", std::string("not hex")},
                 {"an empty digest", std::string()}};
    for (const Case& c : cases) {
        // Other tests leave the digest unset and still upgrade; here it is present, so even an
        // empty string must match.
        job_.description.packageSha256 = c.digest;
        EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, nullptr), UpgradeOutcome::DownloadFailed) << c.what;
        EXPECT_FALSE(std::filesystem::exists(job_.installFolder + "/kavo.exe")) << c.what;
    }
    job_.description.packageSha256 = Sha256OfFile(root_ + "/server/kavo-4.7.zip");
    EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, nullptr), UpgradeOutcome::Upgraded);
    EXPECT_EQ(ReadWholeFile(job_.installFolder + "/kavo.exe"), "swapped");
}

// Entries that leave the install folder through ".." or an absolute path are rejected. A body that
// is no zip cannot be opened. A missing server file or an empty URL makes FakeDownload return
// false, which is a failed download.
TEST_F(UpgradeWorkerTest, OutcomesOfBadPackagesAndFolders)
{
    struct Case
    {
        const char* what;
        std::vector<testing::ZipEntry> entries;
        std::string rawPackage; // used instead of entries when not empty
        UpgradeOutcome expected;
    } cases[] = {
        {"zip-slip entry", {{"ok.txt", "1"}, {"../escape.txt", "evil"}}, "", UpgradeOutcome::PackageRejected},
        {"absolute entry", {{"C:/Windows/evil.dll", "evil"}}, "", UpgradeOutcome::PackageRejected},
        {"not a zip", {}, "<html>mirror error page</html>", UpgradeOutcome::CannotOpenPackage},
    };
    for (const Case& c : cases) {
        if (c.rawPackage.empty())
            OfferPackage(c.entries);
        else
            WriteWholeFile(root_ + "/server/kavo-4.7.zip", c.rawPackage);
        EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, nullptr), c.expected) << c.what;
        // "../escape.txt" taken relative to root/install would land exactly here.
        EXPECT_FALSE(std::filesystem::exists(root_ + "/escape.txt")) << c.what;
    }
    job_.description.packageUrl = "http://127.0.0.1/packages/missing.zip";
    EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, nullptr), UpgradeOutcome::DownloadFailed);
    job_.description.packageUrl.clear();
    EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, nullptr), UpgradeOutcome::DownloadFailed);
}

// A directory named kavo.exe keeps the file from being written, which yields ClientHoldsFiles.
TEST_F(UpgradeWorkerTest, AHeldFileAsksAndTheSecondInstallNeedsNoDownload)
{
    OfferPackage({{"first.txt", "1"}, {"kavo.exe", "new"}});
    std::filesystem::create_directories(job_.installFolder + "/kavo.exe"); // stands in for a held file
    // The same worker is kept, because Install reuses the package that its earlier
    // DownloadAndInstall fetched.
    UpgradeWorker worker = MakeWorker();
    EXPECT_EQ(worker.DownloadAndInstall(job_, nullptr), UpgradeOutcome::ClientHoldsFiles);

    std::filesystem::remove(job_.installFolder + "/kavo.exe"); // the client was stopped
    EXPECT_EQ(worker.Install(job_.installFolder), UpgradeOutcome::Upgraded);
    // One fetch in total proves that Install took the package already downloaded.
    EXPECT_EQ(downloads_, 1);
    EXPECT_EQ(ReadWholeFile(job_.installFolder + "/kavo.exe"), "new");
}

// The fake downloader raises the signal right after its first progress report. The worker must
// report Cancelled, not a failure, and leave the install folder without the file.
TEST_F(UpgradeWorkerTest, ACancelledDownloadEndsWithoutInstalling)
{
    OfferPackage({{"kavo.exe", std::string(100000, 'x')}});
    block_ = 1000;
    cancelAfterFirstBlock_ = true;
    CancelSignal cancel;
    EXPECT_EQ(MakeWorker().DownloadAndInstall(job_, &cancel), UpgradeOutcome::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(job_.installFolder + "/kavo.exe"));

    CancelSignal early;
    bool aborted = false;
    // Cancelling first and registering the abort afterwards checks the order in which the download
    // may register late.
    early.Cancel();
    early.SetAbort([&] { aborted = true; });
    EXPECT_TRUE(aborted) << "a cancel before the download registered its abort still breaks it";
}

// Download, open, read and folder failures map to their message texts. Upgraded, ClientHoldsFiles,
// PackageRejected and Cancelled return an empty optional.
TEST_F(UpgradeWorkerTest, OnlyEndingOutcomesHaveAMessage)
{
    EXPECT_EQ(FailureMessage(UpgradeOutcome::DownloadFailed), std::string(texts::kDownloadFailed));
    EXPECT_EQ(FailureMessage(UpgradeOutcome::CannotOpenPackage), std::string(texts::kCannotOpenPackage));
    EXPECT_EQ(FailureMessage(UpgradeOutcome::CannotReadPackage), std::string(texts::kCannotReadPackage));
    EXPECT_EQ(FailureMessage(UpgradeOutcome::FolderUnusable), std::string(texts::kFolderUnusable));
    for (UpgradeOutcome kept : {UpgradeOutcome::Upgraded, UpgradeOutcome::ClientHoldsFiles,
                                UpgradeOutcome::PackageRejected, UpgradeOutcome::Cancelled})
        EXPECT_FALSE(FailureMessage(kept));
}

} // namespace
} // namespace kavo::updater
