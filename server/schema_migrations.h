// The database schema as numbered steps, one list for SQLite and PostgreSQL. Each step is applied once,
// in order, inside a transaction that also records it in "schema_migrations", so a database is always at
// a whole step. "kavo-server migrate" applies the missing steps, and so does every start; several
// instances starting at once take turns (SQLite's write lock, a PostgreSQL advisory lock).
//
// A step's SQL uses two dialect words: {id} for a generated integer key and {int} for a 64-bit integer.
// Steps are never changed once released; a change of the schema is a new step.
#pragma once

#include "sql_connection.h"

namespace kavo::server {

// Applies the missing steps; returns the schema version now in force.
int ApplyMigrations(SqlConnection& db);
int LatestSchemaVersion();

// A step's SQL in the connection's dialect.
std::string InDialect(const std::string& sql, SqlDialect dialect);

} // namespace kavo::server
