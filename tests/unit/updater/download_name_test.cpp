/*
 * Checks how a download is named from its URL. The name is the last path segment, cut at ? or &,
 * and decoded with plus as space and percent pairs in either letter case. A decoded slash
 * separates like any other. There is no name when decoding fails or when the result is empty, too
 * long, ends in a dot, or holds a drive, backslash, colon, zero byte, reserved device name or
 * wildcard.
 */
#include "download_name.h"

#include <gtest/gtest.h>

namespace kavo::updater {
namespace {

TEST(DownloadFileName, NamesAfterTheLastSegmentOrFails)
{
    const struct
    {
        std::string url;
        const char* name;
    } kCases[] = {
        {"http://h/dir/client.php?p=1&t=2", "client.php"},
        {"http://h/get?file=a.zip", "get"},
        {"http://h/%E5%8D%87.zip", "\xE5\x8D\x87.zip"},
        {"http://h/%e5%8d%87.zip", "\xE5\x8D\x87.zip"},
        {"http://h/a+b.zip", "a b.zip"},
        {"http://h/p/kavo.zip&x=1", "kavo.zip"},
        {"http://h/100%25.zip", "100%.zip"},
        {"http://h/50%zz.zip", "50%zz.zip"},
        {"http://h/dir/", nullptr},      // "dir/" would be a path
        {"http://h/a%2Fb.zip", "b.zip"}, // a decoded "/" separates like any other
        // Undefined or unsafe: every one fails rather than naming something odd.
        {"http://h/a.zip%", nullptr},
        {"http://h/a.zip%4", nullptr},
        {"http://h/" + std::string(503, 'a'), nullptr}, // 512 characters
        {"http://h/" + std::string(256, 'a'), nullptr}, // name of 256
        {"a.zip", nullptr},
        {"", nullptr},
        {"http://h/?x=1", nullptr},
        {"http://h/..", nullptr},
        {"http://h/...", nullptr},
        {"http://h/a.zip.", nullptr},
        {"http://h/..%5Cevil.exe", nullptr},
        {"http://h/c:evil.exe", nullptr},
        {"http://h/c%3A%5Cevil.exe", nullptr},
        {"http://h/a%00.zip", nullptr},
        {"http://h/NUL.zip", nullptr},
        {"http://h/com1", nullptr},
        {"http://h/a*.zip", nullptr},
    };
    for (const auto& c : kCases) {
        const auto name = DownloadFileName(c.url);
        if (c.name) {
            ASSERT_TRUE(name) << c.url;
            EXPECT_EQ(*name, c.name) << c.url;
        } else {
            // value_or shows any name that came back for a case that should have failed.
            EXPECT_FALSE(name) << c.url << " gave " << name.value_or("");
        }
    }
}

TEST(DownloadFileName, LimitsAreInclusive)
{
    // 255 characters is the longest name accepted, while 256 was refused above.
    EXPECT_TRUE(DownloadFileName("http://h/" + std::string(255, 'a')));
    const std::string url511 = "http://h/" + std::string(511 - 9 - 255, 'd') + "/" + std::string(254, 'a');
    ASSERT_EQ(url511.size(), 511u);
    EXPECT_TRUE(DownloadFileName(url511));
}

TEST(DecodeUrl, DecodesPlusAndHexPairsOnly)
{
    // %4a and %4A both decode to J. %g1 is no hex pair and stays as written, but a % with fewer
    // than two characters after it fails.
    EXPECT_EQ(DecodeUrl("a+b%20c%4a%4A%g1"), "a b cJJ%g1");
    EXPECT_EQ(DecodeUrl(""), "");
    EXPECT_FALSE(DecodeUrl("%"));
    EXPECT_FALSE(DecodeUrl("x%4"));
}

} // namespace
} // namespace kavo::updater
