/*
 * Checks unpacking an update zip into an install folder. Each entry is written over what is there
 * with its stored time, and progress is reported per entry. The run stops at the first refused
 * name, output past the size limit, unwritable file or damaged data, and keeps what was written
 * before. Archives that cannot be opened and a missing destination are reported as their own
 * outcomes.
 */
#include "package_unpacker.h"

#include "test_zip.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace kavo::updater {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;
using testing::WriteZip;
using testing::ZipEntry;

// True when anything exists at the path, file or directory.
bool Exists(const std::string& path)
{
    struct stat info
    {};
    return ::stat(path.c_str(), &info) == 0;
}

// Each test gets <temp>/<test name>/install as the install folder, so "../x" lands in a folder the
// test owns and can look at.
class UnpackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test name keeps each test's folder apart. remove_all clears any leftover from a
        // previous run.
        root_ = ::testing::TempDir() + "unpack_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ + "/install");
        install_ = root_ + "/install";
        package_ = root_ + "/package.zip";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Clears the recorded progress first, so each Unpack call in a test is checked on its own. The
    // callback appends one (done, total) pair per call.
    UnpackResult Unpack(const UnpackLimits& limits = {})
    {
        progress_.clear();
        return UnpackPackage(
            package_, install_,
            [this](std::uint64_t done, std::uint64_t total) { progress_.emplace_back(done, total); }, limits);
    }

    std::string root_, install_, package_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_;
};

