/*
 * Pins down how byte counts become size text, and how transferred and total counts become a whole
 * download percent.
 */
#include "size_format.h"

#include <gtest/gtest.h>

namespace kavo::updater {
namespace {

// Exactly 1024 of a unit still shows in that unit, and one byte more moves up a unit. GB is the
// largest unit, so 5 TiB stays 5120.00GB.
TEST(FormatSize, EachUnitStartsAboveItsThreshold)
{
    const struct
    {
        std::uint64_t bytes;
        const char* text;
    } kCases[] = {
        {0, "0B"},
        {1024, "1024B"},
        {1025, "1.00KB"},
        {1536, "1.50KB"},
        {1048576, "1024.00KB"},
        {1048577, "1.00MB"},
        {1073741824, "1024.00MB"},
        {1073741825, "1.00GB"},
        {5ull << 40, "5120.00GB"},
    };
    for (const auto& c : kCases) EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
}

TEST(DownloadPercent, TruncatesAndSurvivesAZeroTotal)
{
    EXPECT_EQ(DownloadPercent(0, 0), 0);
    EXPECT_EQ(DownloadPercent(123456, 0), 0);
    // 999 of 1000 is 99.9 percent, which is truncated to 99.
    EXPECT_EQ(DownloadPercent(999, 1000), 99);
    EXPECT_EQ(DownloadPercent(1000, 1000), 100);
    EXPECT_EQ(DownloadPercent(3ull << 32, 4ull << 32), 75);
}

} // namespace
} // namespace kavo::updater
