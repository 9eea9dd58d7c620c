// The encrypted catalogue file: creation, round trips of every record kind (CJK names in the ANSI code page
// and hostile texts), the callers' query forms, atomic replacement, and files that are no catalogue.
#include "catalogue_db.h"

#include <cpp_sqlite3.h>
#include <gtest/gtest.h>

#include "text_convert.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// Each test gets a randomly named temporary folder so that runs side by side never share a file;
// the path is kept wide, as CatalogueDb takes it, and converted to UTF-8 for raw CppSQLite3DB
// opens.
class CatalogueDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("kavo-catalogue-" + std::to_string(seed()));
        fs::create_directories(folder_);
        path_ = (folder_ / "info.db").wstring();
    }
    // Removes the folder together with the database and anything else the test left in it.
    void TearDown() override { fs::remove_all(folder_); }

    std::string Utf8Path() const { return WideToUtf8(path_); }

    fs::path folder_;
    std::wstring path_;
};

_vpnlist Node(int id, const std::string& name, const std::string& routes = "2")
{
    _vpnlist n;
    n.jieid = id;
    n.jiename = name;
    n.jieip = "10.0.0." + std::to_string(id);
    n.jiedomain = "node" + std::to_string(id) + ".example";
    n.intro = "intro of " + name;
    n.routes = routes;
    n.modedef = 3;
    n.type = 1;
    n.radiusid = 4;
    n.tcpport = 1194;
    n.udpport = 1195;
    n.socketport = 8388;
    n.canpptp = 1;
    n.canltp = 1;
    n.ikev = 1;
    n.zzyanshi = 7;
    n.guoqi = id % 10;
    return n;
}

// Compares every field Node sets, so a column lost or swapped in save or load shows up.
bool SameNode(const _vpnlist& a, const _vpnlist& b)
{
    return a.jieid == b.jieid && a.jiename == b.jiename && a.jieip == b.jieip && a.jiedomain == b.jiedomain &&
           a.intro == b.intro && a.routes == b.routes && a.modedef == b.modedef && a.type == b.type &&
           a.radiusid == b.radiusid && a.tcpport == b.tcpport && a.udpport == b.udpport &&
           a.socketport == b.socketport && a.canpptp == b.canpptp && a.canltp == b.canltp && a.ikev == b.ikev &&
           a.zzyanshi == b.zzyanshi && a.guoqi == b.guoqi;
}

TEST_F(CatalogueDbTest, CreatesAnEncryptedFileWithEmptyTablesOnce)
{
    {
        CatalogueDb db(path_);
        std::vector<_vpnlist> nodes{Node(1, "x")};
        // On a new file the tables exist but are empty: the load succeeds and replaces the
        // caller's one node with nothing.
        EXPECT_TRUE(db.DbLoadNodes(nodes));
        EXPECT_TRUE(nodes.empty());
        SoftConfig config;
        EXPECT_TRUE(db.DbLoadSoftConfig(config));
        EXPECT_EQ(config.id, 0); // nothing stored yet
        EXPECT_TRUE(db.DbSaveRegions({{"a"}}));
    }
    // A second open of the same path keeps its rows: the region saved above is still there.
    CatalogueDb again(path_); // leaves the existing file alone
    std::vector<_diqulist> regions;
    EXPECT_TRUE(again.DbLoadRegions(regions));
    EXPECT_EQ(regions.size(), 1u);

    CppSQLite3DB plain;
    // The file opens neither with no key nor with a wrong one, so its contents are encrypted.
    EXPECT_FALSE(plain.open(Utf8Path().c_str())) << "readable without the key";
    CppSQLite3DB wrongKey;
    EXPECT_FALSE(wrongKey.open(Utf8Path().c_str(), "wrongkey"));
}

