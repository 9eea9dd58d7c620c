/*
 * Hashes a file with SHA-256 and compares the hex digest with an expected one given in either
 * case.
 */
#include "file_sha256.h"

#include "crypto.h"
#include "hex_text.h"

#include <algorithm>
#include <cctype>

namespace kavo::updater {

std::optional<std::string> Sha256OfFile(const std::string& path)
{
    const std::optional<std::string> digest = DigestOfFile(HashKind::Sha256, path);
    if (!digest) return std::nullopt;
    return HexText(*digest);
}

bool FileMatchesSha256(const std::string& path, const std::string& expectedHex)
{
    // A SHA-256 digest is 64 hex characters; any other length is refused before the file is read.
    if (expectedHex.size() != 64) return false;
    std::string expected = expectedHex;
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::optional<std::string> actual = Sha256OfFile(path);
    return actual && *actual == expected;
}

} // namespace kavo::updater
