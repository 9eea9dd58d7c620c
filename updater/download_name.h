// The local name of a download comes from the URL the server finally answered at (after redirects).
// That URL is outside input: the name taken from it must be a plain file name inside the destination
// folder, never a path, a device or something Windows would silently rename.
#pragma once
#include <optional>
#include <string>

namespace kavo::updater {

inline constexpr std::size_t kMaxNamingUrlLength = 511;
inline constexpr std::size_t kMaxDownloadNameLength = 255;

// "+" becomes a space, "%" and two hex digits the byte they denote; "%" followed by non-hex stays as it
// is. A "%" with fewer than two characters after it has no defined meaning and fails.
std::optional<std::string> DecodeUrl(const std::string& url);

// The text after the last "/" of the decoded URL up to the first "?", "&" or the end. Fails for URLs
// that are too long, have no such "/", or give a name that is empty, too long or not a plain file name.
std::optional<std::string> DownloadFileName(const std::string& namingUrl);

// True when the name can be created as one file directly inside a folder on Windows.
bool IsPlainFileName(const std::string& name);

} // namespace kavo::updater
