/*
 * Keeps the catalogue in one encrypted SQLite file through the CppSQLite3 wrapper, with each
 * public load or save using its own local connection opened by Open, which supplies the key. Saves
 * go through ReplaceTable, which empties and refills one table inside a single transaction. Loads
 * collect rows in a local vector and swap it into the caller's only after the whole result was
 * stepped without error. Fail records the wrapper's message in lastError_ and returns false, so
 * each failing step can end with return Fail(...).
 */
#include "catalogue_db.h"

#include "file_system.h"
#include "text_convert.h"

#include <cpp_sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

// The same key encrypts a new file in CreateDatabase and opens it in Open, so a file written under
// another key fails to open.
const char* const CatalogueDb::kKey = "lunepard";

namespace {

// Run in this order by CreateDatabase; columns are read back by name, so their order here need not
// match the INSERT lists below.
const char* const kSchema[] = {
    "Create  TABLE vpnlist([id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,[jiename] char(255),[jieid] int(10),"
    "[jieip] char(255),[jiedomain] char(255),[intro] char(255),[routes] char(255),[modedef] tinyint(1) DEFAULT 0,"
    "[type] int(10) DEFAULT 0,[radiusid] int(10) DEFAULT 0,[tcpport] int(10) DEFAULT 0,[udpport] int(10) DEFAULT 0,"
    "[socketport] int(10) DEFAULT 0,[canpptp] int(10) DEFAULT 0,[canltp] int(10) DEFAULT 0,"
    "[guoqi] int(10) DEFAULT 0,[ikev] int(10) DEFAULT 0,[zzyanshi] int(10) DEFAULT 0);",
    "Create  TABLE diqulist([id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,[name] char(255));",
    "Create  TABLE routelist([routeip] char(50),[mask] char(20),[quid] int(11));",
    "Create  TABLE routename([name] char(50),[gateway] int(10),[id] int(11));",
    "Create  TABLE softconfig([domain] char(50),[dbver] decimal(10,2),[id] int(11),[apiurl] char(255),"
    "[otherver] decimal(10,2));",
};

// A non-numeric text reads as 0 through atoi: "" or "abc" give 0, and "12x" gives 12.
int FieldInt(const CppSQLite3Query& row, const char* name) { return std::atoi(row.fieldValue(name)); }

// Each column is read by name; routes stays text and is only parsed when route sets are looked up.
_vpnlist ReadNodeRow(const CppSQLite3Query& row)
{
    _vpnlist node;
    node.jieid = FieldInt(row, "jieid");
    node.jiename = row.fieldValue("jiename");
    node.jieip = row.fieldValue("jieip");
    node.jiedomain = row.fieldValue("jiedomain");
    node.intro = row.fieldValue("intro");
    node.modedef = FieldInt(row, "modedef");
    node.type = FieldInt(row, "type");
    node.radiusid = FieldInt(row, "radiusid");
    node.tcpport = FieldInt(row, "tcpport");
    node.udpport = FieldInt(row, "udpport");
    node.socketport = FieldInt(row, "socketport");
    node.canpptp = FieldInt(row, "canpptp");
    node.canltp = FieldInt(row, "canltp");
    node.ikev = FieldInt(row, "ikev");
    node.zzyanshi = FieldInt(row, "zzyanshi");
    node.guoqi = FieldInt(row, "guoqi");
    node.routes = row.fieldValue("routes");
    return node;
}

_routename ReadRouteNameRow(const CppSQLite3Query& row)
{
    _routename set;
    set.name = row.fieldValue("name");
    set.gateway = FieldInt(row, "gateway");
    set.id = FieldInt(row, "id");
    return set;
}

// The numeric entries of a node's routes text ("1, 3,7") written back as a list of integer literals; parsed
// numbers only, so nothing of the text reaches SQL as it stands.
std::string RouteIdList(const std::string& routesText)
{
    std::stringstream stream(routesText);
    std::string entry;
    std::string ids;
    // For "1, 3,7x" the entries are "1", " 3" and "7x": strtol skips the leading space of " 3",
    // while the "x" leaves end on a non-blank, so the result is "1,3".
    while (std::getline(stream, entry, ',')) {
        const char* begin = entry.c_str();
        char* end = nullptr;
        const long id = std::strtol(begin, &end, 10);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // end == begin catches an empty entry or one without leading digits, as in ",," or "a".
        if (end == begin || (end && *end != '\0')) continue;
        if (!ids.empty()) ids += ',';
        ids += std::to_string(id);
    }
    return ids;
}

} // namespace

