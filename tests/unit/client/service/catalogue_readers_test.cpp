// Reading the catalogue lists out of service answers: types, conversions, order and the lenient rules.
#include "catalogue_readers.h"
#include "catalogue_sync.h"
#include "service_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses the text with ParseServiceAnswer and reports a test failure, naming the text, when
// parsing fails. It returns the root either way, so the calling test carries on.
Json::Value Parse(const std::string& text)
{
    Json::Value root;
    EXPECT_TRUE(ParseServiceAnswer(text, root)) << text;
    return root;
}

TEST(ServiceAnswer, ParsesOrRejectsBodies)
{
    struct Case
    {
        const char* what;
        std::string body;
        bool parses;
    };
    // The 100,000-deep bracket nest must be rejected while 20 levels parse, so nesting is capped
    // somewhere between the two. An empty body fails, but an empty object parses.
    const Case cases[] = {
        {"empty object", "{}", true},
        {"empty body", "", false},
        {"html error page", "<html><body>500</body></html>", false},
        {"truncated", "{\"vpnlist\":[{\"jieid\":1", false},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), false},
        {"nested within the limit", std::string(20, '[') + std::string(20, ']'), true},
    };
    for (const Case& c : cases) {
        Json::Value root;
        EXPECT_EQ(ParseServiceAnswer(c.body, root), c.parses) << c.what;
    }
}

TEST(ServiceAnswer, RefusalNeedsBothMembersNotNull)
{
    // A refusal needs both Error_Code and Error_Msg present and not null, whatever their types. A
    // text code with an empty message counts. A lone code, a null code or an array root does not.
    EXPECT_TRUE(IsRefusal(Parse(R"({"Error_Code":1,"Error_Msg":"用户不存在"})")));
    EXPECT_TRUE(IsRefusal(Parse(R"({"Error_Code":"x","Error_Msg":""})")));
    EXPECT_FALSE(IsRefusal(Parse(R"({"Error_Code":1})")));
    EXPECT_FALSE(IsRefusal(Parse(R"({"Error_Code":null,"Error_Msg":"x"})")));
    EXPECT_FALSE(IsRefusal(Parse(R"([1,2])")));
}

TEST(ServiceAnswer, WrongTypesReadAsDefaults)
{
    // Each key probes one conversion rule of ReadInt or ReadAnsi.
    const Json::Value item = Parse(
        R"({"n":42,"big":1e20,"neg":-7.9,"text":"12","obj":{},"arr":[1],"t":true,"s":"香港","num":5,"nul":null})");
    EXPECT_EQ(ReadInt(item, "n"), 42);
    // 1e20 is beyond the int range and reads as the int maximum, so large numbers clamp rather
    // than wrap.
    EXPECT_EQ(ReadInt(item, "big"), 2147483647);
    // -7.9 truncates toward zero to -7 instead of rounding to -8.
    EXPECT_EQ(ReadInt(item, "neg"), -7);
    // Numeric text is not converted, so "12" reads 0, while the boolean true reads 1.
    EXPECT_EQ(ReadInt(item, "text"), 0);
    EXPECT_EQ(ReadInt(item, "obj"), 0);
    EXPECT_EQ(ReadInt(item, "missing"), 0);
    EXPECT_EQ(ReadInt(item, "t"), 1);
    // ReadAnsi returns the code-page form of the text rather than its UTF-8 bytes. Numbers, arrays
    // and null read as empty.
    EXPECT_EQ(ReadAnsi(item, "s"), "\xCF\xE3\xB8\xDB");
    EXPECT_EQ(ReadAnsi(item, "num"), "");
    EXPECT_EQ(ReadAnsi(item, "arr"), "");
    EXPECT_EQ(ReadAnsi(item, "nul"), "");
    EXPECT_EQ(ReadInt(Parse("[1]"), "n"), 0); // not an object at all
}

TEST(CatalogueReaders, NodeListReadsEveryMemberInArrayOrder)
{
    // One full node, one node with wrong types and one element that is not an object; the region
    // list ends with an empty object.
    const Json::Value answer = Parse(R"({"vpnlist":[
        {"ikev":1,"jieid":7,"jiedomain":"hk1.example","jieip":"10.0.0.7","jiename":"香港-01","intro":"说明 'quoted'",
         "routes":"2,3","modedef":3,"type":2,"radiusid":5,"tcpport":1194,"udpport":1195,"socketport":8388,
         "canpptp":1,"canltp":1,"zzyanshi":9,"guoqi":4},
        {"jieid":"8","jiename":12,"routes":null},
        "not an object"],
      "diqulist":[{"name":"全部"},{"name":"日本"},{}]})");

    const std::vector<_vpnlist> nodes = ReadNodeList(answer);
    // The string element still yields an entry, so each array element gives one node, in order,
    // with defaults where nothing can be read.
    ASSERT_EQ(nodes.size(), 3u);
    const _vpnlist& n = nodes[0];
    EXPECT_EQ(n.jieid, 7);
    EXPECT_EQ(n.jiename, "\xCF\xE3\xB8\xDB-01");
    EXPECT_EQ(n.jiedomain, "hk1.example");
    EXPECT_EQ(n.jieip, "10.0.0.7");
    EXPECT_EQ(n.intro, "\xCB\xB5\xC3\xF7 'quoted'");
    EXPECT_EQ(n.routes, "2,3");
    EXPECT_EQ(std::vector<int>({n.ikev, n.modedef, n.type, n.radiusid, n.tcpport, n.udpport, n.socketport, n.canpptp,
                                n.canltp, n.zzyanshi, n.guoqi}),
              std::vector<int>({1, 3, 2, 5, 1194, 1195, 8388, 1, 1, 9, 4}));
    // fuzai is absent from the answer and reads its default 0.
    EXPECT_EQ(n.fuzai, 0);
    // Wrong types: a number sent as text and a name sent as a number read as their defaults.
    EXPECT_EQ(nodes[1].jieid, 0);
    EXPECT_EQ(nodes[1].jiename, "");
    // The third node comes from the plain string element and holds only defaults.
    EXPECT_EQ(nodes[2].jieid, 0);

    const std::vector<_diqulist> regions = ReadRegionList(answer);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].name, "\xC8\xAB\xB2\xBF");
    // An empty region object is kept with an empty name rather than skipped.
    EXPECT_EQ(regions[2].name, "");
}

