// The catalogue sync decisions against the running reference service: what is downloaded, stored and
// launched for each combination of stored and announced versions, and what a refusal or a broken answer
// leaves behind.
#include "catalogue_db.h"
#include "catalogue_sync.h"
#include "service_api.h"

#include "service_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <sstream>

using namespace kavo::server::test;

namespace {

// A test owner that serves a real CatalogueDb file and counts updater launches instead of starting
// anything.
struct RecordingOwner : ICatalogueOwner
{
    // The path is widened byte by byte, which keeps only ASCII paths intact. The body loads
    // whatever settings the file already holds into site.
    explicit RecordingOwner(const std::string& dbPath, std::string base)
        : db(std::wstring(dbPath.begin(), dbPath.end())), base(std::move(base))
    {
        db.DbLoadSoftConfig(site);
    }
    SoftConfig& SiteSettings() override { return site; }
    CatalogueDb& Catalogue() override { return db; }
    std::string BaseAddress() override { return base; }
    void LaunchSoftUpdate() override { ++softLaunches; }
    void LaunchOtherUpdate() override { ++otherLaunches; }

    SoftConfig site;
    CatalogueDb db;
    std::string base;
    int softLaunches = 0;
    int otherLaunches = 0;
};

class CatalogueSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service database is seeded with demo data, and the fault file starts empty so no
        // faults apply. Listening on port 0 lets the system pick the port, which Base then
        // reports. The owner is built last because it needs base_.
        ASSERT_EQ(RunServerCommand({"init-demo", "--db", folder_.File("service.db")}).exitCode, 0);
        std::ofstream(folder_.File("faults")) << "";
        service_ = std::make_unique<ServiceProcess>(
            std::vector<std::string>{"--db", folder_.File("service.db"), "--listen", "127.0.0.1:0", "--fault-file",
                                     folder_.File("faults"), "--log", folder_.File("requests.log")});
        base_ = service_->Base() + "/client.php?p=apipc";
        owner_ = std::make_unique<RecordingOwner>(folder_.File("info.db"), base_);
    }

    SoftConfig Announced(double dbver, double otherver, const std::string& softver = "4.6",
                         const std::string& domain = "www.kavo.example")
    {
        SoftConfig info;
        info.id = 1;
        info.dbver = dbver;
        info.otherver = otherver;
        info.softver = softver;
        info.domain = domain;
        info.apiurl = base_;
        return info;
    }

    // Rewrites the whole fault file; tests change faults between requests without restarting the
    // service.
    void SetFaults(const std::string& rules) { std::ofstream(folder_.File("faults"), std::ios::trunc) << rules; }

    // The service writes a log line after its answer has gone out; give it a moment to land.
    int Requests(const std::string& operation)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::ifstream log(folder_.File("requests.log"));
        int count = 0;
        std::string line;
        while (std::getline(log, line))
            if (line.find(" " + operation + " ") != std::string::npos) ++count;
        return count;
    }

    size_t StoredRouteSets()
    {
        std::vector<_routename> sets;
        // Only route sets with ids 1 to 12 are counted.
        owner_->db.DbLoadRouteNamesIn("1,2,3,4,5,6,7,8,9,10,11,12", sets);
        return sets.size();
    }

    ScratchFolder folder_;
    std::unique_ptr<ServiceProcess> service_;
    std::string base_;
    std::unique_ptr<RecordingOwner> owner_;
};

TEST_F(CatalogueSyncTest, FirstStartDownloadsRouteDataEvenAtVersionZero)
{
    // With nothing stored, the route data is downloaded even though the announced dbver is 0.
    EXPECT_NE(CheckServiceInfo(*owner_, Announced(0, 0)), 0);
    EXPECT_EQ(Requests("routelist"), 1);
    EXPECT_GT(StoredRouteSets(), 0u);
    std::vector<_routelist> ranges;
    owner_->db.DbLoadRoutes(2, ranges);
    EXPECT_FALSE(ranges.empty());
    EXPECT_EQ(owner_->site.id, 1); // the service information is stored and read back
    EXPECT_EQ(owner_->site.apiurl, base_);
}

