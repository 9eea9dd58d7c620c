// The digest and the link encoding are compared by the service byte for byte.
#include "my_md5.h"
#include "zel_public.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DigestCase
{
    std::string in;
    const char* digest;
};

TEST(MyMD5, MatchesTheRfc1321TestSuite)
{
    const std::vector<DigestCase> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        char out[MyMD5::kDigestTextSize];
        MyMD5::MD5String(c.in.c_str(), out);
        EXPECT_STREQ(out, c.digest) << '"' << c.in << '"';
        EXPECT_EQ(MyMD5::MD5String(std::string_view(c.in)), c.digest);
    }
}

TEST(MyMD5, DigestsEveryLengthAroundTheBlockBoundary)
{
    // 55, 56 and 64 bytes put the length field into the same, the next, and a whole extra block.
    const std::vector<DigestCase> cases = {
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {"\xC3\xDC\xC2\xEB", "d2293e30f0c964c5f6242486aa8a483c"}, // GBK bytes of a password, as the login digests
    };
    for (const auto& c : cases) EXPECT_EQ(MyMD5::MD5String(std::string_view(c.in)), c.digest) << c.in.size();
}

struct UrlCase
{
    std::string in;
    std::string out;
};

TEST(CZelPublic, UrlEncodeKeepsOnlyUnreservedCharacters)
{
    const std::vector<UrlCase> cases = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b"},
        {"http://x/y?a=1&b=2", "http%3A%2F%2Fx%2Fy%3Fa%3D1%26b%3D2"},
        {"100%+", "100%25%2B"},
        {"\xD6\xD0\xCE\xC4", "%D6%D0%CE%C4"}, // GBK "中文": every byte on its own, upper-case digits
        {"\x7F\x80\xFF", "%7F%80%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(CZelPublic::UrlEncode(std::string_view(c.in)), c.out) << c.in;
}

TEST(CZelPublic, UrlEncodeNeverWritesPastTheBuffer)
{
    // A 264-byte buffer as the web-link builder uses, and smaller ones that cut the text at a whole group.
    const std::string target(200, '/');
    std::vector<char> buffer(264 + 8, '#');
    EXPECT_EQ(CZelPublic::UrlEncode(target.c_str(), buffer.data(), 264), 600u);
    EXPECT_EQ(std::string(buffer.data()).size(), 261u); // 87 whole "%2F" groups fit before the zero
    EXPECT_EQ(buffer[264], '#');

    char small[5] = {'#', '#', '#', '#', '#'};
    EXPECT_EQ(CZelPublic::UrlEncode("a b", small, 4), 5u);
    EXPECT_STREQ(small, "a"); // "%20" does not fit behind "a" with the zero
    EXPECT_EQ(small[4], '#');
    EXPECT_EQ(CZelPublic::UrlEncode("abc", nullptr, 0), 3u);
}

} // namespace
