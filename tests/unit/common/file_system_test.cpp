// The file-system calls on the real file system; in the Windows build they run under Wine against the
// W functions.
#include "file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The platform's own separator, '/' on POSIX and '\\' on Windows, so the paths built here are
// native.
const wchar_t kSeparator = std::filesystem::path::preferred_separator;

class FileSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test uses the same folder name. Removing it first clears anything a crashed
        // earlier run left behind, so each test starts from an empty folder.
        base_ = (std::filesystem::temp_directory_path() / "kavo-common-file-system").wstring();
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_);
    }
    void TearDown() override { std::filesystem::remove_all(base_); }

    std::wstring Under(const std::wstring& relative) const { return base_ + kSeparator + relative; }

    // Reads the whole file as bytes. A file that cannot be opened gives an empty string.
    static std::string Contents(const std::wstring& path)
    {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::wstring& path, const std::string& bytes)
    {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }

    std::wstring base_;
};

TEST_F(FileSystem, FolderChainCreatesMissingParentsLevelByLevel)
{
    // None of the three levels exists yet, so each must be created in turn.
    const std::wstring deep = Under(std::wstring(L"a") + kSeparator + L"b" + kSeparator + L"c");
    EXPECT_TRUE(CreateFolderChain(deep + kSeparator)) << "a trailing separator is accepted";
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_FALSE(FileExists(deep));
    EXPECT_TRUE(CreateFolderChain(deep)) << "an existing folder counts as created";

    const std::wstring file = Under(L"plain-file");
    Write(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(CreateFolderChain(file + kSeparator + L"below")) << "a file is in the way";
    EXPECT_FALSE(CreateFolderChain(file));
}

TEST(FolderChainArguments, TooShortOrParentlessPathsFail)
{
    // An empty path, a single character, and a name with no separator cannot yield a parent to
    // create first, so each must fail.
    for (const wchar_t* path : {L"", L"x", L"relative-name"}) EXPECT_FALSE(CreateFolderChain(path)) << path;
}

TEST_F(FileSystem, WritesReadsAppendsRenamesAndRemoves)
{
    // A non-ASCII name checks that wide paths reach the file system intact.
    const std::wstring path = Under(L"数据.bin");
    std::FILE* out = OpenFileForWriting(path);
    ASSERT_NE(out, nullptr);
    // Seven bytes with a zero byte inside. Appending the 6 bytes of "\r\nmore" makes 13, which
    // shows the append neither truncates nor converts line ends.
    EXPECT_EQ(std::fwrite("abc\0def", 1, 7, out), 7u);
    std::fclose(out);
    EXPECT_TRUE(AppendToFile(path, "\r\nmore"));

    std::FILE* in = OpenFileForReading(path);
    ASSERT_NE(in, nullptr);
    std::uint64_t length = 0;
    ASSERT_TRUE(FileLength(in, length));
    EXPECT_EQ(length, 13u);
    // Offset 4 is just past "abc" and the zero byte, so the next three bytes read are "def".
    ASSERT_TRUE(SeekFile(in, 4));
    char tail[3] = {};
    EXPECT_EQ(std::fread(tail, 1, 3, in), 3u);
    EXPECT_EQ(std::string(tail, 3), "def");
    std::fclose(in);

    const std::wstring renamed = Under(L"renamed.bin");
    Write(renamed, "old contents");
    EXPECT_TRUE(RenameFile(path, renamed)) << "a file of the new name is replaced";
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(Contents(renamed), std::string("abc\0def\r\nmore", 13));

    EXPECT_TRUE(RemoveFile(renamed));
    EXPECT_FALSE(FileExists(renamed));
    EXPECT_FALSE(RemoveFile(renamed)) << "nothing left to remove";
}

TEST_F(FileSystem, MissingFilesAndFoldersFailWithoutCreatingAnything)
{
    const std::wstring missingFolder = Under(L"missing");
    const std::wstring inside = missingFolder + kSeparator + L"file";
    EXPECT_EQ(OpenFileForReading(inside), nullptr);
    EXPECT_EQ(OpenFileForWriting(inside), nullptr);
    EXPECT_FALSE(AppendToFile(inside, "x"));
    EXPECT_FALSE(RenameFile(inside, Under(L"elsewhere")));
    // Each call targets a path inside a folder that does not exist, and the folder must still be
    // missing afterwards.
    EXPECT_FALSE(SetFileTimes(inside, std::tm{}));
    EXPECT_FALSE(FolderExists(missingFolder));
}

TEST_F(FileSystem, BackslashesSeparateOnBothSystems)
{
    ASSERT_TRUE(CreateFolderChain(Under(L"skin")));
    Write(Under(L"skin") + kSeparator + L"main.xml", "<Window/>");
    // The backslashes are literal, so on POSIX, OpenFileForReading must turn them into separators
    // itself.
    std::FILE* file = OpenFileForReading(base_ + L"\\skin\\main.xml");
    ASSERT_NE(file, nullptr) << "skins name their files the Windows way";
    std::fclose(file);
}

TEST_F(FileSystem, FileTimesFollowTheLocalTimeGiven)
{
    const std::wstring early = Under(L"early"), late = Under(L"late"), fresh = Under(L"fresh");
    for (const std::wstring& path : {early, late, fresh}) Write(path, "x");
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so this is 15 June 1999 at 08:30 local
    // time.
    when.tm_year = 99, when.tm_mon = 5, when.tm_mday = 15, when.tm_hour = 8, when.tm_min = 30;
    ASSERT_TRUE(SetFileTimes(early, when));
    when.tm_hour += 2;
    ASSERT_TRUE(SetFileTimes(late, when));

    namespace fs = std::filesystem;
    // Two hours apart in local time must show as exactly two hours between the stored write times.
    EXPECT_EQ(fs::last_write_time(fs::path(late)) - fs::last_write_time(fs::path(early)), std::chrono::hours(2));
    EXPECT_LT(fs::last_write_time(fs::path(late)), fs::last_write_time(fs::path(fresh))) << "set to 1999";
}

TEST(ExecutablePath, NamesThisTestProgram)
{
    const std::filesystem::path self(ExecutablePath());
    // The stem must equal the test target's name.
    EXPECT_EQ(self.stem(), "common_file_system_test");
    EXPECT_TRUE(FileExists(self.wstring()));
}

} // namespace
