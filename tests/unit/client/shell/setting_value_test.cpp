// The single-line rule of config.ini values.
#include "client/shell/setting_value.h"

#include <gtest/gtest.h>

namespace {

// A value is one line only without \r, \n or a zero character; the first line is the text before
// the first of these, so "\n" gives an empty first line and the case with a section header keeps
// only "a".
TEST(SettingValue, OnlyTextWithoutLineBreaksOrZerosIsOneLine)
{
    struct Case
    {
        std::wstring value;
        bool singleLine;
        std::wstring firstLine;
    };
    const Case cases[] = {
        {L"", true, L""},
        {L"demo", true, L"demo"},
        {L"张三 [x] = 1", true, L"张三 [x] = 1"},
        {L"a\r\n[zelsoft-newmorvex]\r\nlogin_autologin=1", false, L"a"},
        {L"a\nb", false, L"a"},
        {L"a\rb", false, L"a"},
        {std::wstring(L"a\0b", 3), false, L"a"},
        {L"\n", false, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSingleLineSettingValue(c.value), c.singleLine) << c.firstLine;
        EXPECT_EQ(FirstLineOfSettingValue(c.value), c.firstLine);
    }
}

} // namespace
