#include "client/shell/paths.h"

#include "client/shell/path_system.h"
#include "client/shell/settings.h"

namespace {

size_t LastSeparator(const std::wstring& path)
{
    for (size_t i = path.size(); i-- > 0;)
        if (IsPathSeparator(path[i])) return i;
    return std::wstring::npos;
}

// The part before the last separator; for a path right under the root ("/data") that is the root itself.
std::wstring ParentFolder(const std::wstring& path)
{
    const size_t cut = LastSeparator(path);
    if (cut == std::wstring::npos) return {};
    return path.substr(0, cut == 0 ? 1 : cut);
}

} // namespace

std::wstring GetModuleFolder()
{
    const std::wstring exe = ExecutablePath();
    const size_t cut = LastSeparator(exe);
    return cut == std::wstring::npos ? std::wstring() : exe.substr(0, cut + 1);
}

std::wstring GetDataFolder() { return GetModuleFolder() + L"data"; }

std::wstring GetConnLogPath() { return GetDataFolder() + PathSeparator() + L"conn.log"; }

bool CreateFolderTree(const std::wstring& path)
{
    if (path.size() < 2) return false;
    std::wstring folder = path;
    if (IsPathSeparator(folder.back())) folder.pop_back();
    if (folder.empty()) return false;
    if (IsVolumeRoot(folder)) return FolderExists(folder);
    if (FolderExists(folder)) return true;

    const std::wstring parent = ParentFolder(folder);
    if (parent.empty()) return false;
    if (!FolderExists(parent) && !CreateFolderTree(parent)) return false;
    // Another thread or process may create it at the same moment; what counts is that it exists.
    return MakeFolder(folder) || FolderExists(folder);
}

std::wstring GetSettingsFilePath() { return GetDataFolder() + PathSeparator() + kSettingsFileName; }
