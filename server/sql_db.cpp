/*
 * Implements SqlConnection over the SQLite C interface. Run and Query compile one statement, bind
 * the values in order to its "?" placeholders and step through it; Execute hands whole text to
 * sqlite3_exec. A unique_ptr whose deleter finalizes owns each compiled statement, so a throw at
 * bind or step still releases it.
 */
#include "sql_db.h"

#include <memory>

namespace kavo::server {
namespace {

struct StatementCloser
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Statement Prepare(sqlite3* db, const std::string& sql, const std::vector<SqlValue>& values)
{
    sqlite3_stmt* raw = nullptr;
    // Only the first statement in sql is compiled; text holding several statements goes through
    // Execute.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw SqlError(std::string("prepare: ") + sqlite3_errmsg(db));
    Statement statement(raw);
    // Values bind by position, the first to parameter 1. SQLITE_TRANSIENT makes SQLite copy the
    // text, and the explicit length keeps any zero bytes inside it.
    for (size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const SqlValue& value = values[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(value))
            rc = sqlite3_bind_null(raw, index);
        else if (const auto* number = std::get_if<std::int64_t>(&value))
            rc = sqlite3_bind_int64(raw, index, *number);
        else if (const auto* real = std::get_if<double>(&value))
            rc = sqlite3_bind_double(raw, index, *real);
        else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text(raw, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw SqlError(std::string("bind: ") + sqlite3_errmsg(db));
    }
    return statement;
}

// Valid only inside the onRow call: it reads the statement's current row, which the next step
// replaces.
class SqliteRow : public SqlRow
{
public:
    explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}
    std::int64_t Int(int column) const override { return sqlite3_column_int64(statement_, column); }
    double Real(int column) const override { return sqlite3_column_double(statement_, column); }
    int Columns() const override { return sqlite3_column_count(statement_); }
    std::string Text(int column) const override
    {
        // Text is read before bytes, the order SQLite needs for the length to match the returned
        // text. A NULL column gives a null pointer and so an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
    }

private:
    sqlite3_stmt* statement_;
};

} // namespace

SqlDb::SqlDb(const std::string& path, bool createIfMissing)
{
    // FULLMUTEX serializes calls on the handle, so threads may share it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (createIfMissing ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still returns a handle that carries the message and must be
        // closed; sqlite3_close accepts a null one.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw SqlError("cannot open " + path + ": " + message);
    }
    // Waits up to 5 seconds for another writer's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // SQLite enforces foreign keys only on connections that turn them on.
    Execute("PRAGMA foreign_keys = ON");
    Execute("PRAGMA journal_mode = WAL");
    // In WAL mode a commit then waits for no disk flush; a power cut may lose the last commits but never
    // corrupts the file. A flush per commit held the service to about a hundred writes a second.
    Execute("PRAGMA synchronous = NORMAL");
}

SqlDb::~SqlDb() { sqlite3_close(db_); }

int SqlDb::Run(const std::string& sql, const std::vector<SqlValue>& values)
{
    Statement statement = Prepare(db_, sql, values);
    int rc;
    // Any rows the statement returns are stepped through and dropped.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) throw SqlError(std::string("step: ") + sqlite3_errmsg(db_));
    // The count of rows changed by this connection's last INSERT, UPDATE or DELETE.
    return sqlite3_changes(db_);
}

void SqlDb::Query(const std::string& sql, const std::vector<SqlValue>& values,
                  const std::function<void(const SqlRow&)>& onRow)
{
    Statement statement = Prepare(db_, sql, values);
    const SqliteRow row(statement.get());
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(row);
    if (rc != SQLITE_DONE) throw SqlError(std::string("step: ") + sqlite3_errmsg(db_));
}

void SqlDb::Execute(const std::string& sql)
{
    char* error = nullptr;
    // SQLite allocates the message, so it is copied before it is freed.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqlError(message);
    }
}

} // namespace kavo::server
