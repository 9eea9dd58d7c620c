// Packages need not carry directory entries: "sub/dir/file.txt" alone must still land in sub/dir.
#pragma once
#include <string>

namespace kavo::updater {

// Creates every missing directory along relative ("/" or "\\" separated) below the existing folder
// base; the folders above base are never touched. False only when a prefix cannot be created because
// its own parent is missing; other failures show up when the file inside is opened.
bool MakeDirectoryChain(const std::string& base, const std::string& relative);

} // namespace kavo::updater
