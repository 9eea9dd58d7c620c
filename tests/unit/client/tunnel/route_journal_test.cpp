// The route journal: what a connection writes while it adds and removes its rows, and what the next start
// takes out of the table after a run that died. A journal can only ever remove rows it proves are ours.
#include "route_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "dial_types.h"
#include "fake_net_api.h"
#include "log_recorder.h"
#include "route_manager.h"
#include "scratch_folder.h"

namespace {

using namespace fake_net;

constexpr int kList = 7;

// A row as the route manager adds it: management protocol, through the RAS tunnel.
ForwardRow Ours(uint32_t destination, uint32_t mask)
{
    ForwardRow row = FakeNetApi::Row(destination, mask, kRasAddress, kRasIndex, 1);
    row.protocol = 3;
    return row;
}

std::string Journal(const std::vector<std::pair<char, ForwardRow>>& lines)
{
    std::string text = "kavo route journal 1\n";
    for (const auto& [mark, row] : lines) text += RouteJournalLine(mark, row) + "\n";
    return text;
}

bool InTable(FakeNetApi& net, const ForwardRow& row)
{
    const auto rows = net.Rows();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

TEST(RouteJournal, AConnectionThatDiesLeavesAJournalTheNextStartSweepsAway)
{
    ScratchFolder folder("route_journal");
    const std::wstring journal = folder.Folder() + L"routes.journal";
    FakeNetApi net;
    const std::vector<ForwardRow> before = net.Rows();
    // A range that was in the table before the tunnel, through the tunnel too: never ours to delete.
    const ForwardRow theirs = Ours(0x09090900, 0xFFFFFF00);
    net.CreateRoute(theirs);
    std::map<int, std::vector<_routelist>> lists;
    lists[kList] = {
        {"8.8.8.0", "255.255.255.0", kList}, {"1.0.0.0", "255.0.0.0", kList}, {"9.9.9.0", "255.255.255.0", kList}};
    RouteRequest request;
    request.mode = MODE_PPTP;
    request.localAddress = kRasAddressText;
    request.serverAddress = kServerText;
    request.routeListId = kList;
    {
        LogRecorder log;
        CRouteManager routes(
            net, [&](int id) { return lists[id]; }, log.Sink(), journal);
        routes.InstallRoutes(request);
        ASSERT_EQ(net.Rows().size(), before.size() + 3);
        ASSERT_TRUE(ScratchFolder::Exists(journal)) << "the rows are journalled while the tunnel is up";
        // The run dies here: nothing removes the rows.
    }
    LogRecorder log;
    EXPECT_EQ(SweepRouteJournal(journal, net, log.Sink()), 2u);
    std::vector<ForwardRow> expected = before;
    expected.push_back(theirs);
    std::vector<ForwardRow> after = net.Rows();
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.destination < b.destination; });
    std::sort(after.begin(), after.end(), [](auto& a, auto& b) { return a.destination < b.destination; });
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(ScratchFolder::Exists(journal));
    EXPECT_FALSE(log.Lines().empty());

    // A connection that ends normally leaves no journal behind.
    CRouteManager routes(
        net, [&](int id) { return lists[id]; }, nullptr, journal);
    routes.InstallRoutes(request);
    routes.RemoveRoutes(MODE_PPTP);
    EXPECT_FALSE(ScratchFolder::Exists(journal));
    EXPECT_EQ(SweepRouteJournal(journal, net, nullptr), 0u);
}

TEST(RouteJournal, RemovesOnlyWhatItProvesIsOursWhateverTheFileHolds)
{
    const ForwardRow a = Ours(0x08080800, 0xFFFFFF00);
    const ForwardRow b = Ours(0x01000000, 0xFF000000);
    ForwardRow otherHop = a;
    otherHop.nextHop = kGateway;
    ForwardRow localProtocol = a;
    localProtocol.protocol = 2;
    ForwardRow defaultRoute = Ours(0, 0);
    ForwardRow agedA = a;
    agedA.age = 1234; // the system counts the age up; the row is still ours
    const std::string good = Journal({{'+', a}, {'=', a}, {'+', b}, {'=', b}});
    std::string badSum = good;
    badSum[good.find('\n') + 5] ^= 1; // a field of the first row no longer matches its checksum

    struct Case
    {
        const char* name;
        std::vector<ForwardRow> table; // rows put into the table first
        std::string journal;
        std::vector<ForwardRow> gone; // rows the sweep must take out
        bool logged;
    };
    const Case cases[] = {
        {"accepted rows", {a, b}, good, {a, b}, true},
        {"aged in the table", {agedA}, Journal({{'+', a}, {'=', a}}), {agedA}, true},
        {"removed before the end", {a, b}, Journal({{'+', a}, {'=', a}, {'+', b}, {'=', b}, {'-', b}}), {a}, true},
        {"only intended", {a}, Journal({{'+', a}}), {}, true},
        {"refused by the system", {a}, Journal({{'+', a}, {'+', b}, {'=', b}}), {}, true},
        {"another next hop in the table", {otherHop}, Journal({{'+', a}, {'=', a}}), {}, true},
        {"a row of another protocol", {localProtocol}, Journal({{'+', localProtocol}, {'=', localProtocol}}), {}, true},
        {"the default route", {}, Journal({{'+', defaultRoute}, {'=', defaultRoute}}), {}, true},
        {"last line cut short", {a, b}, good + RouteJournalLine('-', a).substr(0, 30), {a, b}, true},
        {"a bad line in the middle", {a, b}, badSum, {}, true},
        {"garbage", {a}, "\x7f\x45LF\x02 garbage\n= 1 2 3\n", {}, true},
        {"no header", {a}, good.substr(good.find('\n') + 1), {}, true},
        {"empty", {a}, "", {}, false},
        {"huge", {a}, good + std::string(17u << 20, '#'), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("route_journal");
        const std::wstring journal = folder.Folder() + L"routes.journal";
        FakeNetApi net;
        for (const ForwardRow& row : c.table) ASSERT_EQ(net.CreateRoute(row), 0u);
        const std::vector<ForwardRow> before = net.Rows();
        ScratchFolder::Write(journal, c.journal);
        LogRecorder log;
        EXPECT_EQ(SweepRouteJournal(journal, net, log.Sink()), c.gone.size());
        for (const ForwardRow& row : before) {
            const bool meantToGo = std::find(c.gone.begin(), c.gone.end(), row) != c.gone.end();
            EXPECT_EQ(InTable(net, row), !meantToGo) << row.destination;
        }
        EXPECT_EQ(net.Rows().size(), before.size() - c.gone.size());
        EXPECT_EQ(!log.Lines().empty(), c.logged);
        EXPECT_FALSE(ScratchFolder::Exists(journal)) << "the journal is cleared in every case";
    }
}

} // namespace
