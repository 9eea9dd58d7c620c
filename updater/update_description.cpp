/*
 * Reads the update description INI text. It strips a UTF-8 byte order mark, walks the lines and
 * keeps only keys inside a SoftMain section, taking the first VERSION, ZIPURL and SHA256 found
 * there. Versions then compare by their leading numbers, and the same number feeds the
 * already-newest message.
 */
#include "update_description.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace kavo::updater {
namespace {

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    // find_last_not_of cannot fail here because first already found a non-blank; " 1.2 " gives
    // first 1 and last 3, so substr(1, 3) is "1.2".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

// Windows drops one pair of matching quotes around a profile value.
std::string Unquoted(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

} // namespace

UpdateDescription ReadUpdateDescription(const std::string& iniText)
{
    UpdateDescription description;
    bool versionSeen = false, urlSeen = false;
    bool inSoftMain = false;
    // Without this, a byte order mark would stick to the start of the first line and spoil the
    // first section name.
    std::istringstream lines(iniText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? iniText.substr(3) : iniText);
    for (std::string line; std::getline(lines, line);) {
        line = Trimmed(line);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without a closing bracket also leaves the section, so keys after it are
            // ignored until the next valid SoftMain header.
            inSoftMain = close != std::string::npos && SameIgnoringCase(Trimmed(line.substr(1, close - 1)), "SoftMain");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSoftMain || equals == std::string::npos) continue;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Unquoted(Trimmed(line.substr(equals + 1)));
        // Each key keeps its first value; packageSha256 serves as its own seen flag because it
        // starts empty.
        if (SameIgnoringCase(key, "VERSION") && !versionSeen) {
            description.version = value;
            versionSeen = true;
        } else if (SameIgnoringCase(key, "ZIPURL") && !urlSeen) {
            description.packageUrl = value;
            urlSeen = true;
        } else if (SameIgnoringCase(key, "SHA256") && !description.packageSha256) {
            description.packageSha256 = value;
        }
    }
    return description;
}

bool IsUpgradeDue(const std::string& currentVersion, const std::string& newestVersion)
{
    // strtod stops at the first character it cannot read, so "2.10" reads as 2.1 and is below
    // "2.9"; a version with no leading number reads as 0.
    return LeadingNumber(newestVersion) > LeadingNumber(currentVersion);
}

std::string AlreadyNewestText(const std::string& currentVersion)
{
    char number[64];
    std::snprintf(number, sizeof number, "%0.2f", LeadingNumber(currentVersion));
    // The texts are UTF-8 here; the window converts them for display.
    return std::string("当前版本") + number + " 已经是最新版，无需更新！";
}

} // namespace kavo::updater
