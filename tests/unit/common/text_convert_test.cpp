// The conversion table runs in both builds: natively against the iconv stand-in and under Wine (code page
// 936) against the system converters. Both must produce exactly the bytes written here.
#include "text_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a string from byte values, so GBK bytes above 0x7F are written as numbers; for example
// {0xD6, 0xD0} gives a two-char string.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// One wchar_t per value, so a case can name code units such as 0xFFFD or a lone 0xD800 by number.
std::wstring Wide(std::initializer_list<unsigned> units)
{
    std::wstring out;
    for (unsigned u : units) out += static_cast<wchar_t>(u);
    return out;
}

// One row of the Utf8ToAnsi table: a label printed on failure, the UTF-8 input and the exact ANSI
// bytes expected.
struct Utf8ToAnsiCase
{
    const char* what;
    std::string utf8;
    std::string ansi;
};

TEST(TextConvert, Utf8ToAnsiGivesGbkBytes)
{
    const std::vector<Utf8ToAnsiCase> cases = {
        {"cjk and ascii", "中文abc", Bytes({0xD6, 0xD0, 0xCE, 0xC4, 'a', 'b', 'c'})},
        {"empty", "", ""},
        {"node name", "香港-01", Bytes({0xCF, 0xE3, 0xB8, 0xDB, '-', '0', '1'})},
        {"euro sign at 0x80", "€", Bytes({0x80})},
        {"pinyin letter", "é", Bytes({0xA8, 0xA6})},
        {"hangul is not in GBK", "한", "?"},
        {"outside the BMP: one ? per UTF-16 unit", "a\xF0\x9F\x98\x80z", "a??z"},
        {"embedded NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"invalid byte becomes U+FFFD, then ?",
         "a\xFF"
         "b",
         "a?b"},
        {"truncated sequence", "a\xE4\xB8", "a?"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.what;
}

struct AnsiToWideCase
{
    const char* what;
    std::string ansi;
    std::wstring wide;
};

TEST(TextConvert, AnsiToWideReadsGbk)
{
    // 0x81 is a GBK lead byte that takes the byte after it. A bad pair collapses to a single '?',
    // and a lead byte with nothing after it also gives '?'.
    const std::vector<AnsiToWideCase> cases = {
        {"cjk", Bytes({0xD6, 0xD0, 0xCE, 0xC4}), L"中文"},
        {"empty", "", L""},
        {"euro", Bytes({0x80}), L"€"},
        {"lead byte takes a bad trail byte with it", Bytes({0x81, 0x20, 'z'}), L"?z"},
        {"lead byte at the end", Bytes({'a', 'b', 0x81}), L"ab?"},
        {"embedded NUL kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(AnsiToWide(c.ansi), c.wide) << c.what;
}

struct Utf8ToWideCase
{
    const char* what;
    std::string utf8;
    std::wstring wide;
};

TEST(TextConvert, Utf8ToWideReplacesInvalidSequences)
{
    // The number of U+FFFD per bad sequence is pinned exactly. A cut sequence gives one, the
    // encoded surrogate gives two and the value past U+10FFFF gives three. Both builds must split
    // bad input in the same places.
    const std::vector<Utf8ToWideCase> cases = {
        {"plain", "中文", L"中文"},
        {"outside the BMP", "\xF0\x9F\x98\x80", L"\U0001F600"},
        {"invalid lead byte",
         "a\xFF"
         "b",
         Wide({'a', 0xFFFD, 'b'})},
        {"sequence cut by ascii",
         "a\xE4\xB8"
         "b",
         Wide({'a', 0xFFFD, 'b'})},
        {"sequence cut by the end", "a\xE4\xB8", Wide({'a', 0xFFFD})},
        {"lone continuation bytes", "\x80\x80", Wide({0xFFFD, 0xFFFD})},
        {"overlong form", "\xC0\xAF", Wide({0xFFFD, 0xFFFD})},
        {"encoded surrogate", "\xED\xA0\x80", Wide({0xFFFD, 0xFFFD})},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Wide({0xFFFD, 0xFFFD, 0xFFFD})},
        {"five-byte form", "\xF8\x88\x80\x80\x80", Wide({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.what;
}

TEST(TextConvert, LoneSurrogatesBecomeReplacementCharacters)
{
    // A high surrogate with no low surrogate after it. In UTF-8 it becomes EF BF BD, which is
    // U+FFFD, and in ANSI it becomes '?'. The next line checks the same for a lone low surrogate.
    const std::wstring lone = Wide({'a', 0xD800, 'z'});
    EXPECT_EQ(WideToUtf8(lone), "a\xEF\xBF\xBDz");
    EXPECT_EQ(WideToAnsi(lone), "a?z");
    EXPECT_EQ(WideToAnsi(Wide({0xDE00})), "?");
}

TEST(TextConvert, RoundTripsThroughEveryForm)
{
    // Mixes CJK text, full-width punctuation and ASCII, all of which exist in GBK, so the round
    // trip through ANSI loses nothing.
    const std::string utf8 = "节点：东京 Tokyo-3（负载 30%）";
    EXPECT_EQ(WideToUtf8(Utf8ToWide(utf8)), utf8);
    EXPECT_EQ(AnsiToUtf8(Utf8ToAnsi(utf8)), utf8);
    EXPECT_EQ(AnsiToWide(WideToAnsi(Utf8ToWide(utf8))), Utf8ToWide(utf8));
}

TEST(TextConvert, LongTextsConvertWhole)
{
    // Longer than any internal buffer, with a bad character in the middle of the run.
    std::wstring wide;
    // 100000 units, and the one at index 50000 is Hangul, which has no GBK form.
    for (int i = 0; i < 100000; ++i) wide += (i == 50000) ? L'한' : L'中';
    const std::string ansi = WideToAnsi(wide);
    // Each 中 takes two GBK bytes and the '?' takes one: 2 × 99999 + 1 = 199999 bytes. The '?'
    // starts at byte 2 × 50000 = 100000.
    ASSERT_EQ(ansi.size(), 2u * 99999 + 1);
    EXPECT_EQ(ansi.substr(100000, 1), "?");
    std::wstring back = AnsiToWide(ansi);
    // Reading back gives one unit per character, so the length matches and only index 50000
    // differs.
    ASSERT_EQ(back.size(), wide.size());
    EXPECT_EQ(back[50000], L'?');
    EXPECT_EQ(back[99999], L'中');
}

} // namespace
