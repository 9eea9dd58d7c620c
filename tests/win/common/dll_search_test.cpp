// A library planted in the current folder under a system library's name: the classic search would load
// it, the restricted search of our programs does not. "rasman.dll" is a Windows system library that Wine
// does not have, so Wine's own libraries cannot hide the difference.
#include "scratch_program.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

DWORD RunProbe(const std::wstring& mode, const std::wstring& currentFolder)
{
    const std::wstring program = TestProgramFolder() + L"dll_search_probe.exe";
    std::wstring line = L"\"" + program + L"\" " + mode + L" rasman.dll";
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, currentFolder.c_str(), &startup,
                        &process))
        return 99;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 98;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(DllSearch, ALibraryPlantedInTheCurrentFolderIsNotLoaded)
{
    struct Case
    {
        const wchar_t* mode;
        bool loaded;
    };
    // The plain start shows that the plant works at all; the restricted one is how our programs start.
    for (const Case& c : {Case{L"plain", true}, Case{L"restrict", false}}) {
        ScratchProgram current(L"dll_search");
        ASSERT_TRUE(CopyFileW((TestProgramFolder() + L"dll_search_marker.dll").c_str(),
                              current.Path(L"rasman.dll").c_str(), FALSE));
        const DWORD code = RunProbe(c.mode, current.Folder());
        EXPECT_EQ(code, c.loaded ? 0u : 1u) << c.mode;
        EXPECT_EQ(GetFileAttributesW(current.Path(L"loaded.marker").c_str()) != INVALID_FILE_ATTRIBUTES, c.loaded)
            << c.mode;
    }
}

} // namespace
