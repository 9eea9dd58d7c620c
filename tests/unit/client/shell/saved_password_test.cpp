// The remembered password's encoding: standard Base64 over ANSI bytes, and the lenient decoding that stops
// at padding or the first stranger.
#include "client/shell/base64.h"
#include "client/shell/saved_password.h"
#include "client/shell/autostart_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Base64Case
{
    std::string bytes;
    std::string text;
};

TEST(SavedPassword, EncodesStandardBase64AndDecodesItBack)
{
    // RFC 4648's vectors, then all byte values of a group.
    const std::vector<Base64Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xEF\xBE", "/+++"},
        {"\xD6\xD0\xCE\xC4", "1tDOxA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text) << c.text;
        EXPECT_EQ(DecodeBase64Leniently(c.text), c.bytes) << c.text;
    }
}

TEST(SavedPassword, DecodingStopsAtPaddingOrTheFirstStranger)
{
    const std::vector<Base64Case> cases = {
        {"foo", "Zm9v=Zm9v"},    // "=" ends the text even in the middle
        {"foo", "Zm9v Zm9v"},    // so does a blank
        {"foo", "Zm9v\x80YWJj"}, // and a byte of a double-byte character
        {"fo", "Zm8"},           // three characters give two bytes
        {"f", "Zm"},             // two give one
        {"foo", "Zm9vY"},        // a single leftover gives nothing
        {"", "*Zm9v"},
        {"foo", "Zm9v-_"}, // the URL alphabet is not this one
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeBase64Leniently(c.text), c.bytes) << c.text;
}

struct PasswordCase
{
    const char* what;
    std::wstring stored;
    std::wstring password;
};

TEST(SavedPassword, PasswordsGoThroughTheAnsiCodePage)
{
    EXPECT_EQ(EncodeSavedPassword(L"abc123"), L"YWJjMTIz");
    EXPECT_EQ(EncodeSavedPassword(L"中文"), L"1tDOxA==") << "GBK bytes, not UTF-8";
    EXPECT_EQ(EncodeSavedPassword(L"한"), L"Pw==") << "outside the code page: saved as '?'";

    const std::vector<PasswordCase> cases = {
        {"round trip", L"YWJjMTIz", L"abc123"},
        {"cjk", L"1tDOxA==", L"中文"},
        {"garbage after the text", L"YWJjMTIz!!!", L"abc123"},
        {"a wide character ends it", L"YWJj中MTIz", L"abc"},
        {"a zero byte ends the password", L"YQBi", L"a"},
        {"half a double-byte character", L"1g==", L"?"},
        {"empty", L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeSavedPassword(c.stored), c.password) << c.what;
}

TEST(AutoStartRule, OnlyAnEntryTheClientWroteIsRemoved)
{
    struct Case
    {
        const wchar_t* previousOpenRun;
        bool ticked;
        AutoStartChange change;
    };
    const Case cases[] = {
        {L"1", true, AutoStartChange::Set},    {L"0", true, AutoStartChange::Set},
        {L"1", false, AutoStartChange::Clear}, {L"0", false, AutoStartChange::Keep},
        {L"", false, AutoStartChange::Keep},   {L"yes", false, AutoStartChange::Keep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideAutoStartChange(c.previousOpenRun, c.ticked), c.change)
            << static_cast<int>(c.ticked) << " after " << c.previousOpenRun;
}

} // namespace
