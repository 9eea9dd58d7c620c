#include "sql_connection.h"

#include "pg_connection.h"
#include "sql_db.h"

namespace kavo::server {

bool IsPostgresLocation(const std::string& location)
{
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<SqlConnection> OpenSqlConnection(const std::string& location, bool createIfMissing)
{
    if (IsPostgresLocation(location)) return std::make_unique<PgConnection>(location);
    return std::make_unique<SqlDb>(location, createIfMissing);
}

SqlTransaction::SqlTransaction(SqlConnection& db) : db_(db) { db_.Begin(); }

SqlTransaction::~SqlTransaction()
{
    if (done_) return;
    try {
        db_.Execute("ROLLBACK");
    } catch (const SqlError&) {
        // Nothing more can be done: the database has already rolled back a failed transaction, and a
        // lost PostgreSQL connection takes its transaction with it.
    }
}

void SqlTransaction::Commit()
{
    db_.Execute("COMMIT");
    done_ = true;
}

} // namespace kavo::server
