// The local catalogue: nodes, regions, route sets, their address ranges and the last service information,
// kept in the encrypted SQLite file "info.db" of the data folder.
//
// Every operation opens the file with the key, does its work and closes it again, so that worker threads
// and the user-interface thread can use their own objects on one file (SQLite's file locking). Values
// reach SQL only as bound parameters: names with quotes or percent signs are stored as they are. A save
// replaces its table inside one transaction, so a save that fails keeps the rows the table had. Texts are
// narrow strings in the ANSI code page, stored byte for byte.
//
// Operations report success; on failure (a file that is not a database of this key, a folder that cannot
// be written) nothing is changed, lists handed in for loading are left as they were, and the error text
// is kept in LastError().
#pragma once

#include "catalogue_records.h"

#include <string>
#include <vector>

class CppSQLite3DB;

class CatalogueDb
{
public:
    // `databasePath` is the full path of info.db. Creates the file with its five tables, encrypted, when it
    // does not exist yet.
    explicit CatalogueDb(const std::wstring& databasePath);

    bool DbSaveSoftConfig(const SoftConfig& config);
    // Leaves `config` unchanged when no row is stored.
    bool DbLoadSoftConfig(SoftConfig& config);

    bool DbSaveRouteNames(const std::vector<_routename>& sets);
    // The route sets whose ids a node's routes text lists ("1,3,7"), in table order; entries of the text
    // that are not numbers are ignored.
    bool DbLoadRouteNamesIn(const std::string& routesText, std::vector<_routename>& sets);
    // Leaves `set` unchanged when there is no such route set.
    bool DbLoadRouteName(int id, _routename& set);

    bool DbSaveRoutes(const std::vector<_routelist>& ranges);
    bool DbLoadRoutes(int quid, std::vector<_routelist>& ranges);

    bool DbSaveRegions(const std::vector<_diqulist>& regions);
    bool DbLoadRegions(std::vector<_diqulist>& regions);

    bool DbSaveNodes(const std::vector<_vpnlist>& nodes);
    bool DbLoadNodes(std::vector<_vpnlist>& nodes);

    const std::string& LastError() const { return lastError_; }

    static const char* const kKey;

private:
    bool CreateDatabase();
    bool Open(CppSQLite3DB& db);
    bool Fail(const char* message);
    template <typename Record, typename InsertOne>
    bool ReplaceTable(const char* table, const std::vector<Record>& records, InsertOne insertOne);

    std::string path_; // UTF-8, as SQLite takes paths
    std::string lastError_;
};
