/*
 * Keeps accounts, their login keys, online sessions, the node catalogue and the service settings
 * in the SQL database, through a pool of connections that the constructor opens and migrates. Each
 * method borrows a connection from the pool. Changes that span several statements run in a
 * SqlTransaction, which rolls back when left without Commit. RecordLogin and OpenSession first
 * lock the account's row, so that instances sharing PostgreSQL take turns. Every change to the
 * catalogue tables also increments catalogue_state's version inside the same transaction.
 */
#include "store.h"

#include "local_time.h"
#include "schema_migrations.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace kavo::server {
namespace {

// The column order here is the index order that ReadAccount reads; a column added to one must go
// to the other at the same position.
const char* const kAccountColumns =
    "id, name, password_md5, access_key, group_name, group_id, end_time, radiusids, usecount, mobile, conn_md5";

Account ReadAccount(const SqlRow& row)
{
    Account account;
    account.id = row.Int(0);
    account.name = row.Text(1);
    account.passwordMd5 = row.Text(2);
    account.accessKey = row.Text(3);
    account.groupName = row.Text(4);
    account.groupId = row.Int(5);
    account.endTime = row.Text(6);
    account.radiusids = row.Text(7);
    account.usecount = row.Int(8);
    account.mobile = row.Text(9);
    account.connMd5 = row.Int(10);
    return account;
}

// Eighteen columns, in the order that ReadNode reads, NodeValues binds and ReplaceCatalogue's
// eighteen placeholders expect.
const char* const kNodeColumns =
    "jieid, jiename, jieip, jiedomain, intro, routes, modedef, type, radiusid, tcpport, udpport, socketport, "
    "canpptp, canltp, ikev, zzyanshi, guoqi, fuzai";

Node ReadNode(const SqlRow& row)
{
    Node node;
    node.jieid = row.Int(0);
    node.jiename = row.Text(1);
    node.jieip = row.Text(2);
    node.jiedomain = row.Text(3);
    node.intro = row.Text(4);
    node.routes = row.Text(5);
    node.modedef = row.Int(6);
    node.type = row.Int(7);
    node.radiusid = row.Int(8);
    node.tcpport = row.Int(9);
    node.udpport = row.Int(10);
    node.socketport = row.Int(11);
    node.canpptp = row.Int(12);
    node.canltp = row.Int(13);
    node.ikev = row.Int(14);
    node.zzyanshi = row.Int(15);
    node.guoqi = row.Int(16);
    node.fuzai = row.Int(17);
    return node;
}

std::vector<SqlValue> NodeValues(const Node& n)
{
    return {n.jieid,   n.jiename, n.jieip,      n.jiedomain, n.intro,  n.routes, n.modedef,  n.type,  n.radiusid,
            n.tcpport, n.udpport, n.socketport, n.canpptp,   n.canltp, n.ikev,   n.zzyanshi, n.guoqi, n.fuzai};
}

// Whole seconds since the epoch, the unit of the issued, started, last_seen and ended columns.
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// A session counts as live while it is not ended and was seen within the stale limit.
const char* const kLiveSession = "ended IS NULL AND last_seen >= ?";

} // namespace

namespace {

// Enough for the request threads of one instance to rarely wait, few enough that several instances stay
// well inside PostgreSQL's default of 100 connections.
constexpr size_t kPostgresConnections = 8;

// The first connection applies the missing schema steps, so the schema is current before the pool
// is built around it.
std::unique_ptr<SqlConnection> OpenMigrated(const std::string& location, bool createIfMissing, int& version)
{
    std::unique_ptr<SqlConnection> db = OpenSqlConnection(location, createIfMissing);
    version = ApplyMigrations(*db);
    return db;
}

} // namespace

// Further connections never create the file, because by then the first one has created and
// migrated it. SQLite gets a pool of one connection, PostgreSQL one of kPostgresConnections.
Store::Store(const std::string& location, bool createIfMissing)
    : pool_(
          OpenMigrated(location, createIfMissing, schemaVersion_),
          [location] { return OpenSqlConnection(location, false); },
          IsPostgresLocation(location) ? kPostgresConnections : 1)
{}

