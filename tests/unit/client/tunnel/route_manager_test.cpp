/*
 * Exercises CRouteManager against the fake network API. Each test fills the route lists that the
 * manager reads through its lookup lambda and calls InstallRoutes with a RouteRequest. It then
 * reads the fake's change log to see which rows were added, calls RemoveRoutes with the mode
 * alone, and compares the deletions and the final table with the rows captured at construction.
 * The free queries FindTunnelInterface, HasVirtualAdapter, FindRowByDestination and
 * FindTunnelBroadcastRow are checked on the fake's own adapters and rows, whose next hops, indices
 * and metrics supply the expected template values.
 */
#include "route_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "dial_types.h"
#include "fake_net_api.h"
#include "log_recorder.h"

namespace {

using namespace fake_net;

// Serves both as the host mask of a domain route and as the broadcast destination that picks the
// RAS tunnel's template row in the metric test.
constexpr uint32_t kAllOnes = 0xFFFFFFFFu;
// Route-list id placed in every request and stored in each entry; tests fill lists_ under this
// key.
constexpr int kList = 7;

class RouteManagerTest : public ::testing::Test
{
protected:
    // routes_ is handed net_, the list lookup and log_.Sink(), so those members are declared
    // before it. The lambda uses operator[], so an id with no list yields an empty vector.
    // initial_ is the fake's table before any install, the baseline every round trip must return
    // to.
    RouteManagerTest()
        : routes_(
              net_, [this](int id) { return lists_[id]; }, log_.Sink()),
          initial_(net_.Rows())
    {}

    // The local address is the tunnel's own: the tap address for OpenVPN and the RAS address for
    // every other mode, including 0 and MODE_SS. The server text and list id are the same in each
    // request.
    RouteRequest Request(int32_t mode, bool global) const
    {
        RouteRequest request;
        request.mode = mode;
        request.global = global;
        request.localAddress = mode == MODE_OPENVPN ? kTapAddressText : kRasAddressText;
        request.serverAddress = kServerText;
        request.routeListId = kList;
        return request;
    }

    // Only changes whose result is 0 count as added, so an add the fake refused, such as a
    // duplicate row, is left out of every comparison.
    std::vector<ForwardRow> Added() const
    {
        std::vector<ForwardRow> rows;
        for (const RouteChange& change : net_.Changes()) {
            if (change.added && change.result == 0) rows.push_back(change.row);
        }
        return rows;
    }
    // Keeps every delete whatever its result, so a delete of a row that was never added would
    // still show up when a test compares Deleted() with Added().
    std::vector<ForwardRow> Deleted() const
    {
        std::vector<ForwardRow> rows;
        for (const RouteChange& change : net_.Changes()) {
            if (!change.added) rows.push_back(change.row);
        }
        return rows;
    }

    FakeNetApi net_;
    LogRecorder log_;
    // Read live through the manager's lookup on each install, so a test may swap a list between
    // two installs.
    std::map<int, std::vector<_routelist>> lists_;
    CRouteManager routes_;
    // Declared last, so it copies net_ only after the fake has been built with its default rows.
    const std::vector<ForwardRow> initial_;
};

// What every added row must copy from its mode's template: next hop, interface index and first
// metric.
struct TemplateCase
{
    const char* name;
    int32_t mode;
    bool global;
    uint32_t nextHop;
    uint32_t interfaceIndex;
    uint32_t metric1;
};

TEST_F(RouteManagerTest, EachModeRoutesTheRangesThroughItsTemplateAndRemovesExactlyThose)
{
    const TemplateCase cases[] = {
        // Global: around the tunnel, the way the traffic went before it.
        {"openvpn global: old default route", MODE_OPENVPN, true, kGateway, kEthernetIndex, 25},
        {"ras global: server host route", MODE_PPTP, true, kGateway, kEthernetIndex, 26},
        {"l2tp global", MODE_L2TP, true, kGateway, kEthernetIndex, 26},
        {"ikev2 global", MODE_IKEV2, true, kGateway, kEthernetIndex, 26},
        // Smart: into the tunnel; OpenVPN answers through its DHCP server, RAS through its own address.
        {"openvpn smart: dhcp server on the tap", MODE_OPENVPN, false, kTapDhcp, kOpenVpnIndex, 266},
        {"ras smart: tunnel broadcast row, 264 becomes 1", MODE_PPTP, false, kRasAddress, kRasIndex, 1},
        {"mode 0 dials like ras", 0, false, kRasAddress, kRasIndex, 1},
    };
    lists_[kList] = {{"8.8.8.0", "255.255.255.0", kList}, {"1.0.0.0", "255.0.0.0", kList}};
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that Added and Deleted see only this case's install and removal.
        net_.ClearChanges();
        routes_.InstallRoutes(Request(c.mode, c.global));
        const auto added = Added();
        ASSERT_EQ(added.size(), 2u);
        EXPECT_EQ(added[0].destination, 0x08080800u);
        EXPECT_EQ(added[0].mask, 0xFFFFFF00u);
        EXPECT_EQ(added[1].destination, 0x01000000u);
        EXPECT_EQ(added[1].mask, 0xFF000000u);
        // Apart from destination and mask, every field is expected to equal the template's, with
        // metric1 as the only field a mode may change.
        for (const ForwardRow& row : added) {
            EXPECT_EQ(row.nextHop, c.nextHop);
            EXPECT_EQ(row.interfaceIndex, c.interfaceIndex);
            EXPECT_EQ(row.metric1, c.metric1);
            EXPECT_EQ(row.protocol, 3u);
            EXPECT_EQ(row.metric2, kAllOnes); // the rest of the template is kept
        }
        // Removal must delete exactly the rows added, in the same order, and restore the baseline
        // so that the next case starts from a clean table.
        routes_.RemoveRoutes(c.mode);
        EXPECT_EQ(Deleted(), added);
        EXPECT_EQ(net_.Rows(), initial_);
    }
}

