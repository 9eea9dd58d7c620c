// Paths from the running program, on the real file system.
#include "client/shell/paths.h"

#include "file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

// Taken from the platform, so the expected paths hold with either separator.
const wchar_t kSeparator = std::filesystem::path::preferred_separator;

TEST(Paths, FollowTheRunningExecutable)
{
    const std::wstring module = GetModuleFolder();
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(module.back(), kSeparator);
    EXPECT_TRUE(FolderExists(module));
    const std::filesystem::path folder(module);
    // The program's file name differs only by the .exe suffix between platforms.
    EXPECT_TRUE(std::filesystem::exists(folder / "client_shell_paths_test") ||
                std::filesystem::exists(folder / "client_shell_paths_test.exe"))
        << "the folder holds this test program";

    // The data folder has no trailing separator, unlike the module folder; every file below joins
    // it with exactly one.
    EXPECT_EQ(GetDataFolder(), module + L"data");
    const std::wstring data = module + L"data" + kSeparator;
    const std::pair<std::wstring, std::wstring> files[] = {
        {GetConnLogPath(), data + L"conn.log"},
        {GetSettingsFilePath(), data + L"config.ini"},
        {GetCatalogueDbPath(), data + L"info.db"},
        {GetProxyRecordPath(), data + L"proxy.record"},
        {GetRouteJournalPath(), data + L"routes.journal"},
        {GetHelperRecordPath(), data + L"helpers.record"},
        {GetRepairScriptPath(), data + L"open.cmd"},
    };
    for (const auto& [path, expected] : files) EXPECT_EQ(path, expected);
}

} // namespace
