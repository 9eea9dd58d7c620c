// The remembered password's encoding: sealed ANSI bytes behind a marker, and the older form still read,
// standard Base64 over ANSI bytes with a lenient decoding that stops at padding or the first stranger.
#include "client/shell/base64.h"
#include "client/shell/saved_password.h"
#include "client/shell/autostart_rule.h"
#include "fake_user_data_protection.h"
#include "text_convert.h"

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

// What the fake sealed, read back from a stored value.
std::string SealedBytes(const std::wstring& stored)
{
    const std::wstring_view marker(kSealedPasswordMarker);
    if (stored.compare(0, marker.size(), marker) != 0) return "<no marker>";
    const std::optional<std::string> bytes =
        FakeUserDataProtection().Unseal(DecodeBase64Leniently(WideToAnsi(stored.substr(marker.size()))));
    return bytes ? *bytes : "<not sealed>";
}

TEST(SavedPassword, PasswordsGoThroughTheAnsiCodePage)
{
    const FakeUserDataProtection protection;
    EXPECT_EQ(SealedBytes(EncodeSavedPassword(L"abc123", protection)), "abc123");
    EXPECT_EQ(SealedBytes(EncodeSavedPassword(L"中文", protection)), "\xD6\xD0\xCE\xC4") << "GBK bytes, not UTF-8";
    EXPECT_EQ(SealedBytes(EncodeSavedPassword(L"한", protection)), "?") << "outside the code page: saved as '?'";

    // Values older clients stored: plain Base64.
    const std::vector<PasswordCase> cases = {
        {"round trip", L"YWJjMTIz", L"abc123"},
        {"cjk", L"1tDOxA==", L"中文"},
        {"garbage after the text", L"YWJjMTIz!!!", L"abc123"},
        {"a wide character ends it", L"YWJj中MTIz", L"abc"},
        {"a zero byte ends the password", L"YQBi", L"a"},
        {"half a double-byte character", L"1g==", L"?"},
        {"empty", L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeSavedPassword(c.stored, protection), c.password) << c.what;
}

TEST(SavedPassword, SealedValuesReadBackAndNothingElseUnseals)
{
    const FakeUserDataProtection protection;
    const std::wstring marker(kSealedPasswordMarker);
    for (const std::wstring password : {L"abc123", L"中文密码", L"", L"with space=and:colon"}) {
        const std::wstring stored = EncodeSavedPassword(password, protection);
        EXPECT_EQ(DecodeSavedPassword(stored, protection), password);
        EXPECT_EQ(stored.find(L"\r"), std::wstring::npos);
        EXPECT_EQ(stored.find(L"\n"), std::wstring::npos);
    }
    const std::vector<PasswordCase> cases = {
        {"another user's blob", marker + AnsiToWide(EncodeBase64("someone else's")), L""},
        {"the marker alone", marker, L""},
        {"a zero byte ends the password", marker + AnsiToWide(EncodeBase64(*protection.Seal(std::string("a\0b", 3)))),
         L"a"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeSavedPassword(c.stored, protection), c.password) << c.what;
    EXPECT_EQ(EncodeSavedPassword(L"abc", FakeUserDataProtection(true)), L"") << "nothing rather than clear text";
    EXPECT_EQ(DecodeSavedPassword(EncodeSavedPassword(L"abc", protection), FakeUserDataProtection(true)), L"");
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
