#include "directory_chain.h"

#include "file_system.h"

#include <algorithm>

namespace kavo::updater {

bool MakeDirectoryChain(const std::string& base, const std::string& relative)
{
    if (relative.empty()) return false;
    // "/" separates on both systems; entry names may use either.
    std::string chain = relative;
    std::replace(chain.begin(), chain.end(), '\\', '/');
    if (chain.back() == '/') chain.pop_back();
    const std::string root = base.empty() || base.back() == '/' || base.back() == '\\' ? base : base + '/';
    if (MakeDirectory(root + chain) == MakeDirectoryResult::Made) return true;
    // Starting at the second character keeps a leading separator from being taken as an empty prefix.
    for (std::size_t i = 1; i <= chain.size(); ++i) {
        if (i < chain.size() && chain[i] != '/') continue;
        if (MakeDirectory(root + chain.substr(0, i)) == MakeDirectoryResult::ParentMissing) return false;
    }
    return true;
}

} // namespace kavo::updater