TEST_F(RouteManagerTest, TunnelSideMetricBelow265BecomesOneAndFromThereOnIsKept)
{
    // Pairs of template metric and expected result: anything below 265, 0 included, becomes 1,
    // while 265 and above is copied as is.
    const std::pair<uint32_t, uint32_t> cases[] = {{264, 1}, {265, 265}, {300, 300}, {1, 1}, {0, 1}};
    lists_[kList] = {{"9.9.9.0", "255.255.255.0", kList}};
    for (auto [templateMetric, expected] : cases) {
        SCOPED_TRACE(templateMetric);
        // Changes metric1 only on the broadcast row of the RAS interface, the row that smart RAS
        // routes take as their template.
        auto rows = initial_;
        for (ForwardRow& row : rows) {
            if (row.destination == kAllOnes && row.interfaceIndex == kRasIndex) row.metric1 = templateMetric;
        }
        // SetRows replaces the whole table, so the final check compares against this altered copy
        // rather than initial_.
        net_.SetRows(rows);
        net_.ClearChanges();
        routes_.InstallRoutes(Request(MODE_PPTP, false));
        ASSERT_EQ(Added().size(), 1u);
        EXPECT_EQ(Added()[0].metric1, expected);
        routes_.RemoveRoutes(MODE_PPTP);
        // Global routes keep the template's metric whatever it is.
        net_.ClearChanges();
        // The global case takes the server's host route as its template, which the broadcast row's
        // metric does not affect, so 26 is expected whatever templateMetric is.
        routes_.InstallRoutes(Request(MODE_PPTP, true));
        ASSERT_EQ(Added().size(), 1u);
        EXPECT_EQ(Added()[0].metric1, 26u);
        routes_.RemoveRoutes(MODE_PPTP);
        EXPECT_EQ(net_.Rows(), rows);
    }
}

TEST_F(RouteManagerTest, DomainEntriesBecomeHostRoutesAndUnresolvedNamesAreSkippedAndLogged)
{
    net_.SetHost("cdn.example.test", "198.51.100.23");
    lists_[kList] = {
        {"cdn.example.test", "domain", kList}, {"nowhere.invalid", "domain", kList}, {"5.5.0.0", "255.255.0.0", kList}};
    routes_.InstallRoutes(Request(MODE_PPTP, false));
    const auto added = Added();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].destination, 0xC6336417u);
    EXPECT_EQ(added[0].mask, kAllOnes);
    EXPECT_EQ(added[1].destination, 0x05050000u);
    EXPECT_TRUE(log_.Contains(L"无法解析路由域名：nowhere.invalid，已跳过"));
    // The name now resolving elsewhere does not change what is removed.
    net_.SetHost("cdn.example.test", "198.51.100.99");
    routes_.RemoveRoutes(MODE_PPTP);
    EXPECT_EQ(Deleted(), added);
    EXPECT_EQ(net_.Rows(), initial_);
}

