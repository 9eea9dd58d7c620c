// The SQLite connection: a thin RAII layer over the SQLite C interface (see sql_connection.h).
#pragma once

#include "sql_connection.h"

#include <sqlite3.h>

namespace kavo::server {

class SqlDb : public SqlConnection
{
public:
    // Opens (and creates) the file; waits for other writers instead of failing at once, so the admin
    // command line can change a database that a running service uses.
    SqlDb(const std::string& path, bool createIfMissing);
    ~SqlDb() override;
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    int Run(const std::string& sql, const std::vector<SqlValue>& values = {}) override;
    void Query(const std::string& sql, const std::vector<SqlValue>& values,
               const std::function<void(const SqlRow&)>& onRow) override;
    void Execute(const std::string& sql) override;
    void Begin() override { Execute("BEGIN IMMEDIATE"); }
    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace kavo::server
