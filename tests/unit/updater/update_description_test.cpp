/*
 * Tests reading the update description text, deciding from two version strings whether an upgrade
 * is due, and the message shown to a client that is already up to date.
 */
#include "update_description.h"

#include <gtest/gtest.h>

namespace kavo::updater {
namespace {

TEST(ReadUpdateDescription, ReadsSoftMainLikeTheWindowsProfileReader)
{
    // Section and key names match in any case, and values lose surrounding blanks and quotes. A
    // UTF-8 byte order mark is skipped, and only the first VERSION inside [SoftMain] counts. Lines
    // starting with ';' or lacking '=' are skipped, and a value keeps everything after the first
    // '='. An unterminated section header opens no section, and a missing VERSION reads as 1.0.
    const struct
    {
        const char* text;
        const char* version;
        const char* url;
        const char* sha256; // nullptr: key absent
    } kCases[] = {
        {"[SoftMain]\r\nVERSION=4.7\r\nZIPURL=http://h/p/kavo.zip\r\nSHA256=AB12\r\n", "4.7", "http://h/p/kavo.zip",
         "AB12"},
        {"[softmain]\nversion = 4.7 \n zipurl= \"http://h/a b.zip\"\n", "4.7", "http://h/a b.zip", nullptr},
        {"\xEF\xBB\xBF[SoftMain]\nVERSION=2\n", "2", "", nullptr},
        {"[Other]\nVERSION=9\n[SoftMain]\nZIPURL=u\nVERSION=3\nVERSION=8\n", "3", "u", nullptr},
        {"[SoftMain]\n;VERSION=9\nVERSION\nZIPURL=a=b\n", "1.0", "a=b", nullptr},
        {"[SoftMain]\nSHA256=\n", "1.0", "", ""},
        {"", "1.0", "", nullptr},
        {"\x01\xff garbage [ = ]\n[SoftMain\nVERSION=7\n", "1.0", "", nullptr},
    };
    for (const auto& c : kCases) {
        const UpdateDescription d = ReadUpdateDescription(c.text);
        EXPECT_EQ(d.version, c.version) << c.text;
        EXPECT_EQ(d.packageUrl, c.url) << c.text;
        // A null expectation means the key was absent, so the optional must be empty; "" means the
        // key was present with an empty value.
        if (c.sha256)
            EXPECT_EQ(d.packageSha256, std::optional<std::string>(c.sha256)) << c.text;
        else
            EXPECT_FALSE(d.packageSha256) << c.text;
    }
}

TEST(IsUpgradeDue, ComparesAsNumbers)
{
    // Versions compare as numbers, so 4.10 is 4.1 and lies below 4.6. An unreadable newest version
    // is never due, an empty current version is due for 0.1, and "5abc" counts from its leading 5.
    const struct
    {
        const char* current;
        const char* newest;
        bool due;
    } kCases[] = {
        {"4.6", "4.7", true},       {"4.6", "4.6", false},     {"4.600000", "4.6", false}, {"4.6", "4.10", false},
        {"1.000000", "1.0", false}, {"4.6", "garbage", false}, {"", "0.1", true},          {"4.6", "5abc", true},
    };
    for (const auto& c : kCases) EXPECT_EQ(IsUpgradeDue(c.current, c.newest), c.due) << c.current << " -> " << c.newest;
}

TEST(AlreadyNewestText, ShowsTheCurrentVersionWithTwoDecimals)
{
    // The current version is reprinted with two decimals: "4.600000" becomes 4.60 and "1" becomes
    // 1.00.
    EXPECT_EQ(AlreadyNewestText("4.600000"), "当前版本4.60 已经是最新版，无需更新！");
    EXPECT_EQ(AlreadyNewestText("1"), "当前版本1.00 已经是最新版，无需更新！");
}

} // namespace
} // namespace kavo::updater