TEST_F(CatalogueDbTest, RecordsRoundTripWithCjkAndHostileTexts)
{
    CatalogueDb db(path_);
    // The CJK name goes in as ANSI bytes, the form the callers hold, and must come back byte for
    // byte.
    const std::string cjk = WideToAnsi(L"香港-高速 01");
    // Quotes, semicolons and comment markers must be stored as data, not read as SQL.
    const std::string quotes = "O'Brien's \"node\"; DROP TABLE vpnlist; --";
    const std::string percent = "100% _fast_ \\ 节点";
    const std::string longIntro(10000, 'x');
    std::vector<_vpnlist> nodes{Node(1, cjk), Node(2, quotes), Node(3, percent)};
    nodes[0].intro = longIntro;
    ASSERT_TRUE(db.DbSaveNodes(nodes)) << db.LastError();

    std::vector<_vpnlist> loaded;
    ASSERT_TRUE(db.DbLoadNodes(loaded));
    ASSERT_EQ(loaded.size(), 3u);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_TRUE(SameNode(nodes[i], loaded[i])) << i;

    ASSERT_TRUE(db.DbSaveRouteNames({{WideToAnsi(L"智能"), 0, 2}, {"it's global", 1, 9}, {"third", 0, 11}}));
    _routename set;
    // The fields are name, gateway, id, so this finds the second set by its id 9.
    EXPECT_TRUE(db.DbLoadRouteName(9, set));
    EXPECT_EQ(set.name, "it's global");
    EXPECT_EQ(set.gateway, 1);
    _routename untouched{"keep", 5, 77};
    // An unknown id still returns true and leaves the struct as it was.
    EXPECT_TRUE(db.DbLoadRouteName(12345, untouched));
    EXPECT_EQ(untouched.name, "keep");

    ASSERT_TRUE(db.DbSaveRoutes({{"1.0.1.0", "255.255.255.0", 2}, {"example.org", "domain", 2}, {"8.8.8.8", "", 9}}));
    std::vector<_routelist> ranges;
    EXPECT_TRUE(db.DbLoadRoutes(2, ranges));
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1].routeip, "example.org");
    EXPECT_EQ(ranges[1].mask, "domain");

    SoftConfig config;
    config.domain = "www.kavo.example";
    config.dbver = 1.5;
    config.id = 1;
    config.apiurl = "http://127.0.0.2:1433/client.php?p=apipc";
    config.otherver = 2.25;
    config.softver = "9.9";
    ASSERT_TRUE(db.DbSaveSoftConfig(config));
    SoftConfig back;
    // softver is not stored, so a load keeps whatever the caller had there.
    back.softver = "kept";
    ASSERT_TRUE(db.DbLoadSoftConfig(back));
    EXPECT_EQ(back.id, 1);
    EXPECT_DOUBLE_EQ(back.dbver, 1.5);
    EXPECT_DOUBLE_EQ(back.otherver, 2.25);
    EXPECT_EQ(back.apiurl, config.apiurl);
    EXPECT_EQ(back.domain, config.domain);
    EXPECT_EQ(back.softver, "kept"); // never stored
}

TEST_F(CatalogueDbTest, QueryFormsGiveTheCallersRowsInTableOrder)
{
    CatalogueDb db(path_);
    ASSERT_TRUE(db.DbSaveNodes({Node(3, "c"), Node(1, "a"), Node(2, "b")}));
    std::vector<_vpnlist> nodes;
    ASSERT_TRUE(db.DbLoadNodes(nodes));
    ASSERT_EQ(nodes.size(), 3u);
    // Rows come back in the order they were saved, not sorted by id.
    EXPECT_EQ(std::vector<int>({nodes[0].jieid, nodes[1].jieid, nodes[2].jieid}), std::vector<int>({3, 1, 2}));

    ASSERT_TRUE(db.DbSaveRouteNames({{"s2", 0, 2}, {"s5", 0, 5}, {"s9", 1, 9}, {"s3", 0, 3}}));
    struct Case
    {
        const char* routes;
        std::vector<int> ids;
    };
    // The routes text is a comma list of set ids; ids may have spaces around them, entries that
    // are not numbers are skipped, and an injected condition or an unknown id gives no rows.
    const Case cases[] = {
        {"9,2", {2, 9}},                                                     // table order, not text order
        {"3", {3}},         {" 5 , 3", {5, 3}}, {"", {}}, {"2,x,9", {2, 9}}, // entries that are no number are ignored
        {"1) or (1=1", {}}, {"42", {}},
    };
    for (const Case& c : cases) {
        // The stale entry must be gone afterwards, so the loader replaces the vector rather than
        // appending to it.
        std::vector<_routename> sets{{"stale", 0, 99}};
        ASSERT_TRUE(db.DbLoadRouteNamesIn(c.routes, sets)) << c.routes;
        std::vector<int> ids;
        for (const _routename& s : sets) ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids) << c.routes;
    }
}

