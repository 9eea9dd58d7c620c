/*
 * Checks the mapping between the option names opt0 to opt3 and the four setting pages in both
 * directions, and which page opens for a requested start page.
 */
#include "client/settings/setting_pages.h"

#include <gtest/gtest.h>

#include "common/text_convert.h"

namespace {

TEST(SettingPages, OnlyThePageOptionsSelectAPage)
{
    struct Case
    {
        const wchar_t* name;
        std::optional<int> page;
    };
    // Matching is exact and case-sensitive: a missing digit, a fifth page, two digits, a capital
    // or a prefix all give no page.
    const Case cases[] = {
        {L"opt0", 0},
        {L"opt1", 1},
        {L"opt3", 3},
        {L"opt4", std::nullopt},
        {L"opt", std::nullopt},
        {L"opt10", std::nullopt},
        {L"Opt1", std::nullopt},
        {L"runopt", std::nullopt},
        {L"notsoft", std::nullopt},
        {L"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PageForOption(c.name), c.page) << WideToUtf8(c.name);
}

TEST(SettingPages, EveryPageHasTheOptionThatSelectsIt)
{
    for (int page = 0; page < kSettingPageCount; ++page) EXPECT_EQ(PageForOption(OptionForPage(page)), page);
}

// Any start outside 0 to 3, negative or large, falls back to page 0.
TEST(SettingPages, AStartPageOutsideTheFourOpensTheFirst)
{
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {1000, 0}};
    for (const auto& [start, opened] : cases) EXPECT_EQ(OpeningPage(start), opened) << start;
}

} // namespace
