// The route list's rows become PAC entries, and the script sends exactly those through the proxy. The
// script is checked by what it contains; a JavaScript run is what the end-to-end test does through the
// system's proxy resolver.
#include "catalogue_db.h"
#include "file_system.h"
#include "pac_script.h"
#include "route_list_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(RouteEntries, ReadDomainsAndRangesAndSkipMalformedRows)
{
    // Each row is a value, then either "domain" or a dotted mask, then a list id. Only four of the
    // nine rows survive. The empty domain, the three-part address, the mask octet of 256, the
    // five-part address and the non-numeric address are skipped, and the rest keep their order.
    const std::vector<_routelist> rows = {
        {"example.com", "domain", 2},        {"10.1.2.3", "255.255.0.0", 2},
        {"192.168.1.0", "255.255.255.0", 2}, {"", "domain", 2},
        {"10.0.0", "255.0.0.0", 2},          {"10.0.0.1", "255.0.0.256", 2},
        {"1.2.3.4.5", "255.0.0.0", 2},       {"a.b.c.d", "255.0.0.0", 2},
        {"8.8.8.8", "255.255.255.255", 2},
    };
    const std::vector<RouteEntry> entries = RouteEntriesOf(rows);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, RouteEntry::Kind::Domain);
    EXPECT_EQ(entries[0].domain, "example.com");
    EXPECT_EQ(entries[1].first, 0x0A010000u);
    EXPECT_EQ(entries[1].last, 0x0A01FFFFu);
    EXPECT_EQ(entries[2].first, 0xC0A80100u);
    EXPECT_EQ(entries[2].last, 0xC0A801FFu);
    EXPECT_EQ(entries[3].first, entries[3].last);
}

TEST(RouteEntries, AreReadFromTheClientsCatalogueWithoutCreatingOne)
{
    const std::string folder = testing::TempDir() + "sshelp_catalogue";
    // Starts from an empty folder so that a catalogue left by an earlier run cannot be found.
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    const std::wstring path = NarrowPathToWide(folder + "/info.db");
    // Reading a missing database yields no entries and must leave no file behind.
    EXPECT_TRUE(RouteEntriesFromDatabase(path, 2).empty());
    EXPECT_FALSE(FileExists(path)) << "a missing catalogue must not be created";
    ASSERT_TRUE(CatalogueDb(path).DbSaveRoutes(
        {{"example.com", "domain", 2}, {"10.1.0.0", "255.255.0.0", 2}, {"other.net", "domain", 3}}));
    // Only rows with the requested list id come back: two for id 2, one for id 3 and none for an
    // id that has no rows.
    const std::vector<RouteEntry> two = RouteEntriesFromDatabase(path, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].domain, "example.com");
    EXPECT_EQ(two[1].last, 0x0A01FFFFu);
    EXPECT_EQ(RouteEntriesFromDatabase(path, 3).size(), 1u);
    EXPECT_TRUE(RouteEntriesFromDatabase(path, 9).empty());
}

TEST(PacScript, ListsDomainsAndRangesAndSendsAnEmptyListThroughTheProxy)
{
    // The second domain holds a quote meant to close the JavaScript string. The check for "alert"
    // shows that such an entry is left out entirely rather than written in escaped form.
    const std::string script = PacScript({{RouteEntry::Kind::Domain, "example.com"},
                                          {RouteEntry::Kind::Domain, "bad\"; alert(1); \""},
                                          {RouteEntry::Kind::Range, {}, 0x0A010000u, 0x0A01FFFFu}},
                                         8118);
    EXPECT_NE(script.find("\"PROXY 127.0.0.1:8118\""), std::string::npos);
    EXPECT_NE(script.find("\"example.com\""), std::string::npos);
    // A range is written as a pair of dotted addresses.
    EXPECT_NE(script.find("[\"10.1.0.0\", \"10.1.255.255\"]"), std::string::npos);
    EXPECT_EQ(script.find("alert"), std::string::npos);
    EXPECT_NE(script.find("return \"DIRECT\""), std::string::npos);

    // With no entries, the script sends everything through the proxy and never returns DIRECT.
    const std::string empty = PacScript({}, 8118);
    EXPECT_NE(empty.find("return \"PROXY 127.0.0.1:8118\""), std::string::npos);
    EXPECT_EQ(empty.find("DIRECT"), std::string::npos);
}

} // namespace