TEST_F(CatalogueDbTest, AFailedSaveKeepsTheRowsItHad)
{
    CatalogueDb db(path_);
    ASSERT_TRUE(db.DbSaveNodes({Node(1, "old-1"), Node(2, "old-2")}));
    {
        // Make one insert fail half-way through the next save.
        CppSQLite3DB raw;
        // Opens the same file with the catalogue's key to add a trigger that aborts any insert of
        // a row named boom.
        ASSERT_TRUE(raw.open(Utf8Path().c_str(), CatalogueDb::kKey));
        ASSERT_GE(raw.execDML("CREATE TRIGGER fail_on_boom BEFORE INSERT ON vpnlist WHEN NEW.jiename='boom' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
                  0);
    }
    // The save fails at its second row, the error carries the trigger's message, and the two old
    // rows survive, so a save is all or nothing.
    EXPECT_FALSE(db.DbSaveNodes({Node(3, "new-1"), Node(4, "boom"), Node(5, "new-3")}));
    EXPECT_NE(db.LastError().find("refused"), std::string::npos);
    std::vector<_vpnlist> nodes;
    ASSERT_TRUE(db.DbLoadNodes(nodes));
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].jiename, "old-1");

    EXPECT_TRUE(db.DbSaveNodes({})); // an empty list empties the table
    ASSERT_TRUE(db.DbLoadNodes(nodes));
    EXPECT_TRUE(nodes.empty());
}

TEST_F(CatalogueDbTest, FilesThatAreNoCatalogueFailCleanly)
{
    struct Case
    {
        const char* what;
        std::string content;
    };
    // Three files that are no catalogue: plain text, a bare SQLite header with nothing after it,
    // and 8192 copies of one byte.
    const Case cases[] = {
        {"text file", "this is not a database"},
        {"truncated header", std::string("SQLite format 3\0", 16)},
        {"random bytes", std::string(8192, '\x5A')},
    };
    for (const Case& c : cases) {
        {
            std::ofstream file(folder_ / "info.db", std::ios::binary | std::ios::trunc);
            file << c.content;
        }
        CatalogueDb db(path_);
        std::vector<_vpnlist> nodes{Node(1, "in use")};
        // Loads and saves both fail with an error text, and the caller's list and config keep what
        // they held.
        EXPECT_FALSE(db.DbLoadNodes(nodes)) << c.what;
        ASSERT_EQ(nodes.size(), 1u) << "the list in use stays";
        EXPECT_FALSE(db.LastError().empty());
        EXPECT_FALSE(db.DbSaveNodes({Node(2, "n")})) << c.what;
        SoftConfig config;
        EXPECT_FALSE(db.DbLoadSoftConfig(config));
        EXPECT_EQ(config.id, 0);
    }
}

TEST_F(CatalogueDbTest, AMissingFolderFailsCleanly)
{
    // The folder does not exist, so no file can be made there; loads and saves fail and the
    // caller's regions stay.
    CatalogueDb db((folder_ / "missing" / "info.db").wstring());
    std::vector<_diqulist> regions{{"kept"}};
    EXPECT_FALSE(db.DbLoadRegions(regions));
    EXPECT_EQ(regions.size(), 1u);
    EXPECT_FALSE(db.DbSaveRegions({{"x"}}));
}

} // namespace