TEST_F(UnpackTest, WritesEveryEntryOverTheFolderWithItsTime)
{
    WriteWholeFile(install_ + "/kavo.exe", "old release");
    const std::uint32_t winterNoon = 0x5A2F6000; // 2025-01-15 12:00:00, clear of daylight saving
    WriteZip(package_,
             {{"skin/", ""}, {"sub\\dir\\file.txt", "deep", winterNoon}, {"kavo.exe", "new release", winterNoon}});

    const UnpackResult result = Unpack();

    EXPECT_EQ(result.outcome, UnpackOutcome::AllExtracted);
    EXPECT_EQ(result.extracted, 3u);
    // The directory entry counts like a file, so three entries give three reports.
    EXPECT_EQ(progress_, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(std::filesystem::is_directory(install_ + "/skin"));
    EXPECT_EQ(ReadWholeFile(install_ + "/sub/dir/file.txt"), "deep");
    EXPECT_EQ(ReadWholeFile(install_ + "/kavo.exe"), "new release");

    std::tm local{};
    // tm_year counts from 1900 and tm_mon from zero. tm_isdst of -1 lets mktime choose daylight
    // saving for local time.
    local.tm_year = 125, local.tm_mon = 0, local.tm_mday = 15, local.tm_hour = 12, local.tm_isdst = -1;
    struct stat info
    {};
    ASSERT_EQ(::stat((install_ + "/kavo.exe").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, std::mktime(&local));
}

TEST_F(UnpackTest, AnEmptyPackageIsCompleteWithoutProgress)
{
    WriteZip(package_, {});
    const UnpackResult result = Unpack();
    EXPECT_EQ(result.outcome, UnpackOutcome::AllExtracted);
    EXPECT_EQ(result.total, 0u);
    // An empty archive still counts as fully extracted, with a total of 0 and no callback.
    EXPECT_TRUE(progress_.empty());
}

TEST_F(UnpackTest, AnEntryLeavingTheFolderStopsBeforeWritingAnything)
{
    // Each name sits between two good entries. first.txt gets written, and the refused name stops
    // the run before after.txt.
    const char* kHostile[] = {"../escape.txt", "..\\escape.txt", "sub/../../escape.txt", "/escape.txt",
                              "C:/escape.txt", "C:escape.txt",   "... /escape.txt"};
    for (const char* name : kHostile) {
        WriteZip(package_, {{"first.txt", "1"}, {name, "evil"}, {"after.txt", "3"}});
        const UnpackResult result = Unpack();
        EXPECT_EQ(result.outcome, UnpackOutcome::Stopped) << name;
        EXPECT_EQ(result.reason, StopReason::RefusedName) << name;
        EXPECT_EQ(result.extracted, 1u) << name;
        EXPECT_TRUE(Exists(install_ + "/first.txt")) << name;
        EXPECT_FALSE(Exists(install_ + "/after.txt")) << name;
        // root_/escape.txt is where a ../ name would land, one level above the install folder.
        EXPECT_FALSE(Exists(root_ + "/escape.txt")) << name;
    }
}

TEST_F(UnpackTest, OutputPastTheLimitStops)
{
    // The limit is 1 << 20 = 1048576 bytes of output.
    const UnpackLimits oneMegabyte{1 << 20};
    // Declared too large: refused before the file is created.
    WriteZip(package_, {{"bomb.bin", std::string(2 << 20, '\0')}});
    // 2 << 20 bytes is twice the limit, so the entry is refused on its declared size alone.
    UnpackResult result = Unpack(oneMegabyte);
    EXPECT_EQ(result.reason, StopReason::TooLarge);
    EXPECT_FALSE(Exists(install_ + "/bomb.bin"));

    // Each entry fits alone; together they pass the limit.
    WriteZip(package_, {{"a.bin", std::string(600 << 10, '\0')}, {"b.bin", std::string(600 << 10, '\0')}});
    // Each entry is 600 << 10 = 614400 bytes. The second brings the total to 1228800, past
    // 1048576, so only a.bin counts as extracted.
    result = Unpack(oneMegabyte);
    EXPECT_EQ(result.outcome, UnpackOutcome::Stopped);
    EXPECT_EQ(result.reason, StopReason::TooLarge);
    EXPECT_EQ(result.extracted, 1u);
}

TEST_F(UnpackTest, AFileThatCannotBeWrittenStopsAtThatEntry)
{
    // A directory where the file should go makes writing that entry fail.
    std::filesystem::create_directories(install_ + "/kavo.exe"); // stands in for a file the client holds
    WriteZip(package_, {{"first.txt", "1"}, {"kavo.exe", "new"}, {"after.txt", "3"}});
    const UnpackResult result = Unpack();
    EXPECT_EQ(result.outcome, UnpackOutcome::Stopped);
    EXPECT_EQ(result.reason, StopReason::CannotWrite);
    EXPECT_EQ(result.extracted, 1u);
    // Only first.txt reported progress; the failing entry reported none.
    EXPECT_EQ(progress_.size(), 1u);
    EXPECT_EQ(ReadWholeFile(install_ + "/first.txt"), "1");
}

TEST_F(UnpackTest, BrokenPackagesAreReported)
{
    std::string noise;
    // Varied bytes, so the deflated data is long enough to damage at a fixed offset.
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919) % 251);
    WriteZip(package_, {{"noise.bin", noise}, {"after.txt", "x"}});
    const std::string whole = ReadWholeFile(package_);

    // Keeping only the first half drops the end of the file, where the central directory is, so
    // the archive cannot open.
    WriteWholeFile(package_, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(Unpack().outcome, UnpackOutcome::CannotOpenArchive) << "truncated";

    std::string flipped = whole;
    // 30 bytes of local header plus the 9 bytes of "noise.bin" put the flip 100 bytes into the
    // data. The archive still opens, and nothing is extracted.
    flipped[30 + 9 + 100] ^= 0x55; // inside the deflated data of noise.bin
    WriteWholeFile(package_, flipped);
    const UnpackResult damaged = Unpack();
    EXPECT_EQ(damaged.outcome, UnpackOutcome::Stopped) << "damaged";
    EXPECT_EQ(damaged.reason, StopReason::DamagedData);
    EXPECT_EQ(damaged.extracted, 0u);

    WriteWholeFile(package_, "not a zip at all");
    EXPECT_EQ(Unpack().outcome, UnpackOutcome::CannotOpenArchive) << "garbage";
    // A null progress callback is accepted.
    EXPECT_EQ(UnpackPackage(root_ + "/missing.zip", install_, nullptr).outcome, UnpackOutcome::CannotOpenArchive);

    // The intact archive is restored first, so only the missing destination can fail.
    WriteWholeFile(package_, whole);
    EXPECT_EQ(UnpackPackage(package_, root_ + "/no-such-folder", nullptr).outcome, UnpackOutcome::DestinationUnusable);
}

} // namespace
} // namespace kavo::updater
