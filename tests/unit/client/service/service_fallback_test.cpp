// The login-phase fallback against the running reference service: five built-in hosts on loopback
// addresses sharing one port, with faults switched per address.
#include "http_client.h"
#include "service_answer.h"
#include "service_api.h"
#include "text_convert.h"

#include "service_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace kavo::server::test;

namespace {

// The built-in hosts are 127.0.0.2 to 127.0.0.6; 127.0.0.4 never listens (a closed port). 127.0.0.7 plays
// the address stored by an earlier run.
class ServiceFallbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunServerCommand({"init-demo", "--db", folder_.File("service.db")}).exitCode, 0);
        SetFaults("");
        service_ = std::make_unique<ServiceProcess>(std::vector<std::string>{
            "--db", folder_.File("service.db"), "--listen", "127.0.0.2", "--listen", "127.0.0.3", "--listen",
            "127.0.0.5", "--listen", "127.0.0.6", "--listen", "127.0.0.7", "--fault-file", folder_.File("faults"),
            "--log", folder_.File("requests.log")});
        port_ = service_->Base().substr(service_->Base().rfind(':') + 1);
        fallback_.port = port_;
        fallback_.hosts = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"};
    }

    void SetFaults(const std::string& rules) { std::ofstream(folder_.File("faults"), std::ios::trunc) << rules; }

    std::string Address(const std::string& host) const { return BuiltInBaseAddress(host, port_); }

    // The listening addresses that received a request, in order. The service writes its log line after the
    // answer has gone out, so it is stopped first.
    std::vector<std::string> AddressesAsked()
    {
        service_.reset();
        std::ifstream log(folder_.File("requests.log"));
        std::vector<std::string> asked;
        std::string line;
        while (std::getline(log, line))
            for (const char* host : {"127.0.0.2", "127.0.0.3", "127.0.0.5", "127.0.0.6", "127.0.0.7"})
                if (line.find(std::string(host) + ":" + port_) != std::string::npos) asked.push_back(host);
        return asked;
    }

    ScratchFolder folder_;
    std::unique_ptr<ServiceProcess> service_;
    std::string port_;
    ServiceFallback fallback_;
};

bool Parses(const std::string& body)
{
    Json::Value root;
    return ParseServiceAnswer(body, root);
}

TEST_F(ServiceFallbackTest, FirstRunFallsBackFromTheBareAddressToTheFirstHost)
{
    std::string base; // nothing stored yet: the first attempt posts to a bare "&t=softinfo"
    const std::string body = CallServiceApi("&t=softinfo", "", base, fallback_);
    Json::Value root;
    ASSERT_TRUE(ParseServiceAnswer(body, root));
    EXPECT_TRUE(root.isMember("domain"));
    EXPECT_EQ(base, Address("127.0.0.2"));
    EXPECT_EQ(AddressesAsked(), std::vector<std::string>{"127.0.0.2"});
}

TEST_F(ServiceFallbackTest, AStoredAddressAnsweringAnEmptyObjectEndsTheFallback)
{
    SetFaults("127.0.0.7 softinfo empty\n");
    std::string base = Address("127.0.0.7");
    EXPECT_EQ(CallServiceApi("&t=softinfo", "", base, fallback_), "{}");
    EXPECT_EQ(base, Address("127.0.0.7"));
    EXPECT_EQ(AddressesAsked(), std::vector<std::string>{"127.0.0.7"});
}

TEST_F(ServiceFallbackTest, EveryKindOfFailureMovesToTheNextHost)
{
    // Garbage from the stored address, HTTP 500, a closed port and a 16-second silence before the fifth
    // host answers. A refusal parses, so it ends the fallback.
    SetFaults("127.0.0.7 * garbage\n127.0.0.2 * http500\n127.0.0.3 * close\n127.0.0.5 * delay 16000\n"
              "127.0.0.6 * refuse\n");
    std::string base = Address("127.0.0.7");
    const std::string body = CallServiceApi("&t=pc_login", "d={}", base, fallback_);
    Json::Value root;
    ASSERT_TRUE(ParseServiceAnswer(body, root)) << body;
    EXPECT_TRUE(IsRefusal(root));
    EXPECT_EQ(base, Address("127.0.0.6"));
}

TEST_F(ServiceFallbackTest, AfterSixFailuresTheFifthHostIsCurrent)
{
    SetFaults("* * garbage\n");
    std::string base = Address("127.0.0.7");
    EXPECT_FALSE(Parses(CallServiceApi("&t=softinfo", "", base, fallback_)));
    EXPECT_EQ(base, Address("127.0.0.6"));
    EXPECT_EQ(AddressesAsked(),
              (std::vector<std::string>{"127.0.0.7", "127.0.0.2", "127.0.0.3", "127.0.0.5", "127.0.0.6"}));
}

TEST_F(ServiceFallbackTest, LoginPortChangesOnlyTheBuiltInAddresses)
{
    // A stored address on the service's port that fails, built-in hosts on a port nothing listens on.
    SetFaults("127.0.0.7 * garbage\n");
    fallback_.port = "1";
    std::string base = Address("127.0.0.7");
    EXPECT_FALSE(Parses(CallServiceApi("&t=softinfo", "", base, fallback_)));
    EXPECT_EQ(base, "http://127.0.0.6:1/client.php?p=apipc");
    EXPECT_EQ(AddressesAsked(), std::vector<std::string>{"127.0.0.7"});
}

TEST(ServiceHosts, BuiltInListAlwaysHasFiveHostsAndTheEnvironmentHasNoSay)
{
    const std::vector<std::string> builtIn = BuiltInServiceHosts();
    EXPECT_EQ(builtIn.size(), 5u);
    setenv("KAVO_SERVICE_HOSTS", "127.0.0.2,127.0.0.3", 1);
    EXPECT_EQ(BuiltInServiceHosts(), builtIn) << "a variable planted in the environment changes nothing";
    unsetenv("KAVO_SERVICE_HOSTS");
    EXPECT_EQ(BuiltInBaseAddress("h", "1433"), "http://h:1433/client.php?p=apipc");
}

TEST_F(ServiceFallbackTest, PostsSendFieldsAsTheyAre)
{
    // Fields are sent without percent-encoding; an operation without fields still sends a POST.
    HttpClient client;
    const std::string body = client.Post(Address("127.0.0.2") + "&t=pc_Get_FuZai", "like=" + Utf8ToAnsi("全部"));
    Json::Value root;
    ASSERT_TRUE(ParseServiceAnswer(body, root)) << body;
    EXPECT_GT(root["list"].size(), 0u);
    EXPECT_TRUE(Parses(client.Post(Address("127.0.0.2") + "&t=vpnlist", "")));
    service_.reset();
    std::ifstream log(folder_.File("requests.log"));
    std::stringstream all;
    all << log.rdbuf();
    EXPECT_NE(all.str().find("POST"), std::string::npos);
    EXPECT_EQ(all.str().find("GET"), std::string::npos);
}

} // namespace
