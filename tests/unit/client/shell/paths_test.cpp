// Paths from the running program and folder creation, on the real file system.
#include "client/shell/paths.h"
#include "client/shell/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const wchar_t kSeparator = std::filesystem::path::preferred_separator;

TEST(Paths, FollowTheRunningExecutable)
{
    const std::wstring module = GetModuleFolder();
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(module.back(), kSeparator);
    EXPECT_TRUE(FolderExists(module));
    const std::filesystem::path folder(module);
    EXPECT_TRUE(std::filesystem::exists(folder / "client_shell_paths_test") ||
                std::filesystem::exists(folder / "client_shell_paths_test.exe"))
        << "the folder holds this test program";

    EXPECT_EQ(GetDataFolder(), module + L"data");
    EXPECT_EQ(GetConnLogPath(), module + L"data" + kSeparator + L"conn.log");
    EXPECT_EQ(GetSettingsFilePath(), module + L"data" + kSeparator + L"config.ini");
}

class FolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base_ = (std::filesystem::temp_directory_path() / "kavo-shell-folder-tree").wstring();
        std::filesystem::remove_all(base_);
    }
    void TearDown() override { std::filesystem::remove_all(base_); }

    std::wstring Under(const std::wstring& relative) const { return base_ + kSeparator + relative; }

    std::wstring base_;
};

TEST_F(FolderTree, CreatesMissingParentsLevelByLevel)
{
    const std::wstring deep = Under(std::wstring(L"a") + kSeparator + L"b" + kSeparator + L"c");
    EXPECT_TRUE(CreateFolderTree(deep + kSeparator)) << "a trailing separator is accepted";
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_TRUE(CreateFolderTree(deep)) << "an existing folder counts as created";

    const std::wstring file = Under(L"plain-file");
    std::ofstream(std::filesystem::path(file)) << "x";
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(CreateFolderTree(file + kSeparator + L"below")) << "a file is in the way";
    EXPECT_FALSE(CreateFolderTree(file));
}

TEST(FolderTreeArguments, TooShortOrParentlessPathsFail)
{
    for (const wchar_t* path : {L"", L"x", L"relative-name"}) EXPECT_FALSE(CreateFolderTree(path)) << path;
}

} // namespace
