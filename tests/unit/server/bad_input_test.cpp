// Hostile and broken requests: each gets a refusal envelope or an HTTP 4xx, the service keeps running,
// and the database does not change.
#include "demo_data.h"
#include "demo_service_test.h"
#include "json_answer.h"
#include "store.h"

namespace kavo::server::test {
namespace {

class BadInputTest : public DemoServiceTest
{
protected:
    // The whole store as text, compared before and after the hostile requests.
    std::string Snapshot() { return Store(Db()).Snapshot(); }
};

// A request counts as refused on an HTTP 4xx, or on a 200 whose body parses to a refusal envelope.
// Any other answer, such as a 500 or a normal answer, fails the case.
bool RefusedOrClientError(const HttpResult& result)
{
    if (result.status >= 400 && result.status < 500) return true;
    Json::Value json;
    return result.status == 200 && ParseJson(result.body, json) && IsRefusal(json);
}

TEST_F(BadInputTest, RefusedWithoutChangingTheDatabase)
{
    const std::string quote = "x' OR '1'='1";
    const std::string drop = "1; DROP TABLE accounts;--";
    struct Case
    {
        const char* what;
        std::string operation;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"malformed login JSON", "pc_login", "d={\"username\":\"demo\",\"password\""},
        {"login JSON of the wrong shape", "pc_login", "d=[1,2,3]"},
        {"two JSON values", "pc_login", "d={} {}"},
        {"quote in the user name", "pc_login", LoginBody(quote, kDemoPassword)},
        {"statement in the user name", "pc_login", LoginBody(drop, kDemoPassword)},
        {"missing AccessKey", "ss_fastok", "jdip=127.0.0.1"},
        {"quote in the AccessKey", "ss_fastok", "AccessKey=" + quote + "&jdip=127.0.0.1"},
        {"statement in the AccessKey", "outline", "AccessKey=" + drop},
        {"bytes that are no text in the AccessKey", "outline", "AccessKey=\xff\xfe\x01"},
        {"NUL in the user name", "pc_login",
         "d={\"password\":\"" + std::string(32, 'a') + "\",\"username\":\"a\\u0000b\"}"},
        {"statement in the session id", "ss_overfast", "AccessKey=x&onlineid=" + drop},
        {"unknown operation", "pc_format_disk", ""},
        {"empty operation", "", ""},
        {"ten megabytes", "pc_login", "d=" + std::string(10 << 20, 'a')},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        const HttpResult result = Api(c.operation, c.body);
        // A body far over the limit may also be cut off while it is still being sent.
        EXPECT_TRUE(RefusedOrClientError(result) || (c.body.size() > (1 << 20) && result.code == CURLE_SEND_ERROR))
            << c.what << ": " << result.status << " " << result.body.substr(0, 200);
    }
    // The quote text used as a region filter matches no node, because it is taken as literal text.
    const std::string quoteRegion = ApiJson("pc_Get_FuZai", "like=" + quote)["list"].toStyledString();
    EXPECT_EQ(quoteRegion, "[]\n");
    EXPECT_EQ(Snapshot(), before);
    // Operations sent as GET are answered with 405.
    EXPECT_EQ(HttpGet(ApiUrl(Base(), "vpnlist")).status, 405) << "operations are POSTs";
    EXPECT_FALSE(Login(kDemoUser, kDemoPassword).empty()) << "the service still works";
}

TEST_F(BadInputTest, ServiceDataIsStoredAsGiven)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    // Text full of SQL characters, sent as a node address, must start a session (an id above 0)
    // and show up unchanged in the admin session list.
    const std::string node = "n'); DELETE FROM sessions;--";
    const int id = ApiJson("ss_fastok", "AccessKey=" + key + "&jdip=" + node)["Ok_Code"].asInt();
    ASSERT_GT(id, 0);
    EXPECT_NE(Admin({"sessions"}).output.find(node), std::string::npos);
}

} // namespace
} // namespace kavo::server::test
