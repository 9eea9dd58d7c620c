// Packages need not carry directory entries: "sub/dir/file.txt" alone must still land in sub/dir.
#pragma once
#include <string>

namespace kavo::updater {

// Creates every missing directory along path ("/" or "\\" separated). False only when a prefix cannot
// be created because its own parent is missing; other failures show up when the file is opened.
bool MakeDirectoryChain(const std::string& path);

} // namespace kavo::updater
