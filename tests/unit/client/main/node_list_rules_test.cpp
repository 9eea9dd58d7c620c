// The node list's rules: the modes a node offers, the default route set and its rows, the load answer,
// the load request and the texts of a row.
#include "node_list_rules.h"
#include "text_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets only the fields that decide which modes a node offers, in the order canpptp, canltp,
// tcpport, ikev, socketport.
_vpnlist NodeOffering(int canpptp, int canltp, int tcpport, int ikev, int socketport)
{
    _vpnlist node;
    node.canpptp = canpptp;
    node.canltp = canltp;
    node.tcpport = tcpport;
    node.ikev = ikev;
    node.socketport = socketport;
    return node;
}

// One character per option, mode0 first, so the expected masks read left to right as mode0 to
// mode5.
std::string EnabledMask(const ModeOptions& options)
{
    std::string mask;
    for (bool on : options.enabled) mask += on ? '1' : '0';
    return mask;
}

// Mode0 is always enabled. Modes 1, 2, 3 and 5 need canpptp, canltp, tcpport and socketport to be
// non-zero; mode4 needs ikev exactly 1 on a capable system. An earlier selection stays while its
// mode is enabled, falls back to 0 once disabled, and -1 stays -1.
TEST(NodeListRules, ModeOptionsFollowTheNodeAndFallBackToTheNodesDefault)
{
    struct Case
    {
        const char* what;
        _vpnlist node;
        bool ikev2Capable;
        int selectedBefore;
        const char* enabled; // mode0..mode5
        int selected;
    };
    const Case cases[] = {
        {"nothing but the default", NodeOffering(0, 0, 0, 0, 0), true, -1, "100000", -1},
        {"every flag", NodeOffering(1, 1, 1194, 1, 8388), true, 3, "111111", 3},
        {"flags are non-zero, not one", NodeOffering(7, 2, 1, 1, 1), true, 1, "111111", 1},
        {"ikev must be exactly 1", NodeOffering(0, 0, 0, 2, 0), true, -1, "100000", -1},
        {"IKEv2 needs a capable system", NodeOffering(0, 0, 0, 1, 0), false, 0, "100000", 0},
        {"high-speed mode lost", NodeOffering(1, 1, 0, 1, 0), true, 5, "111010", 0},
        {"OpenVPN lost", NodeOffering(1, 0, 0, 0, 8388), true, 3, "110001", 0},
        {"L2TP lost", NodeOffering(1, 0, 1194, 0, 0), true, 2, "110100", 0},
        {"IKEv2 lost on an incapable system", NodeOffering(1, 1, 1, 1, 1), false, 4, "111101", 0},
        {"a kept choice stays", NodeOffering(0, 0, 0, 0, 8388), true, 5, "100001", 5},
        {"mode0 stays", NodeOffering(0, 0, 0, 0, 0), false, 0, "100000", 0},
    };
    for (const Case& c : cases) {
        const ModeOptions options = DecideModeOptions(c.node, c.ikev2Capable, c.selectedBefore);
        EXPECT_EQ(EnabledMask(options), c.enabled) << c.what;
        EXPECT_EQ(options.selected, c.selected) << c.what;
    }
}

// Names are stored in the ANSI code page and the lambda converts the listed ones back to wide text
// for comparison. The region must occur as a plain, case-sensitive substring, so % and _ match
// only themselves, and "全部" lists every node.
TEST(NodeListRules, ARegionListsTheNodesWhoseNameHoldsItAsPlainText)
{
    std::vector<_vpnlist> nodes;
    for (const wchar_t* name :
         {L"日本东京-01", L"香港-高速01", L"无线路节点-1", L"100%节点", L"a_b", L"Tokyo", L"日本大阪"}) {
        nodes.emplace_back();
        nodes.back().jiename = WideToAnsi(name);
    }
    const auto names = [&](const wchar_t* region) {
        std::vector<std::wstring> listed;
        for (const _vpnlist& node : NodesOfRegion(nodes, region)) listed.push_back(AnsiToWide(node.jiename));
        return listed;
    };
    using Names = std::vector<std::wstring>;
    EXPECT_EQ(names(L"全部").size(), nodes.size());
    EXPECT_EQ(names(L"日本"), (Names{L"日本东京-01", L"日本大阪"}));
    // Its GBK bytes run on into the next character's: a byte-wise LIKE misses this one.
    EXPECT_EQ(names(L"无线路"), (Names{L"无线路节点-1"}));
    EXPECT_EQ(names(L"%"), (Names{L"100%节点"}));
    EXPECT_EQ(names(L"_"), (Names{L"a_b"}));
    EXPECT_EQ(names(L"tokyo"), Names{}) << "as the service matches: case counts";
    EXPECT_EQ(names(L"美国"), Names{});
}

// Only the first comma piece counts, read as atoi reads it: leading spaces and a sign are
// accepted, trailing letters are ignored, and an empty or non-numeric start gives 0.
TEST(NodeListRules, DefaultRouteSetIsTheFirstEntryReadAsAtoiDoes)
{
    const std::pair<const char*, int> cases[] = {
        {"3,1,2", 3}, {"7", 7}, {"", 0}, {",4", 0}, {" 5,1", 5}, {"12abc,3", 12}, {"x,1", 0}, {"-2,1", -2}, {"+9,1", 9},
    };
    for (const auto& [routes, id] : cases) EXPECT_EQ(DefaultRouteSetId(routes), id) << routes;
}

