// The key stretching behind the encrypted catalogue: the crypto binding of each build against published
// PBKDF2-HMAC-SHA256 vectors, and the raw-key text SQLCipher receives.
#include "database_key.h"
#include "pbkdf2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const std::vector<unsigned char>& bytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

struct Vector
{
    const char* password;
    const char* salt;
    unsigned rounds;
    size_t size;
    const char* derived;
};

TEST(DatabaseKey, Pbkdf2MatchesPublishedVectors)
{
    const std::vector<Vector> vectors = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Vector& v : vectors) {
        std::vector<unsigned char> out(v.size);
        ASSERT_TRUE(Pbkdf2HmacSha256(v.password, v.salt, v.rounds, out.data(), out.size())) << v.password;
        EXPECT_EQ(Hex(out), v.derived) << v.password << " " << v.rounds;
    }
}

TEST(DatabaseKey, RawKeyIsStableAndDiffersPerKey)
{
    const std::string a = SqlCipherRawKey("lunepard");
    ASSERT_EQ(a.size(), 2 + 64 + 1u);
    EXPECT_EQ(a.substr(0, 2), "x'");
    EXPECT_EQ(a.back(), '\'');
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef", 2), a.size() - 1);
    EXPECT_EQ(SqlCipherRawKey("lunepard"), a);
    EXPECT_NE(SqlCipherRawKey("lunepare"), a);
    EXPECT_NE(SqlCipherRawKey(""), SqlCipherRawKey(" "));
}

} // namespace
