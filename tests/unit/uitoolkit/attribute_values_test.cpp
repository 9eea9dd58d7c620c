// The value forms of skin attributes and the attribute-list reader.
#include "attribute_list.h"
#include "attribute_values.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TEST(AttributeValues, NumberListsTakeOneSeparatorAndDefaultToZero)
{
    // Digits with an optional minus sign are read into the slots in order, and any single
    // character between numbers separates them, so "1;2 3x4" fills all four slots. An empty field
    // still takes a slot and reads 0, and slots past the end of the text are set to 0.
    const struct
    {
        const wchar_t* text;
        long expected[4];
    } cases[] = {
        {L"1,2,3,4", {1, 2, 3, 4}}, {L"10,20", {10, 20, 0, 0}}, {L"-100,10,-20,40", {-100, 10, -20, 40}},
        {L"1;2 3x4", {1, 2, 3, 4}}, {L"", {0, 0, 0, 0}},        {L"5,,7", {5, 0, 7, 0}},
        {L"1,,,2", {1, 0, 0, 2}},
    };
    for (const auto& c : cases) {
        // Starting every slot at 9 shows that each one is written, even those the text does not
        // reach.
        long numbers[4] = {9, 9, 9, 9};
        ParseNumberList(c.text, numbers, 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(numbers[i], c.expected[i]) << "text " << c.text << " at " << i;
    }
}

TEST(AttributeValues, ColoursAndBooleans)
{
    // A leading '#' and leading spaces are skipped, and empty text gives 0.
    EXPECT_EQ(ParseColor(L"#FFA7A6AA"), 0xFFA7A6AAu);
    EXPECT_EQ(ParseColor(L"  ff000000"), 0xFF000000u);
    EXPECT_EQ(ParseColor(L""), 0u);
    EXPECT_TRUE(ParseBool(L"true"));
    // Only the exact lower-case "true" counts as true.
    for (const wchar_t* text : {L"True", L"1", L"yes", L"", L"true "}) EXPECT_FALSE(ParseBool(text)) << text;
    EXPECT_EQ(ParseNumber(L"", 12), 12);
    EXPECT_EQ(ParseNumber(L"14", 12), 14);
}

TEST(AttributeList, PairsUntilTheFirstMalformedOne)
{
    // name="value" pairs are read while exactly one space separates them. An unquoted value, an
    // unterminated quote or an empty name ends the list, and only the pairs before it are kept.
    // Values may hold spaces and non-ASCII text.
    const struct
    {
        const wchar_t* text;
        size_t pairs;
    } cases[] = {
        {L"width=\"30\" height=\"20\" text=\"a b\"", 3},
        {L"width=\"30\"  height=\"20\"", 1}, // two spaces end the list
        {L"width=30", 0},
        {L"width=\"30\" height=\"20", 1},
        {L"=\"x\"", 0},
        {L"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseAttributeList(c.text).size(), c.pairs) << c.text;
    const auto pairs = ParseAttributeList(L"name=\"x\" text=\"中 文\"");
    EXPECT_EQ(pairs[1].first, L"text");
    EXPECT_EQ(pairs[1].second, L"中 文");
}

} // namespace