CatalogueDb::CatalogueDb(const std::wstring& databasePath) : path_(WideToUtf8(databasePath))
{
    if (!FileExists(databasePath)) CreateDatabase();
}

bool CatalogueDb::Fail(const char* message)
{
    // A null or empty wrapper message still leaves a readable error.
    lastError_ = message && *message ? message : "unknown database error";
    return false;
}

bool CatalogueDb::CreateDatabase()
{
    CppSQLite3DB db;
    if (!db.open(path_.c_str())) return Fail(db.errorMessage());
    // The key is set right after the file is created and before any table exists, so every table
    // is written encrypted.
    if (!db.rekey(kKey)) return Fail(db.errorMessage());
    for (const char* statement : kSchema)
        if (db.execDML(statement) < 0) return Fail(db.errorMessage());
    db.close();
    return true;
}

bool CatalogueDb::Open(CppSQLite3DB& db)
{
    // Cleared on each open, so LastError describes only the most recent operation.
    lastError_.clear();
    if (db.open(path_.c_str(), kKey)) return true;
    return Fail(db.errorMessage());
}

template <typename Record, typename InsertOne>
bool CatalogueDb::ReplaceTable(const char* table, const std::vector<Record>& records, InsertOne insertOne)
{
    CppSQLite3DB db;
    if (!Open(db)) return false;
    // IMMEDIATE takes the write lock before the DELETE, so a busy file fails here with the table
    // untouched; a failed BEGIN needs no rollback.
    if (db.execDML("BEGIN IMMEDIATE TRANSACTION;") < 0) return Fail(db.errorMessage());
    bool ok = db.execDML((std::string("DELETE FROM ") + table).c_str()) >= 0;
    // Stops at the first insert that fails; ok stays false and the remaining records are not
    // tried.
    for (size_t i = 0; ok && i < records.size(); ++i) ok = insertOne(db, records[i]) >= 0;
    if (ok) ok = db.execDML("COMMIT TRANSACTION;") >= 0;
    if (ok) return true;
    // The error is captured before ROLLBACK runs, since that statement can replace the wrapper's
    // message.
    Fail(db.errorMessage());
    db.execDML("ROLLBACK TRANSACTION;");
    return false;
}

bool CatalogueDb::DbSaveSoftConfig(const SoftConfig& config)
{
    // A one-element vector, so the single row replaces whatever softconfig held.
    const std::vector<SoftConfig> row{config};
    return ReplaceTable("softconfig", row, [](CppSQLite3DB& db, const SoftConfig& c) {
        return db.execDML("INSERT INTO softconfig(domain,dbver,id,apiurl,otherver) VALUES(?,?,?,?,?)",
                          {c.domain, c.dbver, c.id, c.apiurl, c.otherver});
    });
}

bool CatalogueDb::DbLoadSoftConfig(SoftConfig& config)
{
    CppSQLite3DB db;
    if (!Open(db)) return false;
    // Only the row with id 1 is read.
    CppSQLite3Query row = db.execQuery("SELECT * FROM softconfig where id=1");
    if (row.failed()) return Fail(row.errorMessage());
    // No stored row is not an error: config keeps its values and true is returned.
    if (row.eof()) return true;
    config.id = FieldInt(row, "id");
    config.domain = row.fieldValue("domain");
    config.dbver = std::atof(row.fieldValue("dbver"));
    config.apiurl = row.fieldValue("apiurl");
    config.otherver = std::atof(row.fieldValue("otherver"));
    return true;
}

bool CatalogueDb::DbSaveRouteNames(const std::vector<_routename>& sets)
{
    return ReplaceTable("routename", sets, [](CppSQLite3DB& db, const _routename& s) {
        return db.execDML("INSERT INTO routename(name,gateway,id) VALUES(?,?,?)", {s.name, s.gateway, s.id});
    });
}

