// The node list in a window under Wine, against a real encrypted catalogue and the running reference
// service: regions filter the nodes, loads and latencies reach every row, a node's choice sets the mode
// options and route sets, a region switch abandons the old pass, and hostile catalogues stay harmless.
#include "node_list_fixture.h"
#include "node_list_loopback_nodes.h"
#include "screenshot.h"
#include "text_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace ZelUI;

namespace {

std::vector<std::wstring> Texts(CContainerUI* container)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < container->GetCount(); ++i) texts.push_back(container->GetItemAt(i)->GetText().GetData());
    return texts;
}

std::vector<std::wstring> RowNames(NodeListTestWindow& window)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < window.List(L"serverlist")->GetCount(); ++i) names.push_back(window.RowText(i, L"LBL_NAME"));
    return names;
}

std::vector<std::wstring> NamesContaining(const std::vector<_vpnlist>& nodes, const std::wstring& part)
{
    std::vector<std::wstring> names;
    for (const _vpnlist& node : nodes) {
        const std::wstring name = AnsiToWide(node.jiename);
        if (part == L"全部" || name.find(part) != std::wstring::npos) names.push_back(name);
    }
    return names;
}

bool EveryRowShows(NodeListTestWindow& window, LPCTSTR part)
{
    CListUI* list = window.List(L"serverlist");
    for (int i = 0; i < list->GetCount(); ++i)
        if (window.RowText(i, part) == L"--") return false;
    return true;
}

void ClickRegion(NodeListTestWindow& window, const std::wstring& name)
{
    auto* regions = static_cast<CContainerUI*>(window.Find(L"diqulist")->GetInterface(L"Container"));
    for (int i = 0; i < regions->GetCount(); ++i)
        if (regions->GetItemAt(i)->GetText() == name.c_str()) {
            window.Click(regions->GetItemAt(i));
            PumpMessagesFor(100); // the new rows are laid out before anyone clicks them
            return;
        }
    ADD_FAILURE() << "no region pill " << WideToUtf8(name);
}

int RowOf(NodeListTestWindow& window, const std::wstring& name)
{
    const std::vector<std::wstring> names = RowNames(window);
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

COptionUI* Mode(NodeListTestWindow& window, int i)
{
    return static_cast<COptionUI*>(window.Find((L"mode" + std::to_wstring(i)).c_str())->GetInterface(L"Option"));
}

std::string EnabledModes(NodeListTestWindow& window)
{
    std::string mask;
    for (int i = 0; i < 6; ++i) mask += Mode(window, i)->IsEnabled() ? '1' : '0';
    return mask;
}

class NodeListPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(fixture_.Base().empty()) << "run through with_service.sh"; }
    NodeListFixture fixture_;
};

TEST_F(NodeListPanelTest, RegionsFilterTheNodesAndEveryRowGetsItsLoadAndLatency)
{
    LoopbackNode answering(LoopbackNode::Answering);
    ASSERT_TRUE(answering.Ready());
    const std::string refused = RefusedNodeAddress();
    const std::vector<_vpnlist> nodes =
        fixture_.FillFromService([&](const _vpnlist& n) { return n.jieid % 2 ? answering.Address() : refused; });
    ASSERT_EQ(nodes.size(), 12u);
    const std::map<int, int> loads = fixture_.ServiceLoads();
    NodeListTestWindow& window = fixture_.OpenWindow();

    auto* regions = static_cast<CContainerUI*>(window.Find(L"diqulist")->GetInterface(L"Container"));
    EXPECT_EQ(Texts(regions),
              (std::vector<std::wstring>{L"全部", L"华东", L"华南", L"华北", L"香港", L"台湾", L"日本", L"美国"}));
    EXPECT_TRUE(static_cast<COptionUI*>(regions->GetItemAt(0)->GetInterface(L"Option"))->IsSelected());

    for (const std::wstring region : {L"全部", L"日本", L"美国", L"香港"}) {
        const int pingsBefore = region == L"全部" ? 0 : window.pingMessages;
        if (region != L"全部") ClickRegion(window, region);
        EXPECT_EQ(RowNames(window), NamesContaining(nodes, region)) << WideToUtf8(region);
        ASSERT_TRUE(NodeListFixture::PumpUntil(
            [&] { return EveryRowShows(window, L"LBL_YS") && EveryRowShows(window, L"LBL_FZ"); }, 15000))
            << WideToUtf8(region);
        CListUI* list = window.List(L"serverlist");
        for (int row = 0; row < list->GetCount(); ++row) {
            const int jieid = static_cast<int>(list->GetItemAt(row)->GetTag());
            const auto node =
                std::find_if(nodes.begin(), nodes.end(), [&](const _vpnlist& n) { return n.jieid == jieid; });
            ASSERT_NE(node, nodes.end());
            EXPECT_EQ(window.RowText(row, L"LBL_MS"), AnsiToWide(node->intro));
            EXPECT_EQ(window.RowText(row, L"LBL_FZ"), std::to_wstring(loads.at(jieid)) + L"%") << jieid;
            EXPECT_EQ(window.RowBar(row), loads.at(jieid)) << jieid;
            const std::wstring latency = window.RowText(row, L"LBL_YS");
            if (jieid % 2) {
                ASSERT_GT(latency.size(), 2u);
                EXPECT_EQ(latency.substr(latency.size() - 2), L"ms") << jieid;
                EXPECT_LE(std::stoi(latency), 500);
            } else {
                EXPECT_EQ(latency, L"超时") << jieid;
            }
        }
        PumpMessagesFor(300);
        EXPECT_EQ(window.pingMessages - pingsBefore, list->GetCount()) << "one latency per row and pass";
        if (region == L"全部") SaveWindowScreenshot(window.GetHWND(), L"node_list_all");
        if (region == L"日本") SaveWindowScreenshot(window.GetHWND(), L"node_list_japan");
    }
}

