// The raw-key text SQLCipher receives for the encrypted catalogue (the PBKDF2 under it is checked against
// published vectors with the rest of the crypto binding).
#include "database_key.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