// Upsert keyed by name: a new name gets a generated id, and an existing one keeps its id and has
// every other column replaced. ON CONFLICT(name) needs a unique index on name in both dialects.
void Store::SaveAccount(const Account& a)
{
    const auto db = pool_.Borrow();
    db->Run("INSERT INTO accounts(name, password_md5, access_key, group_name, group_id, end_time, radiusids, "
            "usecount, mobile, conn_md5) VALUES(?,?,?,?,?,?,?,?,?,?) "
            "ON CONFLICT(name) DO UPDATE SET password_md5=excluded.password_md5, access_key=excluded.access_key, "
            "group_name=excluded.group_name, group_id=excluded.group_id, end_time=excluded.end_time, "
            "radiusids=excluded.radiusids, usecount=excluded.usecount, mobile=excluded.mobile, "
            "conn_md5=excluded.conn_md5",
            {a.name, a.passwordMd5, a.accessKey, a.groupName, a.groupId, a.endTime, a.radiusids, a.usecount, a.mobile,
             a.connMd5});
}

std::optional<Account> Store::FindAccountByName(const std::string& name)
{
    const auto db = pool_.Borrow();
    std::optional<Account> found;
    db->Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE name = ?", {name},
              [&](const SqlRow& row) { found = ReadAccount(row); });
    return found;
}

std::optional<Account> Store::FindAccountByKey(const std::string& accessKey)
{
    // Keys are hex digits; other bytes (which PostgreSQL would not even take as text) match no key.
    if (!std::all_of(accessKey.begin(), accessKey.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; }))
        return std::nullopt;
    const auto db = pool_.Borrow();
    std::optional<Account> found;
    // The key must have been issued within the key lifetime. With 30 days, 2,592,000 seconds, a
    // key issued 2,592,001 seconds ago matches nothing even before PruneOld removes it.
    db->Query(std::string("SELECT ") + kAccountColumns +
                  " FROM accounts WHERE id = (SELECT account_id FROM logins WHERE access_key = ? AND issued >= ?)",
              {accessKey, Now() - keyLifetimeSeconds_}, [&](const SqlRow& row) { found = ReadAccount(row); });
    return found;
}

std::vector<Account> Store::ListAccounts()
{
    const auto db = pool_.Borrow();
    std::vector<Account> accounts;
    db->Query(std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY id", {},
              [&](const SqlRow& row) { accounts.push_back(ReadAccount(row)); });
    return accounts;
}

void Store::RecordLogin(std::int64_t accountId, const std::string& accessKey)
{
    const auto db = pool_.Borrow();
    // The insert, the account's current key and the trimming commit together or not at all.
    SqlTransaction transaction(*db);
    // Before the key's row, whose reference to the account share-locks it: two logins holding that and
    // both waiting to update the account would deadlock.
    LockAccount(*db, accountId);
    db->Run("INSERT INTO logins(access_key, account_id, issued) VALUES(?,?,?)", {accessKey, accountId, Now()});
    // accounts.access_key is set to the key just issued; older keys keep working through logins
    // until they expire or are trimmed.
    db->Run("UPDATE accounts SET access_key = ? WHERE id = ?", {accessKey, accountId});
    // One account logging in again and again must not grow the table without bound. Keys issued in the
    // same second as the kKeysPerAccount-th newest all stay: which of them is older is not known, and the
    // one just issued must never be the one removed.
    db->Run("DELETE FROM logins WHERE account_id = ? AND issued < (SELECT issued FROM logins WHERE account_id = ? "
            "ORDER BY issued DESC LIMIT 1 OFFSET ?)",
            {accountId, accountId, std::int64_t{kKeysPerAccount - 1}});
    // When the account has fewer than kKeysPerAccount keys, the subquery finds no row. The
    // comparison with NULL is then never true, and nothing is deleted.
    transaction.Commit();
}

bool Store::SetMobile(std::int64_t accountId, const std::string& mobile)
{
    const auto db = pool_.Borrow();
    // True only when the update reached exactly one row, so an unknown id gives false.
    return db->Run("UPDATE accounts SET mobile = ? WHERE id = ?", {mobile, accountId}) == 1;
}

