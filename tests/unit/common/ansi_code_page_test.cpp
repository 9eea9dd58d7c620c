// The host stand-in's code page can be switched, so portable code can be checked under other code pages.
#include "text_convert.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, SwitchesAndRefusesUnknownNames)
{
    EXPECT_FALSE(SetAnsiCodePage("NO-SUCH-CODE-PAGE"));
    EXPECT_EQ(WideToAnsi(L"中"), "\xD6\xD0"); // still GBK

    ASSERT_TRUE(SetAnsiCodePage("CP1252"));
    EXPECT_EQ(WideToAnsi(L"é中"), "\xE9?");
    EXPECT_EQ(AnsiToWide("\xE9"), L"é");

    ASSERT_TRUE(SetAnsiCodePage("GBK"));
    EXPECT_EQ(WideToAnsi(L"中"), "\xD6\xD0");
}
