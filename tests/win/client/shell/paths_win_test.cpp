// The data files' paths with Windows path forms: a drive, backslashes, the program's own folder.
#include "client/shell/paths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// Pairs the path a getter returns with the part it must have below the module folder.
struct Case
{
    std::wstring path;
    const wchar_t* relative;
};

TEST(PathsWin, ModuleFolderIsThisProgramsFolder)
{
    const std::wstring folder = GetModuleFolder();
    // A drive folder is at least three characters, as in "C:\".
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder[1], L':');
    EXPECT_EQ(folder.back(), L'\\');
    EXPECT_NE(GetFileAttributesW((folder + L"client_shell_win_test.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    const Case cases[] = {
        {GetConnLogPath(), L"data\\conn.log"},      {GetSettingsFilePath(), L"data\\config.ini"},
        {GetCatalogueDbPath(), L"data\\info.db"},   {GetProxyRecordPath(), L"data\\proxy.record"},
        {GetRepairScriptPath(), L"data\\open.cmd"},
    };
    // The module folder already ends with a backslash, so each relative part is appended directly.
    for (const Case& c : cases) EXPECT_EQ(c.path, folder + c.relative);
}

} // namespace
