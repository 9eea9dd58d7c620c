// How request bodies are read and logged: "&"-joined pairs without percent-encoding, client texts in
// UTF-8 or the ANSI code page, and passwords masked in the request log.
#include "demo_data.h"
#include "demo_service_test.h"
#include "digest.h"
#include "form_fields.h"
#include "request_log.h"
#include "text_convert.h"

namespace kavo::server::test {
namespace {

TEST(FormFields, PairsAreTakenByteForByte)
{
    struct Case
    {
        const char* body;
        const char* name;
        std::optional<std::string> value;
    };
    const std::vector<Case> cases = {
        {"AccessKey=abc&onlineid=7", "onlineid", "7"},
        {"d={\"a\":\"x=y\"}\n", "d", "{\"a\":\"x=y\"}\n"},
        {"like=a+b%20c", "like", "a+b%20c"},
        {"a=1&&a=2", "a", "1"},
        {"flag&b=", "flag", ""},
        {"b=", "b", ""},
        {"", "a", std::nullopt},
        {"=orphan", "", "orphan"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormFields::Parse(c.body).Get(c.name), c.value) << c.body;
}

TEST(FormFields, ClientTextBecomesUtf8)
{
    EXPECT_EQ(ClientTextToUtf8("全部"), "全部");
    EXPECT_EQ(ClientTextToUtf8(Utf8ToAnsi("全部")), "全部");
    EXPECT_EQ(ClientTextToUtf8(Utf8ToAnsi("香港-高速01")), "香港-高速01");
    EXPECT_EQ(ClientTextToUtf8("ascii"), "ascii");
}

TEST(RequestLog, SecretsAreMasked)
{
    const std::string digest = Md5Hex("secret");
    struct Case
    {
        std::string body;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"d={\"password\":\"" + digest + "\",\"username\":\"demo\"}\n",
         "d={\"password\":\"***\",\"username\":\"demo\"}"},
        {"d={\"password\":\"" + digest, "d=***"},
        {"AccessKey=k&onlineid=3", "AccessKey=***&onlineid=3"},
        {"code=k&mobile=13800000000", "code=***&mobile=13800000000"},
        {"user=a&Password=x&pwd=y", "user=a&Password=***&pwd=***"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskSecrets(c.body), c.logged) << c.body;
}

TEST(RequestLog, OneLinePerRequestWhateverTheBody)
{
    const std::string line = FormatRequestLogLine(
        {"127.0.0.2:1433", "127.0.0.1", "POST", "pc_Get_FuZai", "like=" + Utf8ToAnsi("全部") + "\n", 200, 1500});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("127.0.0.2:1433 127.0.0.1 POST pc_Get_FuZai [like=\\xc8\\xab\\xb2\\xbf\\x0a] 200 1.5ms"),
              std::string::npos)
        << line;
}

using RequestLogServiceTest = DemoServiceTest;

TEST_F(RequestLogServiceTest, TheServiceLogsEveryRequestWithoutThePassword)
{
    Login(kDemoUser, kDemoPassword);
    ApiJson("pc_Get_FuZai", "like=全部");
    HttpGet(Base() + "/?p=help");
    // A line is written once its answer has gone out; stopping the service waits for the last one.
    service_.reset();
    const std::string log = ReadLog();
    EXPECT_EQ(log.find(Md5Hex(kDemoPassword)), std::string::npos);
    for (const char* expected : {"POST pc_login [d={\"password\":\"***\",\"username\":\"demo\"}] 200",
                                 "POST pc_Get_FuZai [like=\\xe5\\x85\\xa8\\xe9\\x83\\xa8] 200", "GET / [] 200"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
}

} // namespace
} // namespace kavo::server::test
