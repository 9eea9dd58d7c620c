#include "file_system.h"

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

bool CreateFolderChain(const std::wstring& path)
{
    if (path.size() < 2) return false;
    std::wstring folder = path;
    if (IsPathSeparator(folder.back())) folder.pop_back();
    if (folder.empty()) return false;
    if (file_system_detail::IsVolumeRoot(folder)) return FolderExists(folder);
    if (FolderExists(folder)) return true;

    const std::wstring parent = ParentFolder(folder);
    if (parent.empty()) return false;
    if (!FolderExists(parent) && !CreateFolderChain(parent)) return false;
    // Another thread or process may create it at the same moment; what counts is that it exists.
    return file_system_detail::MakeFolder(folder) || FolderExists(folder);
}
