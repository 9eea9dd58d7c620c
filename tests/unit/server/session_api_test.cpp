// The online session life cycle: "ss_fastok" opens, "ss_fastonline" keeps alive, "ss_overfast" closes,
// "outline" ends the sessions of the account's other logins.
#include "demo_data.h"
#include "demo_service_test.h"

namespace kavo::server::test {
namespace {

// Call sends "AccessKey=<key>" followed by extra, so extra must begin with "&".
class SessionApiTest : public DemoServiceTest
{
protected:
    Json::Value Call(const std::string& operation, const std::string& key, const std::string& extra = "")
    {
        return ApiJson(operation, "AccessKey=" + key + extra);
    }
    // Ok_Code carries the new session's id. A refusal has no Ok_Code, and jsoncpp turns a missing
    // member into 0, which callers check with ASSERT_GT.
    int OpenSession(const std::string& key) { return Call("ss_fastok", key, "&jdip=127.0.0.1")["Ok_Code"].asInt(); }
};

// The steps depend on each other in order: open, keep alive, a second open refused, close, and
// then a new open allowed.
TEST_F(SessionApiTest, OkOnlineOverLifeCycle)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    const int id = OpenSession(key);
    ASSERT_GT(id, 0);
    const std::string onlineId = "&onlineid=" + std::to_string(id);

    const Json::Value alive = Call("ss_fastonline", key, onlineId);
    EXPECT_FALSE(IsRefusal(alive));
    EXPECT_NE(alive["Ok_Code"].asInt(), 0);
    // The admin listing shows each session as its id, the account name and the node, separated by
    // tabs.
    EXPECT_NE(Admin({"sessions"}).output.find(std::to_string(id) + "\tdemo\t127.0.0.1"), std::string::npos);

    EXPECT_TRUE(IsRefusal(Call("ss_fastok", key, "&jdip=127.0.0.1"))) << "usecount 1 allows one session";

    const Json::Value over = Call("ss_overfast", key, onlineId);
    EXPECT_FALSE(IsRefusal(over));
    EXPECT_TRUE(IsRefusal(Call("ss_fastonline", key, onlineId))) << "an ended session is not kept alive";
    EXPECT_TRUE(IsRefusal(Call("ss_overfast", key, onlineId))) << "nor ended twice";
    // The new id must be greater than the ended one, so ids are not handed out again.
    EXPECT_GT(OpenSession(key), id) << "the slot is free again";
}

// A second account with its own key must not be able to keep alive or end a session of the demo
// account.
TEST_F(SessionApiTest, SessionsBelongToTheirAccount)
{
    ASSERT_EQ(Admin({"account", "--name", "other", "--password", "pw", "--usecount", "3"}).exitCode, 0);
    const std::string mine = Login(kDemoUser, kDemoPassword);
    const std::string theirs = Login("other", "pw");
    const std::string onlineId = "&onlineid=" + std::to_string(OpenSession(mine));
    EXPECT_TRUE(IsRefusal(Call("ss_fastonline", theirs, onlineId)));
    EXPECT_TRUE(IsRefusal(Call("ss_overfast", theirs, onlineId)));
    EXPECT_FALSE(IsRefusal(Call("ss_fastonline", mine, onlineId)));
}

// With usecount 2, two logins can each open a session. outline from the second login ends only the
// first login's session, and its Ok_Code counts the sessions it ended.
TEST_F(SessionApiTest, OutlineEndsTheOtherLoginsSessionsOnly)
{
    ASSERT_EQ(Admin({"account", "--name", kDemoUser, "--usecount", "2"}).exitCode, 0);
    const std::string first = Login(kDemoUser, kDemoPassword);
    const std::string second = Login(kDemoUser, kDemoPassword);
    const std::string firstSession = "&onlineid=" + std::to_string(OpenSession(first));
    const std::string secondSession = "&onlineid=" + std::to_string(OpenSession(second));

    const Json::Value kicked = Call("outline", second);
    EXPECT_FALSE(IsRefusal(kicked));
    EXPECT_EQ(kicked["Ok_Code"].asInt(), 1) << "one session ended";
    EXPECT_TRUE(IsRefusal(Call("ss_fastonline", first, firstSession)));
    EXPECT_FALSE(IsRefusal(Call("ss_fastonline", second, secondSession)));
}

TEST_F(SessionApiTest, AdminCanEndASession)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    const int id = OpenSession(key);
    // The admin can end a session directly; ending the same id a second time must give a non-zero
    // exit.
    ASSERT_EQ(Admin({"sessions", "--end", std::to_string(id)}).exitCode, 0);
    EXPECT_TRUE(IsRefusal(Call("ss_fastonline", key, "&onlineid=" + std::to_string(id))));
    EXPECT_NE(Admin({"sessions", "--end", std::to_string(id)}).exitCode, 0);
}

TEST_F(SessionApiTest, BadKeysAndIdsAreRefused)
{
    const std::string key = Login(kDemoUser, kDemoPassword);
    struct Case
    {
        const char* operation;
        std::string body;
    };
    // The cases are: no key, an empty key, an unknown key of the usual shape, ss_fastok without
    // jdip, an onlineid that is not a number, is negative or overflows, and ss_overfast without an
    // onlineid.
    const std::vector<Case> cases = {
        {"outline", ""},
        {"outline", "AccessKey="},
        {"ss_fastok", "AccessKey=0123456789abcdef0123456789abcdef&jdip=127.0.0.1"},
        {"ss_fastok", "AccessKey=" + key}, // no node
        {"ss_fastonline", "AccessKey=" + key + "&onlineid=abc"},
        {"ss_fastonline", "AccessKey=" + key + "&onlineid=-1"},
        {"ss_fastonline", "AccessKey=" + key + "&onlineid=99999999999999999999999"},
        {"ss_overfast", "AccessKey=" + key},
    };
    for (const Case& c : cases) EXPECT_TRUE(IsRefusal(ApiJson(c.operation, c.body))) << c.operation << " " << c.body;
}

} // namespace
} // namespace kavo::server::test
