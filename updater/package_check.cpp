/*
 * A package passes when the description names no digest, or its file's SHA-256 matches.
 */
#include "package_check.h"

#include "file_sha256.h"

namespace kavo::updater {

bool PackageMatchesDescription(const UpdateDescription& description, const std::string& packagePath)
{
    return !description.packageSha256 || FileMatchesSha256(packagePath, *description.packageSha256);
}

} // namespace kavo::updater
