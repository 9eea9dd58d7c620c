/*
 * Checks that the updater's command line is split at each single space, with no quoting. Parsing
 * needs at least four tokens and takes the first four in order as product name, version, client
 * executable and description URL. Tokens beyond the fourth are ignored, and a stray or doubled
 * space shifts or empties fields instead of failing.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace kavo::updater {
namespace {

TEST(SplitAtSpaces, EverySpaceEndsAToken)
{
    const struct
    {
        const char* text;
        std::vector<std::string> tokens;
    } kCases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a b", {"a", "b"}},
        {"a  b", {"a", "", "b"}},
        {"a b ", {"a", "b", ""}},
        {"\"a b\"", {"\"a", "b\""}},
    };
    // An empty text gives one empty token. In every case here, n spaces give n + 1 tokens, quotes
    // included.
    for (const auto& c : kCases) EXPECT_EQ(SplitAtSpaces(c.text), c.tokens) << c.text;
}

TEST(ParseUpdaterArguments, NeedsFourTokensAndKeepsTheFirstFour)
{
    EXPECT_FALSE(ParseUpdaterArguments(""));
    EXPECT_FALSE(ParseUpdaterArguments("Kavo 4.6 kavo.exe"));
    EXPECT_FALSE(ParseUpdaterArguments("Kavo 4.6 ")) << "three tokens, the last empty";
    EXPECT_TRUE(ParseUpdaterArguments("Kavo 4.6  ")) << "four tokens, two of them empty";

    const auto four = ParseUpdaterArguments("Kavo 4.6 kavo.exe http://h/u");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->productName, "Kavo");
    EXPECT_EQ(four->currentVersion, "4.6");
    EXPECT_EQ(four->clientExecutable, "kavo.exe");
    EXPECT_EQ(four->descriptionUrl, "http://h/u");

    // The tokens after the fourth, "1" and "extra", are dropped.
    const auto six = ParseUpdaterArguments("Kavo 1.000000 kavo.exe http://h/u 1 extra");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->descriptionUrl, "http://h/u");
}

TEST(ParseUpdaterArguments, ASpaceInsideAnArgumentShiftsTheRest)
{
    // The space in "Kavo Pro" splits it, so each later field takes its left neighbour's token.
    const auto args = ParseUpdaterArguments("Kavo Pro 4.6 kavo.exe http://h/u 1");
    ASSERT_TRUE(args);
    EXPECT_EQ(args->productName, "Kavo");
    EXPECT_EQ(args->currentVersion, "Pro");
    EXPECT_EQ(args->descriptionUrl, "kavo.exe");
}

TEST(ParseUpdaterArguments, DoubleBlankMakesAnEmptyArgument)
{
    // Two spaces leave an empty second token, and that token becomes the version.
    const auto args = ParseUpdaterArguments("Kavo  kavo.exe http://h/u 1");
    ASSERT_TRUE(args);
    EXPECT_EQ(args->currentVersion, "");
    EXPECT_EQ(args->clientExecutable, "kavo.exe");
}

} // namespace
} // namespace kavo::updater
