/*
 * Checks the streaming SHA-256 hasher against the standard example digests. Also checks that the
 * file digest comparison accepts only the file's exact digest, written in upper or lower case hex,
 * and refuses a missing file.
 */
#include "sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace kavo::updater {
namespace {

// Feeds the message to Update in consecutive pieces of pieceSize bytes, the last one shorter, then
// renders Finish as lowercase hex. An empty message makes no Update call, so Finish alone must
// yield the empty-input digest.
std::string HexOf(const std::string& message, std::size_t pieceSize)
{
    Sha256 hash;
    for (std::size_t at = 0; at < message.size(); at += pieceSize)
        hash.Update(message.data() + at, std::min(pieceSize, message.size() - at));
    return ToLowerHex(hash.Finish());
}

// The FIPS 180 example messages, fed whole and in odd pieces so that block edges are crossed.
TEST(Sha256, MatchesTheStandardVectors)
{
    const struct
    {
        std::string message;
        const char* hex;
    } kCases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : kCases) {
        // A piece size one past the length gives a single Update call. With 7-byte pieces, the
        // tenth piece covers bytes 63 to 69 and so spans the first 64-byte block edge.
        EXPECT_EQ(HexOf(c.message, c.message.size() + 1), c.hex) << c.message.size();
        EXPECT_EQ(HexOf(c.message, 7), c.hex) << c.message.size();
    }
}

TEST(FileMatchesSha256, AcceptsOnlyTheExactDigest)
{
    const std::string path = ::testing::TempDir() + "sha256_package.bin";
    // The file holds "abc", so the only accepted digest is the "abc" standard vector, in either
    // case; one changed character, one missing character or a trailing blank is refused.
    std::ofstream(path, std::ios::binary) << "abc";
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
    std::remove(path.c_str());
}

} // namespace
} // namespace kavo::updater
