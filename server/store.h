// The service's database: accounts, logins, the catalogue, online sessions and the settings, in one SQLite
// file (the embedded default) or in a PostgreSQL database that several service instances share. All
// access goes through this class; one instance is shared by the request threads, which borrow its
// connections (one for SQLite, several for PostgreSQL).
// The database's own locking keeps the admin command line and other instances safe beside a running
// service: every change is one transaction, and a session is opened under a lock on its account.
#pragma once

#include "records.h"
#include "connection_pool.h"
#include "sql_connection.h"

#include <memory>
#include <mutex>
#include <optional>

namespace kavo::server {

class Store
{
public:
    // location: an SQLite file path or a "postgresql://" URI. Only init-demo creates an SQLite file;
    // everything else refuses a path where none exists. The schema is brought up to date on opening.
    explicit Store(const std::string& location, bool createIfMissing = false);
    int SchemaVersion() const { return schemaVersion_; }
    bool HasAccounts();
    void ClearAll(); // every row of every table, for init-demo --force on a PostgreSQL database

    // Accounts and logins.
    void SaveAccount(const Account& account); // insert, or replace the one of that name
    std::optional<Account> FindAccountByName(const std::string& name);
    // The account of a key issued within the key lifetime; an older key is refused.
    std::optional<Account> FindAccountByKey(const std::string& accessKey);
    void SetKeyLifetime(std::int64_t seconds) { keyLifetimeSeconds_ = seconds; }
    std::vector<Account> ListAccounts();
    void RecordLogin(std::int64_t accountId, const std::string& accessKey);
    bool SetMobile(std::int64_t accountId, const std::string& mobile);

    // Catalogue.
    Catalogue LoadCatalogue();
    void ReplaceCatalogue(const Catalogue& catalogue);                // regions, nodes, route sets and ranges together
    std::vector<Node> NodesMatching(const std::string& nameFragment); // empty fragment: all nodes
    bool SetLoad(std::int64_t jieid, std::int64_t fuzai);
    void SetAllLoads(std::int64_t fuzai);
    // Grows with every change of the catalogue or a load, by any process using the database; answers
    // built from the catalogue are kept until it changes.
    std::int64_t CatalogueVersion();

    // Online sessions. Sessions not kept alive for staleSeconds count as ended.
    // Opens a session unless the account already has limit live ones; returns its id.
    std::optional<std::int64_t> OpenSession(std::int64_t accountId, const std::string& accessKey,
                                            const std::string& jdip, std::int64_t limit, int staleSeconds);
    bool TouchSession(std::int64_t accountId, std::int64_t sessionId, int staleSeconds);
    bool EndSession(std::optional<std::int64_t> accountId, std::int64_t sessionId, const std::string& reason);
    int EndOtherSessions(std::int64_t accountId, const std::string& keepAccessKey);
    std::vector<Session> ListLiveSessions(std::optional<std::int64_t> accountId, int staleSeconds);

    // Settings.
    ServiceSettings LoadSettings();
    void SaveSettings(const ServiceSettings& settings);

    // Removes keys past their lifetime (and RecordLogin an account's keys older than its newest
    // kKeysPerAccount),
    // and sessions that ended (or went stale) more than kSessionHistorySeconds ago. Returns rows removed.
    int PruneOld();
    static constexpr int kKeysPerAccount = 100;
    static constexpr std::int64_t kSessionHistorySeconds = 7 * 24 * 3600;

    // Every row of every table as text, for checks that nothing changed.
    std::string Snapshot();

private:
    static void BumpCatalogueVersion(SqlConnection& db); // inside the transaction of the change
    static void LockAccount(SqlConnection& db, std::int64_t accountId);
    int schemaVersion_ = 0; // set while the pool opens its first connection
    ConnectionPool pool_;
    std::int64_t keyLifetimeSeconds_ = 30 * 24 * 3600;
};

} // namespace kavo::server
