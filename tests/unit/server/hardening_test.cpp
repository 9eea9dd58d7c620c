// The service facing hostile clients: admin endpoints off unless asked for and then guarded by a token,
// login rate limits with one refusal text, the form size limit, keys that expire, nothing secret in the
// log, and slow connections from one address that must not starve everyone else.
#include "demo_data.h"
#include "demo_service_test.h"
#include "json_answer.h"
#include "sql_connection.h"
#include "store.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

namespace kavo::server::test {
namespace {

class HardeningTest : public DemoServiceTest
{
protected:
    std::string Refusal(const std::string& body) { return ApiJson("pc_login", body)["Error_Msg"].asString(); }
};

const std::string kBadCredentials = "用户名或密码错误，请重新输入！";
const std::string kTooManyAttempts = "登录尝试过于频繁，请稍后再试！";

TEST_F(HardeningTest, AdminEndpointsAreOffUnlessAskedForAndThenNeedTheToken)
{
    ServiceProcess plain({"--db", Db(), "--listen", "127.0.0.1:0"});
    EXPECT_EQ(HttpGet(plain.Base() + "/admin/faults", AdminHeaders()).status, 404) << "off by default";
    EXPECT_EQ(HttpPost(plain.Base() + "/admin/faults", "* * close", AdminHeaders()).status, 404);

    const std::string token = std::string("Authorization: Bearer ") + kTestAdminToken;
    struct Case
    {
        const char* what;
        std::vector<std::string> headers;
        long status;
    };
    const std::vector<Case> cases = {
        {"no token", {"Content-Type: text/plain"}, 403},
        {"wrong token", {"Authorization: Bearer test-admin-token-0123456788", "Content-Type: text/plain"}, 403},
        {"token without Bearer", {std::string("Authorization: ") + kTestAdminToken, "Content-Type: text/plain"}, 403},
        {"a web page's form", {token, "Content-Type: application/x-www-form-urlencoded"}, 403},
        {"another site's origin", {token, "Content-Type: text/plain", "Origin: http://evil.example"}, 403},
        {"the token", {token, "Content-Type: text/plain"}, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpPost(Base() + "/admin/faults", "* softinfo empty", c.headers).status, c.status) << c.what;
    EXPECT_EQ(HttpGet(Base() + "/admin/faults").status, 403) << "reading needs the token too";

    std::ofstream(folder_.File("short-token")) << "short\n";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"serve", "--db", Db(), "--admin"},
          std::vector<std::string>{"serve", "--db", Db(), "--admin", "--admin-token-file", folder_.File("short-token")},
          std::vector<std::string>{"serve", "--db", Db(), "--admin", "--admin-token-file", folder_.File("none")}})
        EXPECT_EQ(RunServerCommand(arguments).exitCode, 2) << arguments.back();
}

TEST_F(HardeningTest, UnknownUserAndWrongPasswordGetOneAnswer)
{
    EXPECT_EQ(Api("pc_login", LoginBody("nobody", kDemoPassword)).body,
              Api("pc_login", LoginBody(kDemoUser, "wrong")).body);
}

TEST_F(HardeningTest, WrongPasswordsLockTheAccountForAWhile)
{
    StartService({"127.0.0.1:0"}, {"--login-failures-per-account", "3"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Refusal(LoginBody(kDemoUser, "guess" + std::to_string(i))), kBadCredentials);
    EXPECT_EQ(Refusal(LoginBody(kDemoUser, kDemoPassword)), kTooManyAttempts) << "even the right password";
    for (int i = 0; i < 3; ++i) Refusal(LoginBody("nobody", "guess"));
    EXPECT_EQ(Refusal(LoginBody("nobody", "guess")), kTooManyAttempts) << "unknown names alike";
    const CommandResult added = Admin({"account", "--name", "other", "--password", "secret"});
    ASSERT_EQ(added.exitCode, 0) << added.output;
    EXPECT_FALSE(Login("other", "secret").empty()) << "other accounts are not locked";
}

TEST_F(HardeningTest, OneAddressGetsALimitedNumberOfAttempts)
{
    StartService({"127.0.0.1:0"}, {"--login-attempts-per-address", "4"});
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Login(kDemoUser, kDemoPassword).empty()) << i;
    EXPECT_EQ(Refusal(LoginBody(kDemoUser, kDemoPassword)), kTooManyAttempts);
}

TEST_F(HardeningTest, FormsOverTheLimitAre413)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    struct Case
    {
        size_t bytes;
        long status;
    };
    for (const Case& c : {Case{8 << 10, 200}, Case{(8 << 10) + 1, 413}, Case{100 << 10, 413}}) {
        const std::string body = "AccessKey=" + key + "&jdip=" + std::string(c.bytes - key.size() - 16, 'a');
        ASSERT_EQ(body.size(), c.bytes);
        const HttpResult result = Api("ss_fastonline", body);
        EXPECT_EQ(result.status, c.status) << c.bytes;
        Json::Value json;
        EXPECT_TRUE(ParseJson(result.body, json) && IsRefusal(json)) << result.body;
    }
}

