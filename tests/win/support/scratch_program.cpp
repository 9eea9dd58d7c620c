/*
 * Gives each test a throwaway folder under the temporary folder, named from the test's name, the
 * process id and a counter. The constructor clears any tree already at that path before creating
 * it with its parents, and the destructor deletes the whole tree. folder_ keeps its trailing
 * backslash so that Path only has to append; FolderPath strips it for the Win32 calls that take a
 * folder. The file also finds the running test program's folder and reads or writes whole files.
 */
#include "scratch_program.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace {

void CreateFolderWithParents(const std::wstring& folder)
{
    // The search starts at index 3 to step over a drive root: for "C:\a\b" it creates "C:\a"
    // first, then the full path. Folders that already exist make CreateDirectoryW fail harmlessly.
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1))
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
}

// Depth first: files and subfolders go before the folder itself, because RemoveDirectoryW removes
// only an empty folder. Failures are ignored, so anything left locked stays behind.
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry = {};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Following "." or ".." would recurse into the same folder or its parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

std::wstring TestProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring program = path;
    // The +1 keeps the backslash; for "C:\build\t.exe" the result is "C:\build\".
    return program.substr(0, program.find_last_of(L'\\') + 1);
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    // A stream that failed to open reads as an empty range, giving an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScratchProgram::ScratchProgram(const std::wstring& name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // One counter serves every object in the process, so two objects with the same name get
    // different folders.
    static int serial = 0;
    folder_ = std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
              std::to_wstring(++serial) + L"\\";
    // Wine reuses process ids: a run that was killed may have left this very folder behind.
    RemoveTree(FolderPath());
    CreateFolderWithParents(FolderPath());
}

ScratchProgram::~ScratchProgram() { RemoveTree(FolderPath()); }

std::wstring ScratchProgram::FolderPath() const { return folder_.substr(0, folder_.size() - 1); }

void ScratchProgram::PlaceTool(const std::wstring& program, const std::wstring& subfolder) const
{
    CreateFolderWithParents(Path(subfolder));
    // FALSE lets the copy overwrite a tool already placed there.
    CopyFileW((TestProgramFolder() + program).c_str(), (Path(subfolder) + L"\\" + program).c_str(), FALSE);
}

void ScratchProgram::Write(const std::wstring& relative, const std::string& bytes) const
{
    std::ofstream(Path(relative).c_str(), std::ios::binary) << bytes;
}

std::string ScratchProgram::Read(const std::wstring& relative) const { return ReadFileBytes(Path(relative)); }