TEST_F(RouteManagerTest, EveryPrefixLengthSurvivesTheRoundTrip)
{
    for (int prefix = 0; prefix <= 32; ++prefix) {
        // Prefix 0 is special-cased because shifting a 32-bit value by 32 is undefined in C++; for
        // example, prefix 20 gives 0xFFFFF000.
        const uint32_t mask = prefix == 0 ? 0 : kAllOnes << (32 - prefix);
        // Distinct networks so no two rows collide: 100.64.x.y cut to the prefix.
        const uint32_t address = (0x64400000u | (static_cast<uint32_t>(prefix) << 8)) & mask;
        // Dotted text is built from the host-order value, high byte first, as the list entries
        // carry it.
        char text[32];
        snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 255, (address >> 8) & 255,
                 address & 255);
        char maskText[32];
        snprintf(maskText, sizeof maskText, "%u.%u.%u.%u", mask >> 24, (mask >> 16) & 255, (mask >> 8) & 255,
                 mask & 255);
        lists_[kList].push_back({text, maskText, kList});
    }
    routes_.InstallRoutes(Request(MODE_IKEV2, false));
    const auto added = Added();
    ASSERT_EQ(added.size(), 33u);
    for (int prefix = 0; prefix <= 32; ++prefix) {
        // The index equals the prefix because entries were pushed in prefix order and are added in
        // list order.
        EXPECT_EQ(added[prefix].mask, prefix == 0 ? 0 : kAllOnes << (32 - prefix)) << prefix;
    }
    routes_.RemoveRoutes(MODE_IKEV2);
    EXPECT_EQ(Deleted(), added);
    EXPECT_EQ(net_.Rows(), initial_);
}

TEST_F(RouteManagerTest, MalformedEntriesAreSkippedAndLoggedAndTheRestInstalled)
{
    lists_[kList] = {
        {"10.1.2", "255.255.255.0", kList},       // short address
        {"300.1.1.0", "255.255.255.0", kList},    // part above 255
        {"20.0.0.0", "255.0.255.0", kList},       // mask with a hole
        {"21.0.0.0", "0.255.255.255", kList},     // inverted mask
        {"22.0.0.0", "", kList},                  // no mask
        {"", "255.0.0.0", kList},                 // no address
        {"23.0.0.0", "255.255.255.255.0", kList}, // too many parts
        {"31.0.0.0", "255.0.0.0", kList},         // the one good entry
        {"31.0.0.0", "255.0.0.0", kList},         // its duplicate: refused by the system, not recorded
        {"32.1.2.3", "255.255.0.0", kList},       // host bits are cut to the network
    };
    routes_.InstallRoutes(Request(MODE_PPTP, true));
    const auto added = Added();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].destination, 0x1F000000u);
    EXPECT_EQ(added[1].destination, 0x20010000u);
    EXPECT_EQ(added[1].mask, 0xFFFF0000u);
    // Seven log lines, one for each malformed entry. The refused duplicate logs nothing.
    EXPECT_EQ(log_.Lines().size(), 7u);
    EXPECT_TRUE(log_.Contains(L"路由条目无效：20.0.0.0/255.0.255.0，已跳过"));
    routes_.RemoveRoutes(MODE_PPTP);
    EXPECT_EQ(Deleted(), added);
    EXPECT_EQ(net_.Rows(), initial_);
}

TEST_F(RouteManagerTest, ARangeThatExistedBeforeTheTunnelIsLeftInPlace)
{
    lists_[kList] = {{"192.168.1.0", "255.255.255.0", kList}, {"7.0.0.0", "255.0.0.0", kList}};
    // The local network's own row uses the same next hop and interface as a global route would.
    auto rows = initial_;
    rows.push_back(FakeNetApi::Row(0xC0A80100, 0xFFFFFF00, kGateway, kEthernetIndex, 26));
    net_.SetRows(rows);
    routes_.InstallRoutes(Request(MODE_PPTP, true));
    routes_.RemoveRoutes(MODE_PPTP);
    ASSERT_EQ(Deleted().size(), 1u);
    EXPECT_EQ(Deleted()[0].destination, 0x07000000u);
    EXPECT_EQ(net_.Rows().size(), rows.size());
}

