// Several service processes on one PostgreSQL database, as the client's built-in hosts would be: a key
// issued by one works on the others, the session limit and "outline" hold across them, a load set by the
// operator reaches every instance's kept answers, two instances racing for an account's last session give
// it to exactly one, and a database that goes away and comes back fails requests only while it is away.
#include "demo_data.h"
#include "demo_service_test.h"
#include "json_answer.h"
#include "pg_cluster.h"
#include "store.h"

#include <atomic>
#include <thread>

namespace kavo::server::test {
namespace {

class MultiInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db_ = PgCluster::Shared().NewDatabase();
        ASSERT_EQ(RunServerCommand({"init-demo", "--db", db_}).exitCode, 0);
        for (const char* address : {"127.0.0.2:0", "127.0.0.3:0", "127.0.0.4:0"})
            instances_.push_back(std::make_unique<ServiceProcess>(
                std::vector<std::string>{"--db", db_, "--listen", address, "--log", folder_.File("requests.log")}));
    }

    Json::Value Ask(size_t instance, const std::string& operation, const std::string& body)
    {
        Json::Value json;
        const HttpResult result = HttpPost(ApiUrl(instances_.at(instance)->Base(), operation), body);
        if (!ParseJson(result.body, json)) json = Json::Value(result.body);
        return json;
    }
    std::string Login(size_t instance)
    {
        return Ask(instance, "pc_login", LoginBody(kDemoUser, kDemoPassword))["member"]["AccessKey"].asString();
    }
    int Open(size_t instance, const std::string& key)
    {
        return Ask(instance, "ss_fastok", "AccessKey=" + key + "&jdip=127.0.0.1")["Ok_Code"].asInt();
    }

    ScratchFolder folder_;
    std::string db_;
    std::vector<std::unique_ptr<ServiceProcess>> instances_;
};

TEST_F(MultiInstanceTest, KeysSessionsOutlineAndLoadsHoldAcrossInstances)
{
    const std::string first = Login(0);
    ASSERT_EQ(first.size(), 32u);
    const int session = Open(1, first);
    ASSERT_GT(session, 0) << "a key issued by one instance works on another";
    EXPECT_TRUE(IsRefusal(Ask(2, "ss_fastok", "AccessKey=" + first + "&jdip=127.0.0.1"))) << "usecount 1 everywhere";
    EXPECT_EQ(Ask(2, "ss_fastonline", "AccessKey=" + first + "&onlineid=" + std::to_string(session))["Ok_Code"],
              session);

    const std::string second = Login(2);
    EXPECT_EQ(Ask(0, "outline", "AccessKey=" + second)["Ok_Code"].asInt(), 1) << "kicks the session opened on B";
    EXPECT_TRUE(IsRefusal(Ask(1, "ss_fastonline", "AccessKey=" + first + "&onlineid=" + std::to_string(session))));
    EXPECT_GT(Open(2, second), 0) << "the slot is free for the new login";

    for (size_t i = 0; i < instances_.size(); ++i) Ask(i, "pc_Get_FuZai", "like=香港"); // every instance keeps it
    ASSERT_EQ(RunServerCommand({"load", "--db", db_, "--jieid", "107", "--fuzai", "77"}).exitCode, 0);
    for (size_t i = 0; i < instances_.size(); ++i) {
        const Json::Value loads = Ask(i, "pc_Get_FuZai", "like=香港");
        int load = -1;
        for (const Json::Value& entry : loads["list"])
            if (entry["jieid"].asInt() == 107) load = entry["fuzai"].asInt();
        EXPECT_EQ(load, 77) << "instance " << i;
    }
}

TEST_F(MultiInstanceTest, TwoInstancesRacingForTheLastSessionGiveItToOne)
{
    const std::string keyA = Login(0), keyB = Login(1);
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> opened{0};
        std::vector<int> ids(2, 0);
        std::thread a([&] { ids[0] = Open(0, keyA); });
        std::thread b([&] { ids[1] = Open(1, keyB); });
        a.join();
        b.join();
        for (int id : ids) opened += id > 0;
        ASSERT_EQ(opened.load(), 1) << "round " << round;
        for (int id : ids)
            if (id > 0)
                Ask(2, "ss_overfast", "AccessKey=" + (id == ids[0] ? keyA : keyB) + "&onlineid=" + std::to_string(id));
    }
}

TEST_F(MultiInstanceTest, ConcurrentLoginsOfOneAccountOnEveryInstanceAllSucceed)
{
    // Each login writes the account's row and a key that refers to it: taken in the wrong order, two of
    // them deadlock and one is refused.
    std::atomic<int> refused{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 24; ++i)
        clients.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round)
                if (Login(static_cast<size_t>(i) % instances_.size()).size() != 32) ++refused;
        });
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(refused.load(), 0);
}

TEST_F(MultiInstanceTest, ADatabaseThatGoesAwayFailsRequestsOnlyWhileAway)
{
    const std::string key = Login(0);
    const std::string before = Store(db_).Snapshot();
    EXPECT_EQ(HttpGet(instances_[0]->Base() + "/healthz").status, 200);
    PgCluster::Shared().Stop();
    EXPECT_EQ(HttpGet(instances_[0]->Base() + "/healthz").status, 503);
    for (const char* operation : {"pc_login", "ss_fastok", "softinfo"}) {
        const HttpResult result = HttpPost(ApiUrl(instances_[0]->Base(), operation),
                                           std::string(operation) == "pc_login" ? LoginBody(kDemoUser, kDemoPassword)
                                                                                : "AccessKey=" + key + "&jdip=x");
        Json::Value json;
        EXPECT_EQ(result.status, 500) << operation;
        EXPECT_TRUE(ParseJson(result.body, json) && IsRefusal(json)) << operation << ": " << result.body;
    }
    PgCluster::Shared().Start();
    EXPECT_EQ(Store(db_).Snapshot(), before) << "nothing half-written";
    EXPECT_EQ(HttpGet(instances_[0]->Base() + "/healthz").body, "ok\n");
    EXPECT_EQ(Login(0).size(), 32u) << "back once the database is";
    EXPECT_GT(Open(0, key), 0);
    EXPECT_EQ(Login(1).size(), 32u);
}

} // namespace
} // namespace kavo::server::test
