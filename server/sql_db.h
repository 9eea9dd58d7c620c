// A thin RAII layer over the SQLite C interface. Every value reaches SQL through a bound parameter: callers
// pass statement text with "?" placeholders and the values separately, so names with quotes, semicolons or
// any other byte are stored as they are and can never change a statement.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kavo::server {

struct SqlError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class SqlRow
{
public:
    explicit SqlRow(sqlite3_stmt* statement) : statement_(statement) {}
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    int Columns() const;

private:
    sqlite3_stmt* statement_;
};

class SqlDb
{
public:
    // Opens (and creates) the file; waits for other writers instead of failing at once, so the admin
    // command line can change a database that a running service uses.
    SqlDb(const std::string& path, bool createIfMissing);
    ~SqlDb();
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    // Runs one statement with bound values; returns the number of rows changed.
    int Run(const std::string& sql, const std::vector<SqlValue>& values = {});
    // Runs a query and calls onRow for each row.
    void Query(const std::string& sql, const std::vector<SqlValue>& values,
               const std::function<void(const SqlRow&)>& onRow);
    // Statement text without values (schema, pragmas, transaction control).
    void Execute(const std::string& sql);
    std::int64_t LastInsertId() const;

private:
    sqlite3* db_ = nullptr;
};

// Commits at Commit(), rolls back when left without it (an exception or an early return), so a request
// that fails half-way leaves no partial change behind.
class SqlTransaction
{
public:
    explicit SqlTransaction(SqlDb& db);
    ~SqlTransaction();
    void Commit();

private:
    SqlDb& db_;
    bool done_ = false;
};

} // namespace kavo::server
