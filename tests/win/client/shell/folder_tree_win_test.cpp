// Folder creation with Windows path forms: drives, both separators, backslash-terminated paths.
#include "client/shell/paths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// GetTempPathW returns the length without its terminating null, so the string holds exactly the
// path; it ends in a backslash, so callers append a folder name with no separator.
std::wstring TempFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD size = GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer, size); // ends with a backslash
}

// Only the forms naming drive C, with or without a trailing backslash, are expected to succeed; a
// missing drive, a bare backslash and a bare letter all fail.
TEST(FolderTreeWin, DrivesAreOnlyChecked)
{
    struct Case
    {
        const wchar_t* path;
        bool exists;
    };
    const Case cases[] = {
        {L"C:", true}, {L"C:\\", true}, {L"Q:", false}, {L"Q:\\", false}, {L"\\", false}, {L"C", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CreateFolderTree(c.path), c.exists) << c.path;
}

TEST(FolderTreeWin, CreatesNestedFoldersWithEitherSeparator)
{
    const std::wstring base = TempFolder() + L"kavo-shell-win-tree";
    // Forward and backward slashes are mixed and the path ends in a backslash, so each separator
    // form and a trailing separator must be handled.
    const std::wstring deep = base + L"\\one/two\\three\\";
    ASSERT_TRUE(CreateFolderTree(deep));
    EXPECT_TRUE(FolderExists(base + L"\\one\\two\\three"));
    // Asking for part of a tree that already exists still returns true.
    EXPECT_TRUE(CreateFolderTree(base + L"\\one\\two"));
    EXPECT_FALSE(CreateFolderTree(L"Q:\\no\\such\\drive")) << "a missing drive fails at its root";
    // Removal goes deepest first because RemoveDirectoryW only removes empty folders; the empty
    // suffix removes the base folder itself.
    for (const wchar_t* folder : {L"\\one\\two\\three", L"\\one\\two", L"\\one", L""})
        RemoveDirectoryW((base + folder).c_str());
}

TEST(PathsWin, ModuleFolderIsThisProgramsFolder)
{
    const std::wstring folder = GetModuleFolder();
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder[1], L':');
    EXPECT_EQ(folder.back(), L'\\');
    EXPECT_NE(GetFileAttributesW((folder + L"client_shell_win_test.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetConnLogPath(), folder + L"data\\conn.log");
}

} // namespace
