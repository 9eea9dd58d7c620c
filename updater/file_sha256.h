// SHA-256 of a downloaded package, checked against the digest its description names.
#pragma once
#include <optional>
#include <string>

namespace kavo::updater {

// Lower-case hex digest of a file's contents; nothing when the file cannot be read.
std::optional<std::string> Sha256OfFile(const std::string& path);

// True only when the file can be read and its digest equals expectedHex (either case). A malformed
// expected value never matches: a description with a garbled digest installs nothing.
bool FileMatchesSha256(const std::string& path, const std::string& expectedHex);

} // namespace kavo::updater
