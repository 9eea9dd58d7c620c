// Folder chains with Windows path forms: drives, both separators, backslash-terminated paths.
#include "file_system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring TempFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD size = GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer, size); // ends with a backslash
}

TEST(FolderChainWin, DrivesAreOnlyChecked)
{
    struct Case
    {
        const wchar_t* path;
        bool exists;
    };
    const Case cases[] = {
        {L"C:", true}, {L"C:\\", true}, {L"Q:", false}, {L"Q:\\", false}, {L"\\", false}, {L"C", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CreateFolderChain(c.path), c.exists) << c.path;
}

TEST(FolderChainWin, CreatesNestedFoldersWithEitherSeparator)
{
    const std::wstring base = TempFolder() + L"kavo-common-win-chain";
    const std::wstring deep = base + L"\\one/two\\three\\";
    ASSERT_TRUE(CreateFolderChain(deep));
    EXPECT_TRUE(FolderExists(base + L"\\one\\two\\three"));
    EXPECT_TRUE(CreateFolderChain(base + L"\\one\\two"));
    EXPECT_FALSE(CreateFolderChain(L"Q:\\no\\such\\drive")) << "a missing drive fails at its root";
    for (const wchar_t* folder : {L"\\one\\two\\three", L"\\one\\two", L"\\one", L""})
        RemoveDirectoryW((base + folder).c_str());
}

} // namespace