TEST(NodeListRules, RouteRowsKeepTableOrderAndSelectTheDefault)
{
    // Table order, as the catalogue returns the sets for "3,1,2"; names in the ANSI code page.
    const std::vector<_routename> sets = {
        {WideToAnsi(L"智能模式"), 0, 1}, {WideToAnsi(L"网页加速(PAC)"), 0, 2}, {WideToAnsi(L"全局模式"), 1, 3}};
    // Rows keep the order of the sets passed in, not the order of "3,1,2". The tag is the set's
    // id, and selected is a row index, so default 3 selects row 2.
    const RouteRows rows = BuildRouteRows(sets, "3,1,2");
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].text, L"智能模式");
    EXPECT_EQ(rows.rows[1].text, L"网页加速(PAC)");
    EXPECT_EQ(rows.rows[2].text, L"全局模式");
    EXPECT_EQ(rows.rows[0].tag, 1);
    EXPECT_EQ(rows.rows[2].tag, 3);
    EXPECT_EQ(rows.selected, 2);

    // A default that none of the sets carries leaves the list without a selection.
    EXPECT_EQ(BuildRouteRows(sets, "9,1").selected, -1);

    // No set at all: the placeholder row, selected, with tag 0.
    for (const char* routes : {"", "4,5", "abc"}) {
        const RouteRows none = BuildRouteRows({}, routes);
        ASSERT_EQ(none.rows.size(), 1u) << routes;
        EXPECT_EQ(none.rows[0].text, L"该线路暂时无法使用");
        EXPECT_EQ(none.rows[0].tag, 0);
        EXPECT_EQ(none.selected, 0);
    }
}

TEST(NodeListRules, LoadAnswersAreReadLeniently)
{
    struct Case
    {
        const char* what;
        const char* body;
        bool parsed;
        std::vector<std::pair<int, int>> loads;
    };
    const Case cases[] = {
        {"two nodes", R"({"list":[{"jieid":101,"fuzai":40},{"jieid":7,"fuzai":100}]})", true, {{101, 40}, {7, 100}}},
        {"no list member", R"({"Ok_Code":1})", true, {}},
        {"list is null", R"({"list":null})", true, {}},
        {"list is an object", R"({"list":{"jieid":1,"fuzai":5}})", true, {}},
        {"numbers as text read as 0", R"({"list":[{"jieid":"101","fuzai":"40"}]})", true, {{0, 0}}},
        {"missing load is 0", R"({"list":[{"jieid":5}]})", true, {{5, 0}}},
        {"non-objects skipped", R"({"list":[3,"x",null,{"jieid":2,"fuzai":9}]})", true, {{2, 9}}},
        {"fractions truncated", R"({"list":[{"jieid":2.9,"fuzai":55.7}]})", true, {{2, 55}}},
        {"empty body", "", false, {}},
        {"not JSON", "<html>502</html>", false, {}},
        {"cut short", R"({"list":[{"jieid":1,)", false, {}},
    };
    for (const Case& c : cases) {
        // The vector is pre-filled so a failed read can be seen leaving it untouched, while a
        // successful read must replace its contents, not append to them.
        std::vector<NodeLoad> loads = {{999, 1}};
        EXPECT_EQ(ReadLoadAnswer(c.body, loads), c.parsed) << c.what;
        if (!c.parsed) {
            ASSERT_EQ(loads.size(), 1u) << c.what << ": a failed read changes nothing";
            continue;
        }
        ASSERT_EQ(loads.size(), c.loads.size()) << c.what;
        for (size_t i = 0; i < loads.size(); ++i) {
            EXPECT_EQ(loads[i].jieid, c.loads[i].first) << c.what;
            EXPECT_EQ(loads[i].fuzai, c.loads[i].second) << c.what;
        }
    }
}

TEST(NodeListRules, LoadRequestCarriesTheRegionInTheAnsiCodePage)
{
    EXPECT_EQ(LoadRequestAddress("http://127.0.0.1:1433/client.php?p=apipc"),
              "http://127.0.0.1:1433/client.php?p=apipc&t=pc_Get_FuZai");
    // 日本 in GBK, neither percent-encoded nor UTF-8.
    EXPECT_EQ(LoadRequestBody(L"日本"), "like=\xC8\xD5\xB1\xBE");
    // No escaping is applied, so & and = pass through into the body as they are.
    EXPECT_EQ(LoadRequestBody(L"a&b=c"), "like=a&b=c");
    EXPECT_EQ(LoadRequestBody(L""), "like=");
}

TEST(NodeListRules, RowTexts)
{
    const std::pair<int64_t, const wchar_t*> latencies[] = {
        {0, L"0ms"},    {1, L"1ms"},     {37, L"37ms"}, {500, L"500ms"},
        {501, L"超时"}, {1000, L"超时"}, {-1, L"超时"}, {int64_t(1) << 40, L"超时"},
    };
    // Up to 500 ms inclusive is shown in milliseconds. Anything above 500, or negative, shows the
    // timeout text.
    for (const auto& [ms, text] : latencies) EXPECT_EQ(LatencyText(ms), text) << ms;

    EXPECT_EQ(LoadText(0), L"0%");
    EXPECT_EQ(LoadText(42), L"42%");
    EXPECT_EQ(LoadText(100), L"100%");

    // The number only selects the flag's file name. The path and the destination rectangle stay
    // fixed.
    EXPECT_EQ(FlagImageAttributes(3), L"bkimage=\"file='main/guoqi_3.png' dest='10,11,26,23'\"");
    EXPECT_TRUE(IsAllRegions(L"全部"));
    // Only the exact text counts as all regions; a trailing space or an empty text does not.
    EXPECT_FALSE(IsAllRegions(L"全部 "));
    EXPECT_FALSE(IsAllRegions(L""));
}

} // namespace