TEST(CatalogueReaders, RouteListSkipsEmptyAddressesKeepsEmptyMasks)
{
    const Json::Value answer = Parse(R"({
        "outlist":[{"id":2,"name":"智能模式","gateway":0},{"id":9,"name":"全局","gateway":1}],
        "routelist":[{"routeip":"1.0.1.0","mask":"255.255.255.0","quid":2},
                     {"routeip":"","mask":"255.0.0.0","quid":2},
                     {"mask":"255.0.0.0","quid":2},
                     {"routeip":"example.org","mask":"domain","quid":2},
                     {"routeip":"8.8.8.8","mask":"","quid":9}]})");
    const std::vector<_routename> sets = ReadRouteNames(answer);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].id, 2);
    EXPECT_EQ(sets[0].gateway, 0);
    EXPECT_EQ(sets[1].id, 9);
    EXPECT_EQ(sets[1].gateway, 1);
    EXPECT_EQ(sets[1].name, "\xC8\xAB\xBE\xD6");

    const std::vector<_routelist> ranges = ReadRouteRanges(answer);
    // Of five ranges, the one with an empty address and the one without one are dropped, leaving
    // 3. The mask is not checked: "domain" passes and an empty mask is kept.
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].routeip, "1.0.1.0");
    EXPECT_EQ(ranges[1].mask, "domain");
    EXPECT_EQ(ranges[2].routeip, "8.8.8.8");
    EXPECT_EQ(ranges[2].mask, "");
    EXPECT_EQ(ranges[2].quid, 9);
}

TEST(CatalogueReaders, MissingOrWrongListsReadEmpty)
{
    // No lists, lists of the wrong types (object, text, number, null) and a refusal. A refusal
    // carries no list members, so it reads as empty like the others.
    for (const char* body : {"{}", R"({"vpnlist":{},"diqulist":"x","outlist":1,"routelist":null})",
                             R"({"Error_Code":1,"Error_Msg":"拒绝"})"}) {
        const Json::Value answer = Parse(body);
        EXPECT_TRUE(ReadNodeList(answer).empty()) << body;
        EXPECT_TRUE(ReadRegionList(answer).empty()) << body;
        EXPECT_TRUE(ReadRouteNames(answer).empty()) << body;
        EXPECT_TRUE(ReadRouteRanges(answer).empty()) << body;
    }
}

TEST(CatalogueReaders, LargeAnswersAndInvalidTextAreReadWhole)
{
    // 200,000 nodes in one answer of several megabytes, names with invalid UTF-8.
    std::string body = "{\"vpnlist\":[";
    for (int i = 0; i < 200000; ++i) {
        if (i) body += ',';
        body += "{\"jieid\":" + std::to_string(i) + ",\"jiename\":\"n\xFF\xC0" + std::to_string(i) + "\"}";
    }
    body += "]}";
    const std::vector<_vpnlist> nodes = ReadNodeList(Parse(body));
    ASSERT_EQ(nodes.size(), 200000u);
    // The last entry keeps its index, so nothing was dropped or reordered at this size.
    EXPECT_EQ(nodes[199999].jieid, 199999);
    EXPECT_EQ(nodes[7].jiename, "n??7"); // undecodable bytes become the code page's default character
}

TEST(CatalogueReaders, ServiceInfoTakesVersionsAsTextOrNumber)
{
    // dbver arrives as text, otherver as an integer and softver as a number.
    const SoftConfig info = ReadServiceInfo(
        Parse(R"({"domain":"www.kavo.example","dbver":"1.5","otherver":2,"softver":4.61,"msg":"欢迎"})"),
        "http://127.0.0.1:1433/client.php?p=apipc");
    // id reads 1 although the answer holds no id member.
    EXPECT_EQ(info.id, 1);
    EXPECT_DOUBLE_EQ(info.dbver, 1.5);
    EXPECT_DOUBLE_EQ(info.otherver, 2);
    EXPECT_EQ(info.domain, "www.kavo.example");
    // softver comes back as text, compared through atof because its exact digits are not pinned.
    EXPECT_NEAR(std::atof(info.softver.c_str()), 4.61, 1e-9);
    // apiurl is taken from the second argument, not from the answer.
    EXPECT_EQ(info.apiurl, "http://127.0.0.1:1433/client.php?p=apipc");

    // Unparseable version text reads 0 and an object softver reads empty.
    const SoftConfig junk = ReadServiceInfo(Parse(R"({"dbver":"abc","softver":{}})"), "");
    EXPECT_EQ(junk.dbver, 0);
    EXPECT_EQ(junk.softver, "");
}

} // namespace
