// The PostgreSQL connection (libpq), for several service instances sharing one database. Statements keep
// the store's "?" placeholders, which become PostgreSQL's "$1", "$2"...; values go as text parameters.
// A connection that the server dropped (a restart, a network cut) is opened again: a statement outside a
// transaction that met the loss is sent once more; one inside a transaction fails, and PostgreSQL has
// rolled back its transaction, so nothing half-written remains.
#pragma once

#include "sql_connection.h"

struct pg_conn;
struct pg_result;

namespace kavo::server {

class PgConnection : public SqlConnection
{
public:
    explicit PgConnection(const std::string& uri);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    int Run(const std::string& sql, const std::vector<SqlValue>& values = {}) override;
    void Query(const std::string& sql, const std::vector<SqlValue>& values,
               const std::function<void(const SqlRow&)>& onRow) override;
    void Execute(const std::string& sql) override;
    void Begin() override { Execute("BEGIN"); }
    SqlDialect Dialect() const override { return SqlDialect::Postgres; }

    // "?" placeholders outside quoted text numbered as "$1", "$2"...
    static std::string NumberPlaceholders(const std::string& sql);

private:
    void EnsureConnected();
    bool Reconnected();
    pg_result* Perform(const std::string& sql, const std::vector<SqlValue>& values);

    pg_conn* conn_ = nullptr;
};

} // namespace kavo::server
