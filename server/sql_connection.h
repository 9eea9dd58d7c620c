// The store's view of a database: statements with "?" placeholders and their values passed separately
// (so names with quotes or any other byte can never change a statement), rows read by column, and
// transactions. Two implementations: SQLite (sql_db.h, the embedded default, one file) and PostgreSQL
// (pg_connection.h, shared by several service instances). Where their SQL differs, the connection says
// what it supports and the store chooses; the schema is written once with a few dialect words
// (schema_migrations.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
    virtual ~SqlRow() = default;
    virtual std::int64_t Int(int column) const = 0; // 0 for NULL
    virtual double Real(int column) const = 0;
    virtual std::string Text(int column) const = 0; // "" for NULL
    virtual int Columns() const = 0;
};

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection
{
public:
    virtual ~SqlConnection() = default;

    // Runs one statement with bound values; returns the number of rows changed.
    virtual int Run(const std::string& sql, const std::vector<SqlValue>& values = {}) = 0;
    // Runs a query and calls onRow for each row.
    virtual void Query(const std::string& sql, const std::vector<SqlValue>& values,
                       const std::function<void(const SqlRow&)>& onRow) = 0;
    // Statement text without values (schema, transaction control); may hold several statements.
    virtual void Execute(const std::string& sql) = 0;

    // A transaction that holds the write lock from its start (SQLite takes the database's, PostgreSQL
    // takes row locks as the statements ask for them).
    virtual void Begin() = 0;
    virtual SqlDialect Dialect() const = 0;
};

// "postgresql://..." or "postgres://..." (a libpq connection URI) opens PostgreSQL; anything else is the
// path of an SQLite file, which only createIfMissing creates.
std::unique_ptr<SqlConnection> OpenSqlConnection(const std::string& location, bool createIfMissing);
bool IsPostgresLocation(const std::string& location);

// Commits at Commit(), rolls back when left without it (an exception or an early return), so a request
// that fails half-way leaves no partial change behind.
class SqlTransaction
{
public:
    explicit SqlTransaction(SqlConnection& db);
    ~SqlTransaction();
    void Commit();

private:
    SqlConnection& db_;
    bool done_ = false;
};

} // namespace kavo::server