TEST_F(NodeListPanelTest, ChoosingANodeSetsItsModesAndRouteSets)
{
    const std::vector<_vpnlist> nodes = fixture_.FillFromService([](const _vpnlist&) { return RefusedNodeAddress(); });
    NodeListTestWindow& window = fixture_.OpenWindow();
    CListUI* list = window.List(L"serverlist");
    CListUI* routes = window.List(L"routeslist");

    // Every mode, then the high-speed mode chosen; a node without it falls back to the default mode.
    const int everything = RowOf(window, L"美国洛杉矶-02");
    ASSERT_LT(everything, list->GetCount());
    list->SelectItem(everything, true); // below the visible rows: chosen as by the keyboard
    EXPECT_EQ(list->GetCurSel(), everything);
    EXPECT_EQ(EnabledModes(window), "111111");
    window.Click(Mode(window, 5));
    ASSERT_TRUE(Mode(window, 5)->IsSelected());

    const int l2tpOnly = RowOf(window, L"台湾-01");
    window.Click(list->GetItemAt(l2tpOnly));
    EXPECT_EQ(EnabledModes(window), "101000");
    EXPECT_TRUE(Mode(window, 0)->IsSelected());
    EXPECT_FALSE(Mode(window, 5)->IsSelected());

    // Route sets in table order, the node's first one selected.
    const _vpnlist& taiwan = *std::find_if(nodes.begin(), nodes.end(),
                                           [](const _vpnlist& n) { return AnsiToWide(n.jiename) == L"台湾-01"; });
    std::vector<_routename> sets;
    ASSERT_TRUE(fixture_.Catalogue().DbLoadRouteNamesIn(taiwan.routes, sets));
    ASSERT_EQ(routes->GetCount(), static_cast<int>(sets.size()));
    for (int i = 0; i < routes->GetCount(); ++i) {
        EXPECT_EQ(routes->GetItemAt(i)->GetText().GetData(), AnsiToWide(sets[i].name));
        EXPECT_EQ(static_cast<int>(routes->GetItemAt(i)->GetTag()), sets[i].id);
        EXPECT_EQ(routes->GetItemAt(i)->GetFixedHeight(), 23);
    }
    ASSERT_GE(routes->GetCurSel(), 0);
    EXPECT_EQ(static_cast<int>(routes->GetItemAt(routes->GetCurSel())->GetTag()), std::atoi(taiwan.routes.c_str()));
    PumpMessagesFor(300);
    SaveWindowScreenshot(window.GetHWND(), L"node_list_node_chosen");

    // Another region keeps the previous node's route sets and modes until a row is chosen again.
    ClickRegion(window, L"日本");
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(routes->GetCount(), static_cast<int>(sets.size()));
    EXPECT_EQ(EnabledModes(window), "101000");
}

TEST_F(NodeListPanelTest, SwitchingRegionAbandonsTheRunningPass)
{
    LoopbackNode silent(LoopbackNode::Silent), answering(LoopbackNode::Answering);
    ASSERT_TRUE(silent.Ready() && answering.Ready());
    // Every node is silent (each probe takes its full time) except the Japanese one, which answers.
    fixture_.FillFromService([&](const _vpnlist& n) {
        return AnsiToWide(n.jiename).find(L"日本") != std::wstring::npos ? answering.Address() : silent.Address();
    });
    NodeListTestWindow& window = fixture_.OpenWindow();
    PumpMessagesFor(300);
    // The Japanese node is among the first ten rows and answers; the nine silent ones hold their workers.
    ASSERT_EQ(window.pingMessages, 1);

    ClickRegion(window, L"日本");
    ASSERT_EQ(window.List(L"serverlist")->GetCount(), 1);
    ASSERT_TRUE(NodeListFixture::PumpUntil([&] { return EveryRowShows(window, L"LBL_YS"); }, 5000));
    // The old probes end within their time limit (two attempts of one second); none of them may show.
    PumpMessagesFor(3500);
    EXPECT_EQ(window.pingMessages, 2) << "only the new list's one row reports";
    const std::wstring latency = window.RowText(0, L"LBL_YS");
    EXPECT_EQ(latency.substr(latency.size() - 2), L"ms");

    // Back to every node: the silent ones show a time-out once their probes give up.
    ClickRegion(window, L"全部");
    ASSERT_TRUE(NodeListFixture::PumpUntil([&] { return EveryRowShows(window, L"LBL_YS"); }, 15000));
    EXPECT_EQ(window.RowText(RowOf(window, L"华东电信-01"), L"LBL_YS"), L"超时");
}

