// The web pages the client opens: site pages, promotion links and the account's own pages.
#include "demo_data.h"
#include "demo_service_test.h"

namespace kavo::server::test {
namespace {

using WebPagesTest = DemoServiceTest;

// Every page must have the expected status, contain its expected text and use the UTF-8 HTML
// content type, including the 403 and 404 pages. The code parameter carries the access key, and a
// wrong or missing key gives 403.
TEST_F(WebPagesTest, PagesShowTheirTopicAndTheAccountsData)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    struct Case
    {
        std::string path;
        long status;
        const char* contains;
    };
    const std::vector<Case> cases = {
        {"/?p=help", 200, "帮助中心"},
        {"/?p=recharge", 200, "账号充值"},
        {"/?p=usercenter&t=register", 200, "注册账号"},
        {"/?p=usercenter&t=getpass", 200, "找回密码"},
        {"/client.php?p=index&t=fastright", 200, "欢迎使用Kavo加速器！"},
        {"/client.php?p=user&t=xuqi&code=" + key, 200, "2099-12-31 23:59:59"},
        {"/client.php?p=user&t=mobile&code=" + key, 200, "13800138000"},
        {"/client.php?p=user&t=online&code=" + key, 200, "当前没有在线连接"},
        {"/client.php?p=user&t=xuqi&code=nokey", 403, "登录已失效"},
        {"/client.php?p=user&t=online", 403, "登录已失效"},
        {"/?p=nothing", 404, "页面不存在"},
    };
    for (const Case& c : cases) {
        const HttpResult page = HttpGet(Base() + c.path);
        EXPECT_EQ(page.status, c.status) << c.path;
        EXPECT_NE(page.body.find(c.contains), std::string::npos) << c.path;
        EXPECT_EQ(page.Header("content-type"), "text/html; charset=utf-8") << c.path;
    }
}

// u is the URL-encoded target: "%2F%3Fp%3Drecharge" decodes to "/?p=recharge", which is forwarded
// unchanged. Each target in the loop must get 400: absolute and protocol-relative addresses, an
// empty target, tabs, line breaks, NUL and DEL, backslashes, doubled slashes, a bare host name and
// a doubly encoded slash.
TEST_F(WebPagesTest, PromotionLinksForwardOnlyWithinTheSite)
{
    const HttpResult inside = HttpGet(Base() + "/tg.php?t=ty&id=7&u=%2F%3Fp%3Drecharge");
    EXPECT_EQ(inside.status, 302);
    EXPECT_EQ(inside.Header("location"), "/?p=recharge");
    // Browsers drop tabs and line breaks from a Location and read a backslash as a slash.
    for (const char* target :
         {"http%3A%2F%2Fevil.example%2F", "%2F%2Fevil.example", "", "%2F%5Cevil.example", "%2F%09%2Fevil.example",
          "/%09/evil.example", "/%0a/evil.example", "/%0d%0a/evil.example", "%2F%2F%2Fevil.example",
          "/%5C%5Cevil.example", "/\\evil.example", "/a//evil.example", "/%00/evil.example", "/%7f/evil.example",
          "evil.example", "%252F%252Fevil.example"})
        EXPECT_EQ(HttpGet(Base() + "/tg.php?t=ty&id=7&u=" + target).status, 400) << target;
}

TEST_F(WebPagesTest, OnlinePageListsSessionsAndEndsOne)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    // The node name contains HTML markup, so the online page must show it escaped.
    const int id = ApiJson("ss_fastok", "AccessKey=" + key + "&jdip=<b>node</b>")["Ok_Code"].asInt();
    const std::string page = Base() + "/client.php?p=user&t=online&code=" + key;
    const HttpResult listed = HttpGet(page);
    EXPECT_NE(listed.body.find("&lt;b&gt;node&lt;/b&gt;"), std::string::npos) << "escaped";
    // Each session appears in a form field named onlineid, holding that session's id.
    EXPECT_NE(listed.body.find("name=\"onlineid\" value=\"" + std::to_string(id) + "\""), std::string::npos);

    // Posting that id ends the session: the reply reports it ended and lists no connection.
    // Posting the same id again gives the not-found message.
    const HttpResult ended = HttpPost(page, "onlineid=" + std::to_string(id));
    EXPECT_NE(ended.body.find("连接已断开"), std::string::npos);
    EXPECT_NE(ended.body.find("当前没有在线连接"), std::string::npos);
    EXPECT_NE(HttpPost(page, "onlineid=" + std::to_string(id)).body.find("该连接不存在或已结束"), std::string::npos);
}

TEST_F(WebPagesTest, MobilePageBindsAValidNumberOnly)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    const std::string page = Base() + "/client.php?p=user&t=mobile&code=" + key;
    // A malformed number is rejected. A valid one is stored, as the mobile field of a fresh login
    // then shows.
    EXPECT_NE(HttpPost(page, "mobile=12ab").body.find("手机号格式不正确"), std::string::npos);
    EXPECT_NE(HttpPost(page, "mobile=13912345678").body.find("手机号已绑定"), std::string::npos);
    const Json::Value member = ApiJson("pc_login", LoginBody(kDemoUser, kDemoPassword))["member"];
    EXPECT_EQ(member["mobile"].asString(), "13912345678");
}

} // namespace
} // namespace kavo::server::test