bool CatalogueDb::DbLoadRouteNamesIn(const std::string& routesText, std::vector<_routename>& sets)
{
    CppSQLite3DB db;
    if (!Open(db)) return false;
    // Only the integers produced by RouteIdList enter the SQL text; "1, 3" becomes "... where id
    // in(1,3)".
    const std::string sql = "select * from routename where id in(" + RouteIdList(routesText) + ")";
    CppSQLite3Query rows = db.execQuery(sql.c_str());
    if (rows.failed()) return Fail(rows.errorMessage());
    std::vector<_routename> loaded;
    for (; !rows.eof(); rows.nextRow()) loaded.push_back(ReadRouteNameRow(rows));
    // Checked again after the loop, since stepping can fail partway; the caller's list is then
    // left as it was.
    if (rows.failed()) return Fail(rows.errorMessage());
    // Swapped only after success, so a failure leaves sets as they were handed in.
    sets.swap(loaded);
    return true;
}

bool CatalogueDb::DbLoadRouteName(int id, _routename& set)
{
    CppSQLite3DB db;
    if (!Open(db)) return false;
    CppSQLite3Query row = db.execQuery("SELECT * FROM routename where id=?", {id});
    if (row.failed()) return Fail(row.errorMessage());
    // When no route set has this id, set keeps its values and the call still succeeds.
    if (!row.eof()) set = ReadRouteNameRow(row);
    return true;
}

bool CatalogueDb::DbSaveRoutes(const std::vector<_routelist>& ranges)
{
    return ReplaceTable("routelist", ranges, [](CppSQLite3DB& db, const _routelist& r) {
        return db.execDML("INSERT INTO routelist(routeip,mask,quid) VALUES(?,?,?)", {r.routeip, r.mask, r.quid});
    });
}

bool CatalogueDb::DbLoadRoutes(int quid, std::vector<_routelist>& ranges)
{
    CppSQLite3DB db;
    if (!Open(db)) return false;
    CppSQLite3Query rows = db.execQuery("select * from routelist where quid=?", {quid});
    if (rows.failed()) return Fail(rows.errorMessage());
    std::vector<_routelist> loaded;
    for (; !rows.eof(); rows.nextRow())
        loaded.push_back({rows.fieldValue("routeip"), rows.fieldValue("mask"), FieldInt(rows, "quid")});
    if (rows.failed()) return Fail(rows.errorMessage());
    ranges.swap(loaded);
    return true;
}

bool CatalogueDb::DbSaveRegions(const std::vector<_diqulist>& regions)
{
    return ReplaceTable("diqulist", regions, [](CppSQLite3DB& db, const _diqulist& r) {
        return db.execDML("INSERT INTO diqulist(name) VALUES(?)", {r.name});
    });
}

bool CatalogueDb::DbLoadRegions(std::vector<_diqulist>& regions)
{
    CppSQLite3DB db;
    if (!Open(db)) return false;
    CppSQLite3Query rows = db.execQuery("select * from diqulist");
    if (rows.failed()) return Fail(rows.errorMessage());
    std::vector<_diqulist> loaded;
    for (; !rows.eof(); rows.nextRow()) loaded.push_back({rows.fieldValue("name")});
    if (rows.failed()) return Fail(rows.errorMessage());
    regions.swap(loaded);
    return true;
}

bool CatalogueDb::DbSaveNodes(const std::vector<_vpnlist>& nodes)
{
    return ReplaceTable("vpnlist", nodes, [](CppSQLite3DB& db, const _vpnlist& n) {
        return db.execDML(
            "INSERT INTO vpnlist(jieid,jiename,jieip,jiedomain,intro,modedef,type,radiusid,tcpport,udpport,"
            "socketport,canpptp,canltp,zzyanshi,guoqi,routes,ikev) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {n.jieid, n.jiename, n.jieip, n.jiedomain, n.intro, n.modedef, n.type, n.radiusid, n.tcpport, n.udpport,
             n.socketport, n.canpptp, n.canltp, n.zzyanshi, n.guoqi, n.routes, n.ikev});
    });
}

bool CatalogueDb::DbLoadNodes(std::vector<_vpnlist>& nodes)
{
    CppSQLite3DB db;
    if (!Open(db)) return false;
    CppSQLite3Query rows = db.execQuery("select * from vpnlist");
    if (rows.failed()) return Fail(rows.errorMessage());
    std::vector<_vpnlist> loaded;
    for (; !rows.eof(); rows.nextRow()) loaded.push_back(ReadNodeRow(rows));
    if (rows.failed()) return Fail(rows.errorMessage());
    nodes.swap(loaded);
    return true;
}
