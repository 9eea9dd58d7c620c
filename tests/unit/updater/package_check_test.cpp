/*
 * Checks that a package is accepted when its description has no digest. When a SHA256 line is
 * present it must match the package: zeros, an empty value or non-hex text refuse it. A missing
 * package is refused even with the right digest.
 */
#include "package_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace kavo::updater {
namespace {

TEST(PackageMatchesDescription, ADigestWhenGivenMustMatch)
{
    const std::string package = ::testing::TempDir() + "package_check.zip";
    std::ofstream(package, std::ios::binary) << "abc";
    const struct
    {
        const char* description;
        bool install;
    } kCases[] = {
        {"[SoftMain]\nVERSION=4.7\n", true},
        {"[SoftMain]\nSHA256=ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n", true},
        {"[SoftMain]\nSHA256=0000000000000000000000000000000000000000000000000000000000000000\n", false},
        {"[SoftMain]\nSHA256=\n", false},
        {"[SoftMain]\nSHA256=not hex at all\n", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(PackageMatchesDescription(ReadUpdateDescription(c.description), package), c.install) << c.description;
    const UpdateDescription right = ReadUpdateDescription(kCases[1].description);
    EXPECT_FALSE(PackageMatchesDescription(right, package + ".missing")) << "no package, nothing to install";
    std::remove(package.c_str());
}

} // namespace
} // namespace kavo::updater