// A catalogue no service would send, and a service that never answers the load request.
TEST_F(NodeListPanelTest, HostileCataloguesAndASilentServiceStayHarmless)
{
    const std::string refused = RefusedNodeAddress();
    const std::string quoted = "O'Neil \"quoted\" '); DROP TABLE vpnlist; -- ";
    std::vector<_vpnlist> nodes;
    for (int i = 0; i < 5000; ++i) {
        _vpnlist node;
        node.jieid = 100000 + i;
        node.jiedomain = refused;
        node.guoqi = i % 12; // 10 and 11 name no picture
        node.routes = i % 4 == 0 ? "" : "1,2";
        switch (i % 4) {
        case 0:
            node.jiename = WideToAnsi(L"无线路节点-" + std::to_wstring(i));
            break;
        case 1:
            node.jiename = WideToAnsi(std::wstring(500, L'长') + std::to_wstring(i));
            break;
        case 2:
            node.jiename = quoted + std::to_string(i);
            break;
        default:
            node.jiename = WideToAnsi(L"日本-" + std::to_wstring(i));
            break;
        }
        node.intro = node.jiename;
        nodes.push_back(node);
    }
    CatalogueDb& catalogue = fixture_.Catalogue();
    ASSERT_TRUE(catalogue.DbSaveNodes(nodes));
    ASSERT_TRUE(catalogue.DbSaveRegions({{WideToAnsi(L"全部")}, {"O'Neil"}, {WideToAnsi(L"无线路")}, {"'"}}));
    ASSERT_TRUE(catalogue.DbSaveRouteNames({{WideToAnsi(L"智能模式"), 0, 1}, {WideToAnsi(L"全局模式"), 1, 2}}));
    fixture_.SetServiceFaults("* pc_Get_FuZai delay 20000");

    const DWORD start = ::GetTickCount();
    NodeListTestWindow& window = fixture_.OpenWindow();
    std::printf("regions and 5,000 rows listed in %lu ms\n", ::GetTickCount() - start);
    CListUI* list = window.List(L"serverlist");
    ASSERT_EQ(list->GetCount(), 5000);
    EXPECT_EQ(window.RowText(1, L"LBL_NAME"), std::wstring(500, L'长') + L"1");
    EXPECT_EQ(window.RowText(2, L"LBL_NAME"), AnsiToWide(quoted) + L"2");

    // Latencies arrive while the load request still hangs: the window is not held up by it.
    ASSERT_TRUE(NodeListFixture::PumpUntil([&] { return window.pingMessages >= 50; }, 10000));
    EXPECT_EQ(window.RowText(0, L"LBL_FZ"), L"--") << "the load request is still unanswered";
    PumpMessagesFor(300);
    SaveWindowScreenshot(window.GetHWND(), L"node_list_hostile");
    ASSERT_TRUE(NodeListFixture::PumpUntil([&] { return window.pingMessages == 5000; }, 180000))
        << window.pingMessages << " rows measured";
    EXPECT_EQ(window.RowText(4999, L"LBL_YS"), L"超时");

    // Quotes in a region name are a filter like any other text.
    for (const std::wstring region : {L"O'Neil", L"'"}) {
        ClickRegion(window, region);
        EXPECT_EQ(list->GetCount(), 1250) << WideToUtf8(region);
        EXPECT_EQ(window.RowText(0, L"LBL_NAME"), AnsiToWide(quoted) + L"2");
    }

    // A node without route sets offers only the placeholder row.
    ClickRegion(window, L"无线路");
    ASSERT_EQ(list->GetCount(), 1250);
    window.Click(list->GetItemAt(0));
    CListUI* routes = window.List(L"routeslist");
    ASSERT_EQ(routes->GetCount(), 1);
    EXPECT_EQ(routes->GetItemAt(0)->GetText(), L"该线路暂时无法使用");
    EXPECT_EQ(routes->GetItemAt(0)->GetTag(), 0u);
    EXPECT_EQ(routes->GetCurSel(), 0);
    PumpMessagesFor(300);
    SaveWindowScreenshot(window.GetHWND(), L"node_list_no_route_sets");
    fixture_.SetServiceFaults("");
}

} // namespace
