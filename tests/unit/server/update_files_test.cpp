// Update descriptions ("updateini", "otherini") and packages, fetched the way the updater does: HEAD, then
// GET, following redirects, with and without Content-Length.
#include "demo_service_test.h"
#include "digest.h"

#include <fstream>

namespace kavo::server::test {
namespace {

class UpdateFilesTest : public DemoServiceTest
{
protected:
    // Writes a 300000-byte program package into the package folder and registers both versions.
    // The data package is named but never written, so otherini carries no digest for it.
    void SetUp() override
    {
        DemoServiceTest::SetUp();
        package_ = std::string(300000, '\0');
        // A varying byte pattern with values below 251, so a truncated or shifted body would not
        // compare equal.
        for (size_t i = 0; i < package_.size(); ++i) package_[i] = static_cast<char>(i * 7919 % 251);
        std::ofstream(Packages() + "/kavo-4.7.zip", std::ios::binary) << package_;
        ASSERT_EQ(Admin({"versions", "--softver", "4.7", "--otherver", "2.5", "--soft-package", "kavo-4.7.zip",
                         "--other-package", "data-2.5.zip"})
                      .exitCode,
                  0);
    }

    // The value of KEY in the description text, or "(missing)".
    static std::string IniValue(const std::string& text, const std::string& key)
    {
        // The key must start a line, so a key on the first line is never found; the description's
        // first line is the section name. start skips the newline and "=", so for
        // "\nVERSION=4.7\r\n" the value is read from at + 7 + 2. With no line end after the value,
        // npos - start takes the rest of the text.
        const size_t at = text.find("\n" + key + "=");
        if (at == std::string::npos) return "(missing)";
        const size_t start = at + key.size() + 2;
        return text.substr(start, text.find_first_of("\r\n", start) - start);
    }

    std::string package_;
};

TEST_F(UpdateFilesTest, DescriptionsNameVersionPackageAndDigest)
{
    const HttpResult program = HttpGet(ApiUrl(Base(), "updateini"));
    ASSERT_EQ(program.status, 200);
    EXPECT_EQ(program.body.rfind("[SoftMain]\r\n", 0), 0u);
    EXPECT_EQ(IniValue(program.body, "VERSION"), "4.7");
    EXPECT_EQ(IniValue(program.body, "ZIPURL"), Base() + "/packages/kavo-4.7.zip");
    EXPECT_EQ(IniValue(program.body, "SHA256"), Sha256Hex(package_));

    const HttpResult data = HttpGet(ApiUrl(Base(), "otherini"));
    EXPECT_EQ(IniValue(data.body, "VERSION"), "2.5");
    EXPECT_EQ(IniValue(data.body, "ZIPURL"), Base() + "/packages/data-2.5.zip");
    EXPECT_EQ(IniValue(data.body, "SHA256"), "(missing)") << "the package file does not exist";

    // A HEAD must announce the same length as the GET body, and a POST must return the same body.
    const HttpResult head = HttpHead(ApiUrl(Base(), "updateini"));
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.Header("content-length"), std::to_string(program.body.size()));
    EXPECT_EQ(HttpPost(ApiUrl(Base(), "updateini"), "").body, program.body);

    // With the package cleared, ZIPURL is still present but empty, so the expected value is "" and
    // not "(missing)".
    ASSERT_EQ(Admin({"versions", "--soft-package", ""}).exitCode, 0);
    EXPECT_EQ(IniValue(HttpGet(ApiUrl(Base(), "updateini")).body, "ZIPURL"), "") << "no package offered";
}

// The query options set how many 302 hops come before the package and whether Content-Length is
// sent. Each hop must point back to the same package path.
TEST_F(UpdateFilesTest, PackagesWithAndWithoutLengthAndThroughRedirects)
{
    struct Case
    {
        const char* what;
        const char* query;
        bool hasLength;
        int redirects;
    };
    const std::vector<Case> cases = {
        {"plain", "", true, 0},
        {"no Content-Length", "?nolength=1", false, 0},
        {"three redirects", "?redirects=3", true, 3},
        {"redirects, then no length", "?redirects=2&nolength=1", false, 2},
    };
    for (const Case& c : cases) {
        std::string url = Base() + "/packages/kavo-4.7.zip" + c.query;
        // Redirects are followed here by HEAD requests only. Perform does not follow them on its
        // own, so each 302 is seen.
        for (int hop = 0; hop < c.redirects; ++hop) {
            const HttpResult head = HttpHead(url);
            ASSERT_EQ(head.status, 302) << c.what << " hop " << hop;
            url = head.Header("location");
            EXPECT_EQ(url.rfind(Base() + "/packages/kavo-4.7.zip", 0), 0u) << c.what << ": the name stays";
        }
        const HttpResult head = HttpHead(url);
        EXPECT_EQ(head.status, 200) << c.what;
        EXPECT_EQ(head.Has("content-length"), c.hasLength) << c.what;
        const HttpResult get = HttpGet(url);
        EXPECT_EQ(get.status, 200) << c.what;
        EXPECT_EQ(get.Has("content-length"), c.hasLength) << c.what;
        if (c.hasLength) {
            EXPECT_EQ(get.Header("content-length"), std::to_string(package_.size())) << c.what;
        }
        // EXPECT_TRUE is used so that a failure does not print two 300000-byte strings.
        EXPECT_TRUE(get.body == package_) << c.what;
    }
}

TEST_F(UpdateFilesTest, OnlyFilesOfThePackageFolderAreServed)
{
    // This file lies in the scratch folder. No request below may return its text, and each must
    // answer with a status of 400 or more.
    std::ofstream(folder_.File("secret.txt")) << "not a package";
    for (const char* path : {"/packages/../secret.txt", "/packages/..%2Fsecret.txt", "/packages/missing.zip",
                             "/packages/%2E%2E", "/packages/"}) {
        const HttpResult result = HttpGet(Base() + path);
        EXPECT_GE(result.status, 400) << path;
        EXPECT_EQ(result.body.find("not a package"), std::string::npos) << path;
    }
}

TEST_F(UpdateFilesTest, RedirectsAndNoLengthCanBeSwitchedOnForZipUrl)
{
    // These version settings must show up as the redirects and nolength query options on the
    // advertised ZIPURL.
    ASSERT_EQ(Admin({"versions", "--package-redirects", "2", "--package-no-length", "1"}).exitCode, 0);
    const std::string text = HttpGet(ApiUrl(Base(), "updateini")).body;
    EXPECT_EQ(IniValue(text, "ZIPURL"), Base() + "/packages/kavo-4.7.zip?redirects=2&nolength=1");
}

} // namespace
} // namespace kavo::server::test
