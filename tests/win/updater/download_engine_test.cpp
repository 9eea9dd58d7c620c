// The download engine against the running reference service (started by with_service.sh): real
// WinINet requests, the service's request log as the witness of what went over the wire.
#include "download_engine.h"

#include "cancel_signal.h"
#include "stalling_server.h"
#include "update_description.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace kavo::updater {
namespace {

// Gives an empty string for an unset variable, which SetUp uses to tell that the tests were not
// started by with_service.sh.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts lines that contain part anywhere, so a line with two matches still counts once.
std::size_t CountLines(const std::string& log, const std::string& part)
{
    std::size_t count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
    return count;
}

class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base_ = Environment("KAVO_SERVICE_BASE");
        ASSERT_FALSE(base_.empty()) << "run through with_service.sh";
        // The service folder is reached by putting Z: in front of the path taken from the
        // environment.
        serviceFolder_ = "Z:" + Environment("KAVO_SERVICE_FOLDER");
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        destination_ = std::string(temp) + "kavo-download-test\\";
        // Removes whatever an earlier run left, so every test starts with an empty destination
        // folder.
        std::filesystem::remove_all(destination_);
        std::filesystem::create_directories(destination_);
        package_.resize(300000);
        // Fills 300000 bytes with i*7919 % 251 rather than one repeated byte; for example byte 1
        // is 138 and byte 2 is 25.
        for (std::size_t i = 0; i < package_.size(); ++i) package_[i] = static_cast<char>(i * 7919 % 251);
        // The package is written where the service answers /packages/kavo-4.7.zip, and tests that
        // delete or replace it start again from this copy.
        std::ofstream(serviceFolder_ + "/packages/kavo-4.7.zip", std::ios::binary) << package_;
    }
    void TearDown() override
    {
        // Clears the fault rules, so a fault set by one test cannot reach the next.
        SetFaults("");
        std::filesystem::remove_all(destination_);
    }
    void SetFaults(const std::string& rules) { std::ofstream(serviceFolder_ + "/faults.txt") << rules; }

    // Clears calls_ first, so after each download calls_ holds only that download's (total, so
    // far) progress calls.
    bool Download(const std::string& url, std::string& name)
    {
        calls_.clear();
        DownloadRequest request{
            url, destination_, [this](std::uint64_t total, std::uint64_t soFar) { calls_.emplace_back(total, soFar); }};
        return DownloadFile(request, name);
    }
    std::string Log() const { return ReadWholeFile(serviceFolder_ + "/requests.log"); }

    std::string base_, serviceFolder_, destination_, package_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls_; // (total, so far)
};

TEST_F(DownloadTest, FollowsRedirectsAndNamesAfterTheLastAddress)
{
    // tg.php answers with a redirect to a path on the site; from there three more hops follow.
    const std::string url = base_ + "/tg.php?t=ty&id=1&u=%2Fpackages%2Fkavo-4.7.zip%3Fredirects%3D3";
    std::string name;
    ASSERT_TRUE(Download(url, name));
    EXPECT_EQ(name, "kavo-4.7.zip");
    EXPECT_TRUE(ReadWholeFile(destination_ + name) == package_);
    // After success no file with the extra .zel suffix may remain beside the result.
    EXPECT_FALSE(std::filesystem::exists(destination_ + name + ".zel"));
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.back().first, package_.size());
    EXPECT_EQ(calls_.back().second, package_.size());
    // Each progress call must report strictly more bytes than the one before.
    for (std::size_t i = 1; i < calls_.size(); ++i) EXPECT_GT(calls_[i].second, calls_[i - 1].second);
}

TEST_F(DownloadTest, WithoutContentLengthTheTotalIsZero)
{
    std::string name;
    ASSERT_TRUE(Download(base_ + "/packages/kavo-4.7.zip?nolength=1", name));
    EXPECT_TRUE(ReadWholeFile(destination_ + name) == package_);
    ASSERT_FALSE(calls_.empty());
    // Without a Content-Length every call reports a total of 0, while the so-far count still
    // reaches the full 300000.
    for (const auto& call : calls_) EXPECT_EQ(call.first, 0u);
    EXPECT_EQ(calls_.back().second, package_.size());
}

TEST_F(DownloadTest, HeadFailingTenTimesSendsNoGet)
{
    const std::string before = Log();
    // The request log builds up across tests, so counts are taken before the download and compared
    // as differences.
    const std::size_t headsBefore = CountLines(before, " HEAD package ");
    const std::size_t getsBefore = CountLines(before, " GET package ");
    std::string name;
    EXPECT_FALSE(Download(base_ + "/packages/missing.zip", name));
    const std::string log = Log();
    // One HEAD of the redirect probe, then ten of the send-and-check rule.
    EXPECT_EQ(CountLines(log, " HEAD package ") - headsBefore, 11u) << log;
    EXPECT_EQ(CountLines(log, " GET package "), getsBefore) << log;
}

TEST_F(DownloadTest, HttpsAndUnnameableUrlsFailWithoutTraffic)
{
    const std::string before = Log();
    const std::string host = base_.substr(7);
    for (const std::string& url : {"https://" + host + "/packages/kavo-4.7.zip", "ftp://" + host + "/kavo-4.7.zip",
                                   std::string("not a url"), std::string()}) {
        std::string name;
        EXPECT_FALSE(Download(url, name)) << url;
    }
    // An unchanged log shows that none of the four URLs produced a request to the service.
    EXPECT_EQ(Log(), before);
}