TEST_F(RouteManagerTest, NothingIsTouchedWithoutBothTemplatesOrForTheHighSpeedMode)
{
    lists_[kList] = {{"8.8.8.0", "255.255.255.0", kList}};
    struct Case
    {
        const char* name;
        RouteRequest request;
        // false makes the fake fail to read the forwarding table.
        bool tableReadable;
    };
    RouteRequest highSpeed = Request(MODE_SS, false);
    RouteRequest noAddress = Request(MODE_PPTP, false);
    noAddress.localAddress.clear();
    RouteRequest unknownAdapter = Request(MODE_PPTP, false);
    unknownAdapter.localAddress = "172.16.9.9";
    RouteRequest badAddress = Request(MODE_PPTP, false);
    badAddress.localAddress = "not-an-address";
    RouteRequest unresolvedServer = Request(MODE_PPTP, true);
    unresolvedServer.serverAddress = "vpn.nowhere.invalid";
    RouteRequest noServerRoute = Request(MODE_L2TP, true);
    // An address that parses but has no host route in the fake table, so no global template
    // exists.
    noServerRoute.serverAddress = "198.18.0.1";
    const Case cases[] = {
        {"high-speed mode", highSpeed, true},
        {"no tunnel address yet", noAddress, true},
        {"tunnel address on no adapter", unknownAdapter, true},
        {"tunnel address that is no address", badAddress, true},
        {"server name that did not resolve", unresolvedServer, true},
        {"no host route to the server", noServerRoute, true},
        {"forwarding table unreadable", Request(MODE_OPENVPN, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every case, since only the last case makes the table unreadable.
        net_.SetTableReadable(c.tableReadable);
        net_.ClearChanges();
        routes_.InstallRoutes(c.request);
        // RemoveRoutes runs too, so the empty change log also shows that removal found nothing
        // recorded to delete.
        routes_.RemoveRoutes(c.request.mode);
        EXPECT_TRUE(net_.Changes().empty());
    }
}

TEST_F(RouteManagerTest, RemovalAfterAFailedDialOnlyFreesTemplates)
{
    lists_[kList] = {{"8.8.8.0", "255.255.255.0", kList}};
    // Removal before any install has nothing to delete.
    routes_.RemoveRoutes(MODE_PPTP);
    routes_.InstallRoutes(Request(MODE_PPTP, false));
    routes_.RemoveRoutes(MODE_PPTP);
    routes_.RemoveRoutes(MODE_PPTP); // a second end report deletes nothing twice
    // One add and one delete in all: the first and third RemoveRoutes calls find nothing to
    // remove.
    EXPECT_EQ(Added().size(), 1u);
    EXPECT_EQ(Deleted().size(), 1u);
}

TEST_F(RouteManagerTest, RowsOfAnInstallThatWasNotRemovedAreStillRemovedLater)
{
    lists_[kList] = {{"8.8.8.0", "255.255.255.0", kList}};
    routes_.InstallRoutes(Request(MODE_PPTP, false));
    // A second install with no removal in between. The lookup now returns a different list.
    lists_[kList] = {{"9.9.0.0", "255.255.0.0", kList}};
    routes_.InstallRoutes(Request(MODE_PPTP, false));
    routes_.RemoveRoutes(MODE_PPTP);
    // Both installs' rows are deleted, in the order they were added, and the table returns to its
    // baseline.
    EXPECT_EQ(Deleted(), Added());
    EXPECT_EQ(net_.Rows(), initial_);
}

TEST(RouteQueries, TunnelInterfaceAndVirtualAdapterAreFoundByAddressAndDescription)
{
    FakeNetApi net;
    // Index 0 stands for "not found" in every check below.
    const TunnelInterface tap = FindTunnelInterface(net, kTapAddressText);
    EXPECT_EQ(tap.index, kOpenVpnIndex);
    EXPECT_EQ(tap.dhcpServer, kTapDhcp);
    EXPECT_EQ(FindTunnelInterface(net, kRasAddressText).index, kRasIndex);
    EXPECT_EQ(FindTunnelInterface(net, "10.8.0").index, 0u); // whole text only
    EXPECT_EQ(FindTunnelInterface(net, "").index, 0u);
    EXPECT_TRUE(HasVirtualAdapter(net));
    // With only a wired card and a WAN miniport adapter, no adapter counts as virtual.
    net.SetAdapters({{3, "Realtek PCIe GbE", {"192.168.1.20"}, ""}, {4, "WAN Miniport (IKEv2)", {}, ""}});
    EXPECT_FALSE(HasVirtualAdapter(net));
    net.SetAdapters({});
    EXPECT_EQ(FindTunnelInterface(net, kRasAddressText).index, 0u);
}

TEST(RouteQueries, RowSearchesTakeTheFirstMatchInTableOrder)
{
    FakeNetApi net;
    auto rows = net.Rows();
    // Appended after the fake's own default route, so a search in table order must still return
    // the earlier row with kGateway.
    rows.push_back(FakeNetApi::Row(0, 0, 0xC0A801FE, kEthernetIndex, 50)); // a second default route
    net.SetRows(rows);
    auto defaultRoute = FindRowByDestination(net, 0, 0);
    ASSERT_TRUE(defaultRoute);
    EXPECT_EQ(defaultRoute->nextHop, kGateway);
    EXPECT_FALSE(FindRowByDestination(net, 0x01020304, kAllOnes));
    // Matches on both tunnel address and interface: the same address with the OpenVPN index finds
    // nothing.
    auto broadcast = FindTunnelBroadcastRow(net, kRasAddress, kRasIndex);
    ASSERT_TRUE(broadcast);
    EXPECT_EQ(broadcast->metric1, 264u);
    EXPECT_FALSE(FindTunnelBroadcastRow(net, kRasAddress, kOpenVpnIndex));
}

} // namespace