Catalogue Store::LoadCatalogue()
{
    const auto db = pool_.Borrow();
    Catalogue c;
    // Each list is ordered by id, which ReplaceCatalogue's inserts hand out in the order they were
    // received.
    db->Query("SELECT name FROM regions ORDER BY id", {}, [&](const SqlRow& row) { c.regions.push_back(row.Text(0)); });
    db->Query(std::string("SELECT ") + kNodeColumns + " FROM nodes ORDER BY jieid", {},
              [&](const SqlRow& row) { c.nodes.push_back(ReadNode(row)); });
    db->Query("SELECT id, name, gateway FROM route_sets ORDER BY id", {}, [&](const SqlRow& row) {
        c.routeSets.push_back({row.Int(0), row.Text(1), row.Int(2)});
    });
    db->Query("SELECT routeip, mask, quid FROM route_ranges ORDER BY id", {}, [&](const SqlRow& row) {
        c.routeRanges.push_back({row.Text(0), row.Text(1), row.Int(2)});
    });
    return c;
}

void Store::ReplaceCatalogue(const Catalogue& c)
{
    const auto db = pool_.Borrow();
    SqlTransaction transaction(*db);
    // Every old row goes first. On any failure the transaction's destructor rolls back, and the
    // old catalogue stays whole.
    for (const char* table : {"regions", "nodes", "route_sets", "route_ranges"})
        db->Run(std::string("DELETE FROM ") + table);
    // New ids are higher than the removed ones, so regions keep the order in which they were given.
    for (const std::string& region : c.regions) db->Run("INSERT INTO regions(name) VALUES(?)", {region});
    // Nodes and route sets keep the ids given in the catalogue; regions and route ranges get newly
    // generated ids.
    for (const Node& node : c.nodes)
        db->Run(std::string("INSERT INTO nodes(") + kNodeColumns + ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                NodeValues(node));
    for (const RouteSet& set : c.routeSets)
        db->Run("INSERT INTO route_sets(id, name, gateway) VALUES(?,?,?)", {set.id, set.name, set.gateway});
    for (const RouteRange& range : c.routeRanges)
        db->Run("INSERT INTO route_ranges(routeip, mask, quid) VALUES(?,?,?)", {range.routeip, range.mask, range.quid});
    // Runs inside the same transaction, so the new version number and the new rows become visible
    // together.
    BumpCatalogueVersion(*db);
    transaction.Commit();
}

std::vector<Node> Store::NodesMatching(const std::string& nameFragment)
{
    const auto db = pool_.Borrow();
    std::vector<Node> nodes;
    // Matched here, not with LIKE: a region name is plain text, "%" and "_" included, and the answer is
    // kept per catalogue version anyway.
    db->Query(std::string("SELECT ") + kNodeColumns + " FROM nodes ORDER BY jieid", {}, [&](const SqlRow& row) {
        // An empty fragment matches every node; the match is byte-wise and case-sensitive.
        Node node = ReadNode(row);
        if (node.jiename.find(nameFragment) != std::string::npos) nodes.push_back(std::move(node));
    });
    return nodes;
}

bool Store::SetLoad(std::int64_t jieid, std::int64_t fuzai)
{
    const auto db = pool_.Borrow();
    SqlTransaction transaction(*db);
    // No node has that jieid: returning here leaves the transaction uncommitted, so the version is
    // not bumped.
    if (db->Run("UPDATE nodes SET fuzai = ? WHERE jieid = ?", {fuzai, jieid}) != 1) return false;
    BumpCatalogueVersion(*db);
    transaction.Commit();
    return true;
}

void Store::SetAllLoads(std::int64_t fuzai)
{
    const auto db = pool_.Borrow();
    SqlTransaction transaction(*db);
    db->Run("UPDATE nodes SET fuzai = ?", {fuzai});
    // Bumps the version even when the nodes table is empty.
    BumpCatalogueVersion(*db);
    transaction.Commit();
}

std::int64_t Store::CatalogueVersion()
{
    const auto db = pool_.Borrow();
    std::int64_t version = 0;
    // Stays 0 when catalogue_state has no row.
    db->Query("SELECT version FROM catalogue_state", {}, [&](const SqlRow& row) { version = row.Int(0); });
    return version;
}

void Store::LockAccount(SqlConnection& db, std::int64_t accountId)
{
    // Changes of one account's keys and sessions take turns on PostgreSQL, always taking the account's row
    // first; SQLite's transaction already holds the whole database's write lock.
    if (db.Dialect() == SqlDialect::Postgres)
        db.Query("SELECT id FROM accounts WHERE id = ? FOR UPDATE", {accountId}, [](const SqlRow&) {});
}