TEST_F(HardeningTest, KeysExpireAfterTheirLifetime)
{
    struct Case
    {
        int ageDays;
        bool valid;
    };
    for (const Case& c : {Case{29, true}, Case{31, false}}) {
        const std::string key = Login(kDemoUser, kDemoPassword);
        OpenSqlConnection(Db(), false)
            ->Run("UPDATE logins SET issued = ? WHERE access_key = ?",
                  {std::int64_t(std::time(nullptr)) - std::int64_t(c.ageDays) * 86400, key});
        const Json::Value answer = ApiJson("outline", "AccessKey=" + key);
        EXPECT_EQ(IsRefusal(answer), !c.valid) << c.ageDays << " days: " << ToJsonText(answer);
        EXPECT_EQ(HttpGet(Base() + "/client.php?p=user&t=xuqi&code=" + key).status, c.valid ? 200 : 403) << c.ageDays;
    }
    StartService({"127.0.0.1:0"}, {"--key-lifetime-days", "1"});
    const std::string key = Login(kDemoUser, kDemoPassword);
    OpenSqlConnection(Db(), false)->Run("UPDATE logins SET issued = issued - 2 * 86400 WHERE access_key = ?", {key});
    EXPECT_TRUE(IsRefusal(ApiJson("outline", "AccessKey=" + key))) << "the lifetime is configurable";
}

TEST_F(HardeningTest, NoPasswordOrKeyReachesTheLog)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    const int id = ApiJson("ss_fastok", "AccessKey=" + key + "&jdip=127.0.0.1")["Ok_Code"].asInt();
    ApiJson("ss_fastonline", "AccessKey=" + key + "&onlineid=" + std::to_string(id));
    HttpGet(Base() + "/client.php?p=user&t=xuqi&code=" + key);
    HttpPost(Base() + "/client.php?p=user&t=mobile&code=" + key, "mobile=13800000000");
    SetServiceFaults(Base(), "");
    const std::string log = ReadLogOnce("/admin/faults");
    ASSERT_NE(log.find("ss_fastonline"), std::string::npos);
    for (const std::string& secret :
         {key, LoginBody(kDemoUser, kDemoPassword).substr(15, 32), std::string(kTestAdminToken)})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
}

TEST_F(HardeningTest, OldKeysAndSessionsArePruned)
{
    const std::string oldKey = Login(kDemoUser, kDemoPassword);
    const std::string key = Login(kDemoUser, kDemoPassword);
    const int oldSession = ApiJson("ss_fastok", "AccessKey=" + key + "&jdip=a")["Ok_Code"].asInt();
    ApiJson("ss_overfast", "AccessKey=" + key + "&onlineid=" + std::to_string(oldSession));
    const int liveSession = ApiJson("ss_fastok", "AccessKey=" + key + "&jdip=b")["Ok_Code"].asInt();
    ASSERT_GT(liveSession, 0);
    const std::unique_ptr<SqlConnection> db = OpenSqlConnection(Db(), false);
    const std::int64_t longAgo = std::int64_t(std::time(nullptr)) - 40 * 86400;
    db->Run("UPDATE logins SET issued = ? WHERE access_key = ?", {longAgo, oldKey});
    db->Run("UPDATE sessions SET ended = ? WHERE id = ?", {longAgo, std::int64_t{oldSession}});
    EXPECT_EQ(Store(Db()).PruneOld(), 2);
    auto count = [&db](const std::string& sql) {
        std::int64_t n = -1;
        db->Query(sql, {}, [&](const SqlRow& row) { n = row.Int(0); });
        return n;
    };
    EXPECT_EQ(count("SELECT count(*) FROM logins"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sessions"), 1);
    EXPECT_EQ(ApiJson("ss_fastonline", "AccessKey=" + key + "&onlineid=" + std::to_string(liveSession))["Ok_Code"],
              liveSession)
        << "the live session and its key stay";

    Store store(Db());
    // Each key a second older than the next.
    for (int i = 0; i < Store::kKeysPerAccount + 5; ++i) {
        db->Run("UPDATE logins SET issued = issued - 1");
        store.RecordLogin(1, "key" + std::to_string(i));
    }
    EXPECT_EQ(count("SELECT count(*) FROM logins WHERE account_id = 1"), Store::kKeysPerAccount)
        << "one account's keys are capped";
    EXPECT_EQ(count("SELECT count(*) FROM logins WHERE access_key = 'key104'"), 1) << "the newest stay";
    for (int i = 0; i < Store::kKeysPerAccount + 5; ++i) {
        const std::string key = "same-second" + std::to_string(i);
        store.RecordLogin(1, key);
        EXPECT_EQ(count("SELECT count(*) FROM logins WHERE access_key = '" + key + "'"), 1)
            << "a key just issued is never the one the cap removes";
    }
}

// A connection from sourceAddress that sends half a request and then nothing.
int OpenSlowConnection(const std::string& sourceAddress, const std::string& base)
{
    const size_t colon = base.rfind(':');
    const int port = std::stoi(base.substr(colon + 1));
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (bind(sock, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(sock, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        close(sock);
        return -1;
    }
    const char partial[] = "POST /client.php?p=apipc&t=softinfo HTTP/1.1\r\nHost: x\r\n";
    (void)!send(sock, partial, sizeof partial - 1, MSG_NOSIGNAL);
    return sock;
}

TEST_F(HardeningTest, SlowConnectionsFromOneAddressDoNotStarveOthers)
{
    StartService({"127.0.0.1:0"}, {"--read-timeout", "30", "--keep-alive-timeout", "30"});
    std::vector<int> slow;
    for (int i = 0; i < 200; ++i) {
        const int sock = OpenSlowConnection("127.0.0.9", Base());
        ASSERT_GE(sock, 0) << i;
        slow.push_back(sock);
    }
    // Without the limit these would hold every request thread for the 30 s time-out.
    const HttpResult answer = HttpPost(ApiUrl(Base(), "softinfo"), "", 10000);
    EXPECT_EQ(answer.status, 200) << answer.code;
    for (int sock : slow) close(sock);
}

} // namespace
} // namespace kavo::server::test