TEST_F(DownloadTest, TheFinalFileChangesOnlyOnSuccess)
{
    std::ofstream(destination_ + "kavo-4.7.zip", std::ios::binary) << "old";
    // With the package gone the download fails, and the earlier "old" file must keep its content;
    // once the package is restored the same call succeeds and replaces the file.
    std::filesystem::remove(serviceFolder_ + "/packages/kavo-4.7.zip");
    std::string name;
    EXPECT_FALSE(Download(base_ + "/packages/kavo-4.7.zip", name));
    EXPECT_EQ(ReadWholeFile(destination_ + "kavo-4.7.zip"), "old");

    std::ofstream(serviceFolder_ + "/packages/kavo-4.7.zip", std::ios::binary) << package_;
    ASSERT_TRUE(Download(base_ + "/packages/kavo-4.7.zip", name));
    EXPECT_TRUE(ReadWholeFile(destination_ + "kavo-4.7.zip") == package_);
}

TEST_F(DownloadTest, AServerThatFailsLeavesTheOldFile)
{
    std::ofstream(destination_ + "kavo-4.7.zip", std::ios::binary) << "old";
    // One rule makes the service close the connection and the other makes it answer with HTTP 500;
    // both must leave "old" in place.
    for (const char* rule : {"* package close\n", "* package http500\n"}) {
        SetFaults(rule);
        std::string name;
        EXPECT_FALSE(Download(base_ + "/packages/kavo-4.7.zip", name)) << rule;
        EXPECT_EQ(ReadWholeFile(destination_ + "kavo-4.7.zip"), "old") << rule;
    }
}

TEST_F(DownloadTest, ACancelStopsTheTransferAndKeepsTheOldFile)
{
    std::ofstream(destination_ + "kavo-4.7.zip", std::ios::binary) << "old";
    CancelSignal cancel;
    int blocks = 0;
    DownloadRequest request{base_ + "/packages/kavo-4.7.zip", destination_,
                            [&](std::uint64_t, std::uint64_t) {
                                // Cancels from inside the second progress call, so a third call
                                // would mean a block was read after the cancel.
                                if (++blocks == 2) cancel.Cancel();
                            },
                            &cancel};
    std::string name;
    EXPECT_FALSE(DownloadFile(request, name));
    EXPECT_EQ(blocks, 2) << "nothing is read after the cancel";
    EXPECT_EQ(ReadWholeFile(destination_ + "kavo-4.7.zip"), "old");

    const std::string before = Log();
    // The same request, with its signal already cancelled, must fail before any request reaches
    // the service.
    EXPECT_FALSE(DownloadFile(request, name)) << "a cancelled signal stays cancelled";
    EXPECT_EQ(Log(), before) << "and sends nothing";
}

TEST_F(DownloadTest, ABodyCutShortFailsAndLeavesTheOldFile)
{
    std::ofstream(destination_ + "kavo-4.7.zip", std::ios::binary) << "old";
    // Announces 1<<20 = 1048576 bytes but sends only 100<<10 = 102400 and then closes, so progress
    // ends at exactly 102400 and the short body fails.
    StallingServer endsEarly(1 << 20, 100 << 10, StallingServer::AfterPart::Close);
    std::string name;
    EXPECT_FALSE(Download(endsEarly.Url("/kavo-4.7.zip"), name));
    EXPECT_EQ(ReadWholeFile(destination_ + "kavo-4.7.zip"), "old");
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.back().second, 100u << 10);
}

TEST_F(DownloadTest, ABodyBeyondTheCapFailsWhetherAnnouncedOrNot)
{
    // A 1 MB file where a description of at most 64 KB is expected; without a Content-Length the cap
    // is met while the body streams in.
    std::ofstream(serviceFolder_ + "/packages/huge.ini", std::ios::binary) << std::string(1 << 20, 'x');
    // A body exactly kUpdateDescriptionCap bytes long must pass; the 1 MB one must fail both with
    // and without a Content-Length.
    std::ofstream(serviceFolder_ + "/packages/fits.ini", std::ios::binary) << std::string(kUpdateDescriptionCap, 'x');
    struct Case
    {
        const char* path;
        bool succeeds;
    };
    for (const Case& c : {Case{"/packages/huge.ini", false}, Case{"/packages/huge.ini?nolength=1", false},
                          Case{"/packages/fits.ini", true}, Case{"/packages/fits.ini?nolength=1", true}}) {
        calls_.clear();
        DownloadRequest request{base_ + c.path, destination_, [this](std::uint64_t total, std::uint64_t soFar) {
                                    calls_.emplace_back(total, soFar);
                                }};
        request.sizeCap = kUpdateDescriptionCap;
        std::string name;
        EXPECT_EQ(DownloadFile(request, name), c.succeeds) << c.path;
        // Even in the failing cases the bytes reported never go past the cap.
        const std::uint64_t received = calls_.empty() ? 0 : calls_.back().second;
        EXPECT_LE(received, kUpdateDescriptionCap) << c.path;
    }
    // A download refused for its size leaves no huge.ini behind.
    EXPECT_FALSE(std::filesystem::exists(destination_ + "huge.ini"));
}

} // namespace
} // namespace kavo::updater
