/*
 * Checks ParseIPv4 against a table of accepted and refused texts, and FormatIPv4 by a round trip.
 * IsContiguousMask is checked against every prefix mask and a few masks that are not prefixes.
 */
#include "ipv4_text.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char* text;
    bool valid;
    uint32_t value;
};

TEST(Ipv4Text, ParsesOnlyStrictDottedQuads)
{
    const ParseCase cases[] = {
        {"0.0.0.0", true, 0},
        {"192.168.1.20", true, 0xC0A80114},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"010.001.000.009", true, 0x0A010009}, // leading zeros are decimal here, not octal
        {"", false, 0},
        {"10", false, 0}, // the system parser's short forms are not route data
        {"10.1.2", false, 0},
        {"10.1.2.3.4", false, 0},
        {"256.1.1.1", false, 0},
        {"1.2.3.1000", false, 0},
        {"1..2.3", false, 0},
        {"1.2.3.4 ", false, 0},
        {" 1.2.3.4", false, 0},
        {"0x0A.1.2.3", false, 0},
        {"a.b.c.d", false, 0},
        {"-1.2.3.4", false, 0},
        {"domain", false, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseIPv4(c.text);
        // ASSERT ends the whole test on a mismatch, so *parsed below is never read from an empty
        // optional.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(*parsed, c.value);
            // Formatting and then parsing again must give the same value, so every accepted value
            // survives its text form.
            EXPECT_EQ(ParseIPv4(FormatIPv4(*parsed)), parsed);
        }
    }
}

TEST(Ipv4Text, EveryPrefixLengthIsAContiguousMaskAndNothingElseIs)
{
    for (int prefix = 0; prefix <= 32; ++prefix) {
        // Prefix 0 is built separately because shifting a 32-bit value by 32 is undefined. Prefix
        // 24 gives 0xFFFFFF00.
        const uint32_t mask = prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix);
        EXPECT_TRUE(IsContiguousMask(mask)) << prefix;
    }
    // Each of these masks has a clear bit above a set one; 0x7FFFFFFF, for example, has a clear
    // top bit.
    for (uint32_t mask : {0xFF00FF00u, 0x00FFFFFFu, 0xFFFFFF01u, 0x80000001u, 0x7FFFFFFFu}) {
        EXPECT_FALSE(IsContiguousMask(mask)) << std::hex << mask;
    }
}

} // namespace
