/*
 * Turns the naming URL into a local file name: the URL is percent-decoded first, its last path
 * segment is cut out, and the result must pass a plain-name check that rejects separators,
 * forbidden characters, trailing dots or spaces, and device names.
 */
#include "download_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace kavo::updater {
namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Windows opens these as devices whatever extension follows ("nul.zip" is the null device).
bool IsReservedDeviceName(const std::string& name)
{
    // The stem before the first dot is compared case-insensitively, so "NUL.zip" and "Con" both
    // match; COM and LPT followed by one digit are caught below.
    static constexpr std::array<std::string_view, 6> kPlain = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    std::string stem = name.substr(0, name.find('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
    const bool numberedPort = stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
                              stem[3] >= '0' && stem[3] <= '9';
    return numberedPort;
}

} // namespace

std::optional<std::string> DecodeUrl(const std::string& url)
{
    std::string decoded;
    decoded.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            // Two characters must follow index i; for "a%2" (size 3, i 1) only one does, so
            // decoding fails.
            if (url.size() - i < 3) return std::nullopt;
            const int high = HexValue(url[i + 1]);
            const int low = HexValue(url[i + 2]);
            if (high < 0 || low < 0) {
                // Only the "%" is kept; the next two characters are handled on their own in later
                // rounds.
                decoded += c;
            } else {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
            }
        } else {
            decoded += c;
        }
    }
    return decoded;
}

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxDownloadNameLength) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    // Windows drops trailing dots and spaces, so "a.zip." would land on "a.zip" and ".." on the parent.
    if (name.back() == '.' || name.back() == ' ') return false;
    return !IsReservedDeviceName(name);
}

std::optional<std::string> DownloadFileName(const std::string& namingUrl)
{
    if (namingUrl.size() > kMaxNamingUrlLength) return std::nullopt;
    const std::optional<std::string> decoded = DecodeUrl(namingUrl);
    // Decoding happens before splitting, so "%2F" acts as a path separator; the size check also
    // keeps size() - 2 from wrapping around.
    if (!decoded || decoded->size() < 2) return std::nullopt;
    // The search starts at the second-to-last character, so a trailing "/" is not the one taken.
    const std::size_t slash = decoded->rfind('/', decoded->size() - 2);
    if (slash == std::string::npos) return std::nullopt;
    const std::size_t start = slash + 1;
    // For ".../dir/pkg.zip?v=2" the name is "pkg.zip"; a decoded control byte such as "%00" is
    // later refused by IsPlainFileName.
    const std::size_t end = decoded->find_first_of("?&", start);
    std::string name = decoded->substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!IsPlainFileName(name)) return std::nullopt;
    return name;
}

} // namespace kavo::updater
