// "softinfo" and "pc_login" over real HTTP against the demo database.
#include "demo_data.h"
#include "digest.h"
#include "demo_service_test.h"
#include "text_convert.h"

namespace kavo::server::test {
namespace {

using LoginApiTest = DemoServiceTest;

TEST_F(LoginApiTest, SoftInfoAnswersVersionsAsTextAndTheHostAsDomain)
{
    const Json::Value answer = ApiJson("softinfo");
    EXPECT_EQ(answer["softver"].asString(), "4.6");
    EXPECT_EQ(answer["dbver"].asString(), "1.0");
    EXPECT_EQ(answer["otherver"].asString(), "1.0");
    EXPECT_EQ(answer["msg"].asString(), "欢迎使用Kavo加速器！");
    // With no domain set, the web links point back at the host the client reached.
    EXPECT_EQ("http://" + answer["domain"].asString(), Base());

    ASSERT_EQ(Admin({"versions", "--softver", "4.61", "--domain", "kavo.example:8080"}).exitCode, 0);
    const Json::Value changed = ApiJson("softinfo");
    EXPECT_EQ(changed["softver"].asString(), "4.61");
    EXPECT_EQ(changed["domain"].asString(), "kavo.example:8080");
}

TEST_F(LoginApiTest, LoginAnswersTheWholeMemberRecord)
{
    const Json::Value answer = ApiJson("pc_login", LoginBody(kDemoUser, kDemoPassword));
    const Json::Value& member = answer["member"];
    ASSERT_TRUE(member.isObject());
    EXPECT_EQ(member["AccessKey"].asString().size(), 32u);
    EXPECT_TRUE(member["user_id"].isIntegral());
    EXPECT_EQ(member["user_name"].asString(), kDemoUser);
    EXPECT_EQ(member["user_endtime"].asString(), "2099-12-31 23:59:59");
    EXPECT_EQ(member["conn_md5"].asInt(), 0);
    EXPECT_EQ(member["group_name"].asString(), "VIP会员");
    EXPECT_EQ(member["group_id"].asInt(), 2);
    EXPECT_EQ(member["radiusids"].asString(), "0,1,2");
    EXPECT_EQ(member["usecount"].asInt(), 1);
    EXPECT_EQ(member["mobile"].asString(), "13800138000");
    EXPECT_TRUE(answer["Error_Code"].isNull());

    // Every login is a login of its own, with a key of its own.
    EXPECT_NE(Login(kDemoUser, kDemoPassword), member["AccessKey"].asString());
}

TEST_F(LoginApiTest, RefusalsCarryAChineseReason)
{
    struct Case
    {
        const char* what;
        std::string body;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unknown user", LoginBody("nobody", kDemoPassword), "用户名或密码错误，请重新输入！"},
        {"wrong password", LoginBody(kDemoUser, "wrong"), "用户名或密码错误，请重新输入！"},
        {"expired account", LoginBody(kDemoExpiredUser, kDemoPassword), "您的账号已到期，请续费后再登录！"},
        {"no d field", "x=1", "登录数据格式错误！"},
        {"d not JSON", "d={\"password\":", "登录数据格式错误！"},
        {"password not a digest", "d={\"password\":\"kavo123\",\"username\":\"demo\"}", "登录数据格式错误！"},
        {"user name not a text", "d={\"password\":\"" + std::string(32, 'a') + "\",\"username\":7}",
         "登录数据格式错误！"},
    };
    for (const Case& c : cases) {
        const Json::Value answer = ApiJson("pc_login", c.body);
        EXPECT_TRUE(IsRefusal(answer)) << c.what;
        EXPECT_EQ(answer["Error_Msg"].asString(), c.message) << c.what;
        EXPECT_TRUE(answer["member"].isNull()) << c.what;
    }
}

TEST_F(LoginApiTest, ChineseNamesArriveInTheClientsCodePageOrInUtf8)
{
    ASSERT_EQ(Admin({"account", "--name", "张三", "--password", "secret"}).exitCode, 0);
    EXPECT_FALSE(Login(Utf8ToAnsi("张三"), "secret").empty()) << "GBK bytes, as the Windows client sends them";
    EXPECT_FALSE(Login("张三", "secret").empty()) << "UTF-8";
}

TEST_F(LoginApiTest, PasswordDigestIsAcceptedInEitherCase)
{
    std::string digest = Md5Hex(kDemoPassword);
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string body = "d={\"password\":\"" + digest + "\",\"username\":\"demo\"}";
    EXPECT_TRUE(ApiJson("pc_login", body)["member"].isObject());
}

} // namespace
} // namespace kavo::server::test