// No WHERE clause: every row of catalogue_state is incremented.
void Store::BumpCatalogueVersion(SqlConnection& db) { db.Run("UPDATE catalogue_state SET version = version + 1"); }

std::optional<std::int64_t> Store::OpenSession(std::int64_t accountId, const std::string& accessKey,
                                               const std::string& jdip, std::int64_t limit, int staleSeconds)
{
    const auto db = pool_.Borrow();
    SqlTransaction transaction(*db);
    // Two instances racing for the account's last allowed session cannot both count one fewer.
    LockAccount(*db, accountId);
    const std::int64_t now = Now();
    std::int64_t live = 0;
    // Example: with limit 2 (the account's usecount) and two sessions seen within staleSeconds, a
    // third is refused. A session past the stale limit no longer counts, even if it never ended.
    db->Query(std::string("SELECT count(*) FROM sessions WHERE account_id = ? AND ") + kLiveSession,
              {accountId, now - staleSeconds}, [&](const SqlRow& row) { live = row.Int(0); });
    // Returning here leaves the transaction uncommitted, and its destructor rolls it back.
    if (live >= limit) return std::nullopt;
    std::int64_t id = 0;
    // Query rather than Run, because RETURNING hands back the new row's generated id.
    db->Query("INSERT INTO sessions(account_id, access_key, jdip, started, last_seen) VALUES(?,?,?,?,?) RETURNING id",
              {accountId, accessKey, jdip, now, now}, [&](const SqlRow& row) { id = row.Int(0); });
    transaction.Commit();
    return id;
}

bool Store::TouchSession(std::int64_t accountId, std::int64_t sessionId, int staleSeconds)
{
    const auto db = pool_.Borrow();
    // Only a live session of that account is refreshed. Once last_seen falls behind the stale
    // limit, the session cannot be revived and the call returns false.
    return db->Run(std::string("UPDATE sessions SET last_seen = ? WHERE id = ? AND account_id = ? AND ") + kLiveSession,
                   {Now(), sessionId, accountId, Now() - staleSeconds}) == 1;
}

bool Store::EndSession(std::optional<std::int64_t> accountId, std::int64_t sessionId, const std::string& reason)
{
    const auto db = pool_.Borrow();
    // With an account, the session must belong to that account; without one, any session with the
    // id is ended. A session already ended is left alone, so a second call returns false.
    if (accountId)
        return db->Run("UPDATE sessions SET ended = ?, end_reason = ? WHERE id = ? AND account_id = ? AND "
                       "ended IS NULL",
                       {Now(), reason, sessionId, *accountId}) == 1;
    return db->Run("UPDATE sessions SET ended = ?, end_reason = ? WHERE id = ? AND ended IS NULL",
                   {Now(), reason, sessionId}) == 1;
}

int Store::EndOtherSessions(std::int64_t accountId, const std::string& keepAccessKey)
{
    const auto db = pool_.Borrow();
    // Ends every unended session of the account opened with another key, stale ones included, and
    // returns how many it ended.
    return db->Run("UPDATE sessions SET ended = ?, end_reason = 'outline' WHERE account_id = ? AND "
                   "access_key <> ? AND ended IS NULL",
                   {Now(), accountId, keepAccessKey});
}

std::vector<Session> Store::ListLiveSessions(std::optional<std::int64_t> accountId, int staleSeconds)
{
    const auto db = pool_.Borrow();
    std::vector<Session> sessions;
    std::string sql = "SELECT s.id, s.account_id, a.name, s.access_key, s.jdip, s.started, s.last_seen "
                      "FROM sessions s JOIN accounts a ON a.id = s.account_id "
                      "WHERE s.ended IS NULL AND s.last_seen >= ?";
    std::vector<SqlValue> values = {Now() - staleSeconds};
    // The account filter goes before ORDER BY, and its value is appended in placeholder order.
    if (accountId) {
        sql += " AND s.account_id = ?";
        values.push_back(*accountId);
    }
    db->Query(sql + " ORDER BY s.id", values, [&](const SqlRow& row) {
        // Stored seconds are turned into local-time text for display.
        sessions.push_back({row.Int(0), row.Int(1), row.Text(2), row.Text(3), row.Text(4), LocalTimeTextOf(row.Int(5)),
                            LocalTimeTextOf(row.Int(6))});
    });
    return sessions;
}