TEST_F(CatalogueSyncTest, DecisionTable)
{
    struct Case
    {
        const char* what;
        SoftConfig stored; // id 0: nothing stored
        SoftConfig announced;
        int result;
        int routeDownloads, softLaunches, otherLaunches;
        // -1 marks the cases in which the stored row must stay as it was.
        double storedDbverAfter; // -1: the stored row is unchanged
    };
    const auto stored = [](double dbver, double otherver) {
        SoftConfig c;
        c.id = 1;
        c.dbver = dbver;
        c.otherver = otherver;
        c.domain = "old.kavo.example";
        c.apiurl = "http://old/client.php?p=apipc";
        return c;
    };
    // An older announced dbver still overwrites the stored one (3 becomes 2). A newer otherver
    // launches the data updater without a route download, even with a newer dbver. A newer program
    // version launches only the program updater and leaves the row untouched. "4.60" equals "4.6",
    // so versions compare as numbers, not text.
    const Case cases[] = {
        {"equal dbver: stored again, no download", stored(2, 1), Announced(2, 1, "4.6", "new.kavo.example"), 1, 0, 0, 0,
         2},
        {"older dbver: no download", stored(3, 1), Announced(2, 1), 1, 0, 0, 0, 2},
        {"newer dbver: download", stored(2, 1), Announced(2.5, 1), 1, 1, 0, 0, 2.5},
        {"newer otherver: data updater, old dbver kept", stored(2, 1), Announced(5, 1.5), 0, 0, 0, 1, 2},
        {"newer program: only the program updater", stored(2, 1), Announced(5, 9, "4.61"), 0, 0, 1, 0, -1},
        {"program version equal as 4.60", stored(2, 1), Announced(2, 1, "4.60"), 1, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The service and its log persist across cases, so each case counts only the downloads
        // added after this point.
        const int downloadsBefore = Requests("routelist");
        // Deleting the file makes each case start from only its own stored row.
        std::remove(folder_.File("info.db").c_str());
        owner_ = std::make_unique<RecordingOwner>(folder_.File("info.db"), base_);
        owner_->db.DbSaveSoftConfig(c.stored);
        // The site settings are reloaded so that CheckServiceInfo sees the stored row as current.
        owner_->db.DbLoadSoftConfig(owner_->site);

        // Only zero against nonzero is compared, not the exact result.
        EXPECT_EQ(CheckServiceInfo(*owner_, c.announced) != 0, c.result != 0);
        EXPECT_EQ(Requests("routelist") - downloadsBefore, c.routeDownloads);
        EXPECT_EQ(owner_->softLaunches, c.softLaunches);
        EXPECT_EQ(owner_->otherLaunches, c.otherLaunches);
        SoftConfig after;
        owner_->db.DbLoadSoftConfig(after);
        if (c.storedDbverAfter < 0) {
            EXPECT_EQ(after.domain, c.stored.domain);
            EXPECT_DOUBLE_EQ(after.otherver, c.stored.otherver);
        } else {
            EXPECT_DOUBLE_EQ(after.dbver, c.storedDbverAfter);
            EXPECT_EQ(after.domain, c.announced.domain);
            EXPECT_DOUBLE_EQ(after.otherver, c.announced.otherver);
            EXPECT_EQ(after.apiurl, base_);
            EXPECT_DOUBLE_EQ(owner_->site.dbver, c.storedDbverAfter); // the site settings were read again
        }
    }
}

TEST_F(CatalogueSyncTest, BrokenRouteAnswerStoresNothingSoTheNextStartTriesAgain)
{
    // The route answer becomes unparseable. The call still returns nonzero, but neither the
    // service information nor any route set is stored, so id stays 0 and the next start downloads
    // again.
    SetFaults("* routelist garbage\n");
    EXPECT_NE(CheckServiceInfo(*owner_, Announced(1, 0)), 0);
    SoftConfig after;
    owner_->db.DbLoadSoftConfig(after);
    EXPECT_EQ(after.id, 0);
    EXPECT_EQ(StoredRouteSets(), 0u);
}

TEST_F(CatalogueSyncTest, NodeRefreshReplacesListsAndRefusalEmptiesThem)
{
    // The first refresh, without faults, fills the tables from the demo data: at least 12 nodes
    // and 2 regions.
    RefreshNodeCatalogue(*owner_);
    std::vector<_vpnlist> nodes;
    std::vector<_diqulist> regions;
    owner_->db.DbLoadNodes(nodes);
    owner_->db.DbLoadRegions(regions);
    EXPECT_GE(nodes.size(), 12u);
    EXPECT_GE(regions.size(), 2u);

    // A broken answer keeps what is stored.
    for (const char* fault : {"garbage", "http500", "close"}) {
        SetFaults(std::string("* vpnlist ") + fault + "\n");
        RefreshNodeCatalogue(*owner_);
        owner_->db.DbLoadNodes(nodes);
        EXPECT_GE(nodes.size(), 12u) << fault;
    }
    // An answer that parses but holds no lists (a refusal, an empty object) empties both tables.
    for (const char* fault : {"refuse", "empty"}) {
        // Refilling first ensures the emptiness that follows comes from this fault alone.
        RefreshNodeCatalogue(*owner_); // back to full first
        SetFaults(std::string("* vpnlist ") + fault + "\n");
        RefreshNodeCatalogue(*owner_);
        owner_->db.DbLoadNodes(nodes);
        owner_->db.DbLoadRegions(regions);
        EXPECT_TRUE(nodes.empty()) << fault;
        EXPECT_TRUE(regions.empty()) << fault;
        // Clears the fault so that the next iteration's refill succeeds.
        SetFaults("");
    }
}

TEST_F(CatalogueSyncTest, RefusedRouteDownloadEmptiesTheRouteTables)
{
    EXPECT_NE(CheckServiceInfo(*owner_, Announced(1, 0)), 0);
    ASSERT_GT(StoredRouteSets(), 0u);
    SetFaults("* routelist refuse\n");
    // The newer dbver forces a download. Unlike an unparseable answer, which stores nothing, a
    // refusal empties both the route sets and the ranges.
    EXPECT_NE(CheckServiceInfo(*owner_, Announced(2, 0)), 0);
    EXPECT_EQ(StoredRouteSets(), 0u);
    std::vector<_routelist> ranges;
    owner_->db.DbLoadRoutes(2, ranges);
    EXPECT_TRUE(ranges.empty());
}

} // namespace
