// "vpnlist", "routelist" and "pc_Get_FuZai" against the demo catalogue.
#include "demo_service_test.h"
#include "text_convert.h"

#include <set>

namespace kavo::server::test {
namespace {

using CatalogueApiTest = DemoServiceTest;

// The node ids in the answer's list; a repeated id counts once.
std::set<int> LoadIds(const Json::Value& answer)
{
    std::set<int> ids;
    for (const Json::Value& entry : answer["list"]) ids.insert(entry["jieid"].asInt());
    return ids;
}

TEST_F(CatalogueApiTest, VpnListHasEveryNodeMemberWithItsTypeAndTheRegions)
{
    // Each of the 12 demo nodes must carry the listed number and text fields. Together the nodes
    // cover modedef 1 to 5, and the region list starts with 全部.
    const Json::Value answer = ApiJson("vpnlist");
    ASSERT_EQ(answer["vpnlist"].size(), 12u);
    std::set<int> modes;
    for (const Json::Value& node : answer["vpnlist"]) {
        for (const char* number : {"ikev", "jieid", "modedef", "type", "radiusid", "tcpport", "udpport", "socketport",
                                   "canpptp", "canltp", "zzyanshi", "guoqi"})
            EXPECT_TRUE(node[number].isIntegral()) << number;
        for (const char* text : {"jiedomain", "jieip", "jiename", "intro", "routes"})
            EXPECT_TRUE(node[text].isString()) << text;
        modes.insert(node["modedef"].asInt());
    }
    EXPECT_EQ(modes, (std::set<int>{1, 2, 3, 4, 5}));
    ASSERT_GE(answer["diqulist"].size(), 2u);
    EXPECT_EQ(answer["diqulist"][0]["name"].asString(), "全部");
}

TEST_F(CatalogueApiTest, RouteListHasTheSetsAndTheirRanges)
{
    // Every route range must name a set in outlist by its quid. At least one set must have gateway
    // 1 and at least one range must be a domain. Set 2 must exist.
    const Json::Value answer = ApiJson("routelist");
    std::set<int> ids;
    bool global = false;
    for (const Json::Value& set : answer["outlist"]) {
        ids.insert(set["id"].asInt());
        global |= set["gateway"].asInt() == 1;
        EXPECT_FALSE(set["name"].asString().empty());
    }
    EXPECT_EQ(ids.count(2), 1u);
    EXPECT_TRUE(global);
    bool domain = false;
    for (const Json::Value& range : answer["routelist"]) {
        EXPECT_EQ(ids.count(range["quid"].asInt()), 1u) << "every range belongs to a set";
        domain |= range["mask"].asString() == "domain";
    }
    EXPECT_TRUE(domain);
}

TEST_F(CatalogueApiTest, LoadFilterMatchesTheRegionInTheNodeName)
{
    struct Case
    {
        const char* what;
        std::string body;
        size_t count;
    };
    // 全部 matches all 12 nodes whether it is sent in UTF-8 or GBK, and a region matches in either
    // encoding. "%" matches nothing, so it is treated as plain text and not as a wildcard.
    const std::vector<Case> cases = {
        {"全部 in UTF-8", "like=全部", 12},
        {"全部 in GBK, as the client sends it", "like=" + Utf8ToAnsi("全部"), 12},
        {"a region in GBK", "like=" + Utf8ToAnsi("香港"), 2},
        {"a region in UTF-8", "like=美国", 2},
        {"an unknown region", "like=火星", 0},
        {"wildcards are plain text", "like=%", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ApiJson("pc_Get_FuZai", c.body)["list"].size(), c.count) << c.what;
}

TEST_F(CatalogueApiTest, LoadsSetByTheOperatorAreAnswered)
{
    // First every load is set to 10, then node 107 alone is set to 95. Of the two 香港 nodes, only
    // 107 must show 95.
    ASSERT_EQ(Admin({"load", "--all", "10"}).exitCode, 0);
    ASSERT_EQ(Admin({"load", "--jieid", "107", "--fuzai", "95"}).exitCode, 0);
    const Json::Value answer = ApiJson("pc_Get_FuZai", "like=香港");
    EXPECT_EQ(LoadIds(answer), (std::set<int>{107, 108}));
    for (const Json::Value& entry : answer["list"])
        EXPECT_EQ(entry["fuzai"].asInt(), entry["jieid"].asInt() == 107 ? 95 : 10);
    // A node id that does not exist and a load of 101 must both be refused.
    EXPECT_NE(Admin({"load", "--jieid", "999", "--fuzai", "5"}).exitCode, 0) << "no such node";
    EXPECT_NE(Admin({"load", "--jieid", "107", "--fuzai", "101"}).exitCode, 0) << "not a percentage";
}

} // namespace
} // namespace kavo::server::test
