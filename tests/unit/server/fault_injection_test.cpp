// Fault injection: each mode, chosen per listening address and operation, through the admin request and
// through the fault file. Two loopback "hosts" share one port, as the client's fallback sees them.
#include "demo_service_test.h"
#include "fault_injection.h"
#include "json_answer.h"

#include <fstream>

namespace kavo::server::test {
namespace {

class FaultInjectionTest : public DemoServiceTest
{
protected:
    void SetUp() override
    {
        DemoServiceTest::SetUp();
        // The base SetUp has already started the service, and StartService replaces it with one on
        // the two addresses.
        StartService({"127.0.0.2:0", "127.0.0.3:0"}, {"--fault-file", FaultFile()});
    }
    std::string FaultFile() const { return folder_.File("faults.txt"); }
    // The rule table belongs to the whole service, since each rule names its own address, so
    // sending it through the first host is enough.
    HttpResult SetFaults(const std::string& rules) { return SetServiceFaults(Service().Bases()[0], rules); }
    HttpResult SoftInfoAt(size_t host) { return HttpPost(ApiUrl(Service().Bases()[host], "softinfo"), ""); }
};

// True for a normal softinfo answer: JSON that has a text "domain".
bool ParsesWithDomain(const HttpResult& result)
{
    Json::Value json;
    return ParseJson(result.body, json) && json["domain"].isString();
}

TEST_F(FaultInjectionTest, TwoHostsOnOnePort)
{
    ASSERT_EQ(Service().Bases().size(), 2u);
    EXPECT_EQ(Service().Bases()[0].substr(0, 17), "http://127.0.0.2:");
    EXPECT_EQ(Service().Bases()[0].substr(17), Service().Bases()[1].substr(17));
    EXPECT_TRUE(ParsesWithDomain(SoftInfoAt(0)));
    EXPECT_TRUE(ParsesWithDomain(SoftInfoAt(1)));
}

TEST_F(FaultInjectionTest, EachModeHitsOnlyItsAddressAndOperation)
{
    struct Case
    {
        const char* mode;
        bool (*holds)(const HttpResult&);
    };
    // Each mode paired with the test that recognises it. close: curl gets nothing. garbage and
    // http500: a body that is not JSON, with status 200 and 500. empty: a body of "{}". refuse: a
    // refusal envelope. delay 300: only slows the answer, which stays normal.
    const std::vector<Case> cases = {
        {"close", [](const HttpResult& r) { return r.code == CURLE_GOT_NOTHING && r.body.empty(); }},
        {"garbage",
         [](const HttpResult& r) {
             Json::Value j;
             return r.status == 200 && !ParseJson(r.body, j);
         }},
        {"http500",
         [](const HttpResult& r) {
             Json::Value j;
             return r.status == 500 && !ParseJson(r.body, j);
         }},
        {"empty", [](const HttpResult& r) { return r.status == 200 && r.body == "{}"; }},
        {"refuse",
         [](const HttpResult& r) {
             Json::Value j;
             return ParseJson(r.body, j) && IsRefusal(j);
         }},
        {"delay 300", ParsesWithDomain},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SetFaults(std::string("127.0.0.2 softinfo ") + c.mode).status, 200) << c.mode;
        EXPECT_TRUE(c.holds(SoftInfoAt(0))) << c.mode;
        EXPECT_TRUE(ParsesWithDomain(SoftInfoAt(1))) << c.mode << ": the other host answers normally";
        EXPECT_TRUE(HttpPost(ApiUrl(Service().Bases()[0], "vpnlist"), "").body.find("vpnlist") != std::string::npos)
            << c.mode << ": other operations answer normally";
    }
    // Empty rule text clears the table.
    ASSERT_EQ(SetFaults("").status, 200);
    EXPECT_TRUE(ParsesWithDomain(SoftInfoAt(0))) << "cleared";
}

TEST_F(FaultInjectionTest, ADelayOutlastsAShorterClientTimeout)
{
    ASSERT_EQ(SetFaults("127.0.0.2 pc_login delay 2000").status, 200);
    // A 200 ms client timeout is shorter than the 2000 ms delay, so curl times out. The other host
    // answers at once.
    EXPECT_EQ(HttpPost(ApiUrl(Service().Bases()[0], "pc_login"), "", 200).code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(HttpPost(ApiUrl(Service().Bases()[1], "pc_login"), "").code, CURLE_OK);
}

TEST_F(FaultInjectionTest, FaultsReachUpdateFilesAndPackages)
{
    // "*" matches any address. The package operation covers paths under /packages/. The updateini
    // rule leaves otherini alone.
    ASSERT_EQ(SetFaults("* package http500\n* updateini close\n").status, 200);
    EXPECT_EQ(HttpGet(Service().Bases()[1] + "/packages/any.zip").status, 500);
    EXPECT_EQ(HttpHead(ApiUrl(Service().Bases()[1], "updateini")).code, CURLE_GOT_NOTHING);
    EXPECT_EQ(HttpGet(ApiUrl(Service().Bases()[1], "otherini")).status, 200);
}

TEST_F(FaultInjectionTest, TheFaultFileIsReadAgainWhenItChanges)
{
    // The service reads the fault file again when it changes, without a restart. Lines starting
    // with '#' are comments.
    std::ofstream(FaultFile()) << "# every host\n* softinfo empty\n";
    EXPECT_EQ(SoftInfoAt(1).body, "{}");
    // The rule for the exact address, with mode none, beats the wildcard http500 for 127.0.0.3.
    // Removing the file clears the faults.
    std::ofstream(FaultFile()) << "* * http500\n127.0.0.3 * none\n";
    EXPECT_EQ(SoftInfoAt(0).status, 500);
    EXPECT_TRUE(ParsesWithDomain(SoftInfoAt(1))) << "a more specific rule exempts the host";
    std::remove(FaultFile().c_str());
    EXPECT_TRUE(ParsesWithDomain(SoftInfoAt(0)));
}

TEST_F(FaultInjectionTest, BadRulesAreRejectedAndKeepTheTable)
{
    ASSERT_EQ(SetFaults("* softinfo empty").status, 200);
    for (const char* rules : {"* softinfo explode", "* softinfo", "* softinfo delay", "* softinfo delay x",
                              "* softinfo close 5", "* softinfo delay 5 6"}) {
        const HttpResult result = SetFaults(rules);
        EXPECT_EQ(result.status, 400) << rules;
        EXPECT_NE(result.body.find("line 1"), std::string::npos) << rules;
    }
    EXPECT_EQ(SoftInfoAt(0).body, "{}");
    EXPECT_EQ(HttpGet(Service().Bases()[0] + "/admin/faults", AdminHeaders()).body, "* softinfo empty\n");
}

TEST(FaultRules, TheMostSpecificRuleWins)
{
    FaultTable table;
    std::string error;
    ASSERT_TRUE(table.Replace("* * http500\n* softinfo empty\n127.0.0.2 * refuse\n127.0.0.2 vpnlist none\n", error));
    struct Case
    {
        const char* address;
        const char* operation;
        std::optional<FaultMode> mode;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1", "pc_login", FaultMode::Http500},
        {"127.0.0.1", "softinfo", FaultMode::Empty},
        {"127.0.0.2", "softinfo", FaultMode::Refuse},
        {"127.0.0.2", "vpnlist", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FaultRule> rule = table.Find(c.address, c.operation);
        EXPECT_EQ(rule ? std::optional<FaultMode>(rule->mode) : std::nullopt, c.mode)
            << c.address << " " << c.operation;
    }
}

} // namespace
} // namespace kavo::server::test