ServiceSettings Store::LoadSettings()
{
    const auto db = pool_.Borrow();
    ServiceSettings s;
    // Keys not listed here are ignored, and a key with no row keeps ServiceSettings' default.
    // atoll reads non-numeric text as 0.
    db->Query("SELECT key, value FROM settings", {}, [&](const SqlRow& row) {
        const std::string key = row.Text(0);
        const std::string value = row.Text(1);
        if (key == "softver")
            s.softver = value;
        else if (key == "otherver")
            s.otherver = value;
        else if (key == "dbver")
            s.dbver = value;
        else if (key == "domain")
            s.domain = value;
        else if (key == "msg")
            s.msg = value;
        else if (key == "soft_package")
            s.softPackage = value;
        else if (key == "other_package")
            s.otherPackage = value;
        else if (key == "package_redirects")
            s.packageRedirects = std::atoll(value.c_str());
        else if (key == "package_no_length")
            s.packageNoLength = std::atoll(value.c_str());
    });
    return s;
}

void Store::SaveSettings(const ServiceSettings& s)
{
    const auto db = pool_.Borrow();
    SqlTransaction transaction(*db);
    // All nine keys are written every time in one transaction, so every stored value is replaced.
    const std::vector<std::pair<const char*, std::string>> values = {
        {"softver", s.softver},
        {"otherver", s.otherver},
        {"dbver", s.dbver},
        {"domain", s.domain},
        {"msg", s.msg},
        {"soft_package", s.softPackage},
        {"other_package", s.otherPackage},
        {"package_redirects", std::to_string(s.packageRedirects)},
        {"package_no_length", std::to_string(s.packageNoLength)},
    };
    for (const auto& [key, value] : values)
        db->Run("INSERT INTO settings(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                {std::string(key), value});
    transaction.Commit();
}

int Store::PruneOld()
{
    const auto db = pool_.Borrow();
    SqlTransaction transaction(*db);
    const std::int64_t now = Now();
    // Uses the same cutoff as FindAccountByKey, so the keys removed could no longer log in anyway.
    int removed = db->Run("DELETE FROM logins WHERE issued < ?", {now - keyLifetimeSeconds_});
    // Ended sessions age from their end, unended ones from when they were last seen; both are
    // dropped once older than kSessionHistorySeconds.
    removed += db->Run("DELETE FROM sessions WHERE coalesce(ended, last_seen) < ?", {now - kSessionHistorySeconds});
    transaction.Commit();
    // The total number of rows removed from both tables.
    return removed;
}

bool Store::HasAccounts()
{
    const auto db = pool_.Borrow();
    bool any = false;
    db->Query("SELECT 1 FROM accounts LIMIT 1", {}, [&](const SqlRow&) { any = true; });
    return any;
}

void Store::ClearAll()
{
    const auto db = pool_.Borrow();
    SqlTransaction transaction(*db);
    // Sessions and logins refer to accounts by account_id and are deleted before them. The version
    // bump marks any answer kept for the old catalogue version as stale.
    for (const char* table :
         {"sessions", "logins", "accounts", "regions", "nodes", "route_sets", "route_ranges", "settings"})
        db->Run(std::string("DELETE FROM ") + table);
    BumpCatalogueVersion(*db);
    transaction.Commit();
}

std::string Store::Snapshot()
{
    const auto db = pool_.Borrow();
    std::ostringstream out;
    for (const char* table : {"accounts", "logins", "regions", "nodes", "route_sets", "route_ranges", "sessions",
                              "settings", "catalogue_state"}) {
        out << "[" << table << "]\n";
        // ORDER BY 1 sorts on each table's first column, so the same contents always give the same
        // text.
        db->Query(std::string("SELECT * FROM ") + table + " ORDER BY 1", {}, [&](const SqlRow& row) {
            // Each column is printed as text after a "|"; NULL and the empty string both print as
            // nothing.
            for (int column = 0; column < row.Columns(); ++column) out << "|" << row.Text(column);
            out << "\n";
        });
    }
    return out.str();
}

} // namespace kavo::server
