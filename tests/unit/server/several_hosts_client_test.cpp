// The client's login fallback (client/service) against three service instances on three loopback
// addresses that share one PostgreSQL database, as the built-in hosts of a deployment would: when the
// instance the client used stops, its next login falls back to the next host, and the account and its
// sessions are all there.
#include "http_client.h"
#include "login_exchange.h"
#include "service_answer.h"
#include "service_api.h"

#include "pg_cluster.h"
#include "service_process.h"

#include <gtest/gtest.h>

using namespace kavo::server::test;

namespace {

class SeveralHostsClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db_ = PgCluster::Shared().NewDatabase();
        ASSERT_EQ(RunServerCommand({"init-demo", "--db", db_}).exitCode, 0);
        for (const char* host : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
            const std::string listen = std::string(host) + ":" + (port_.empty() ? "0" : port_);
            instances_.push_back(std::make_unique<ServiceProcess>(
                std::vector<std::string>{"--db", db_, "--listen", listen, "--log", folder_.File("requests.log")}));
            port_ = instances_.back()->Base().substr(instances_.back()->Base().rfind(':') + 1);
        }
        fallback_.port = port_;
        fallback_.hosts = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"};
    }

    // The login as the client makes it: through the fallback, from the address it used last.
    LoginAnswer Login()
    {
        const std::string body =
            CallServiceApi("&t=pc_login", "d=" + BuildLoginRequest("demo", "kavo123"), base_, fallback_);
        return ReadLoginAnswer(body, "kavo123");
    }
    Json::Value Ask(const std::string& operation, const std::string& body)
    {
        HttpClient client;
        Json::Value root;
        ParseServiceAnswer(client.Post(base_ + "&t=" + operation, body), root);
        return root;
    }

    ScratchFolder folder_;
    std::string db_;
    std::string port_;
    std::vector<std::unique_ptr<ServiceProcess>> instances_;
    ServiceFallback fallback_;
    std::string base_; // the client's stored address; empty on a first run
};

TEST_F(SeveralHostsClientTest, StoppingTheInstanceInUseFallsBackWithTheAccountAndSessionsIntact)
{
    const LoginAnswer first = Login();
    ASSERT_EQ(first.outcome, LoginOutcome::Accepted) << first.refusalMessage;
    EXPECT_EQ(base_, BuiltInBaseAddress("127.0.0.2", port_));
    const std::string firstKey = first.member.AccessKey;
    const int session = Ask("ss_fastok", "AccessKey=" + firstKey + "&jdip=127.0.0.1")["Ok_Code"].asInt();
    ASSERT_GT(session, 0);

    instances_[0].reset();
    const LoginAnswer second = Login();
    ASSERT_EQ(second.outcome, LoginOutcome::Accepted) << second.refusalMessage;
    EXPECT_EQ(base_, BuiltInBaseAddress("127.0.0.3", port_)) << "the next host";
    EXPECT_EQ(second.member.user_id, first.member.user_id);
    EXPECT_EQ(second.member.group_id, first.member.group_id);
    EXPECT_EQ(Ask("ss_fastonline", "AccessKey=" + firstKey + "&onlineid=" + std::to_string(session))["Ok_Code"].asInt(),
              session)
        << "the session opened through the stopped instance is kept alive through the next";
    EXPECT_FALSE(Ask("ss_fastok", "AccessKey=" + second.member.AccessKey + "&jdip=127.0.0.1").isMember("Ok_Code"))
        << "and still counts against the account's one allowed session";
    EXPECT_EQ(Ask("outline", "AccessKey=" + second.member.AccessKey)["Ok_Code"].asInt(), 1);
    EXPECT_GT(Ask("ss_fastok", "AccessKey=" + second.member.AccessKey + "&jdip=127.0.0.1")["Ok_Code"].asInt(), 0);
}

} // namespace
