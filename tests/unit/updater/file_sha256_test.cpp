/*
 * Checks that a file's SHA-256 must equal the expected hex digest, in either letter case. One
 * changed digit, a short or padded string, an empty string and a missing file are all refused.
 * Sha256OfFile gives the lowercase digest or nothing.
 */
#include "file_sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>

namespace kavo::updater {
namespace {

TEST(FileMatchesSha256, AcceptsOnlyTheExactDigest)
{
    const std::string path = ::testing::TempDir() + "sha256_package.bin";
    std::ofstream(path, std::ios::binary) << "abc";
    // The digest of the three bytes written just above.
    const std::string good = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const struct
    {
        std::string expected;
        bool match;
    } kCases[] = {
        {good, true},
        {"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", true},
        {"ca7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", false},
        {good.substr(0, 63), false},
        {good + " ", false},
        {"", false},
    };
    for (const auto& c : kCases) EXPECT_EQ(FileMatchesSha256(path, c.expected), c.match) << c.expected;
    EXPECT_FALSE(FileMatchesSha256(path + ".missing", good));
    EXPECT_EQ(Sha256OfFile(path), std::optional<std::string>(good));
    EXPECT_FALSE(Sha256OfFile(path + ".missing"));
    std::remove(path.c_str());
}

} // namespace
} // namespace kavo::updater
