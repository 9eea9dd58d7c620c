/*
 * Runs the store's statements on PostgreSQL through libpq. Perform turns "?" placeholders into
 * numbered ones, sends the values as text parameters and, outside a transaction, sends the
 * statement once more after reconnecting when the connection was found lost; Run and Query build
 * on it, while Execute does the same for statements without parameters. Each PGresult is freed by
 * a Result when it goes out of scope, so PgRow only borrows it while Query's callback runs.
 */
#include "pg_connection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

namespace kavo::server {
namespace {

struct ResultCloser
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

class PgRow : public SqlRow
{
public:
    PgRow(PGresult* result, int row) : result_(result), row_(row) {}
    // strtoll reads a leading number, so a NULL or empty value gives 0 and "12abc" gives 12.
    std::int64_t Int(int column) const override { return std::strtoll(Value(column), nullptr, 10); }
    double Real(int column) const override { return std::strtod(Value(column), nullptr); }
    std::string Text(int column) const override
    {
        // Uses the stored length rather than stopping at a zero byte, so the whole value is kept.
        return std::string(Value(column), static_cast<size_t>(PQgetlength(result_, row_, column)));
    }
    int Columns() const override { return PQnfields(result_); }

private:
    const char* Value(int column) const { return PQgetvalue(result_, row_, column); } // "" for NULL

    PGresult* result_;
    int row_;
};

std::string ErrorOf(PGconn* conn) { return std::string("PostgreSQL: ") + PQerrorMessage(conn); }

// Notices such as "relation already exists, skipping" are not for the service's standard error.
void IgnoreNotice(void*, const char*) {}

void CheckResult(PGconn* conn, const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    // A null result, which libpq gives when it could not even send, takes its message from the
    // connection instead.
    throw SqlError("PostgreSQL: " + std::string(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)));
}

// A connection that was idle when the server went away learns it only from its next statement, which was
// then never run: such a statement is sent once more on a new connection. Inside a transaction it is not,
// since the transaction went with the connection.
bool LostConnection(PGconn* conn) { return PQstatus(conn) == CONNECTION_BAD; }

} // namespace

PgConnection::PgConnection(const std::string& uri) : conn_(PQconnectdb(uri.c_str()))
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The failed connection object still has to be finished, so its message is copied before
        // PQfinish frees it.
        const std::string message = ErrorOf(conn_);
        PQfinish(conn_);
        throw SqlError(message);
    }
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
}

PgConnection::~PgConnection() { PQfinish(conn_); }

std::string PgConnection::NumberPlaceholders(const std::string& sql)
{
    std::string out;
    int number = 0;
    bool quoted = false;
    for (char c : sql) {
        // Each single quote flips the quoted state: "a=? AND b='?' AND c=?" becomes "a=$1 AND
        // b='?' AND c=$2".
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted)
            out += "$" + std::to_string(++number);
        else
            out += c;
    }
    return out;
}

void PgConnection::EnsureConnected()
{
    if (PQstatus(conn_) != CONNECTION_OK && !Reconnected()) throw SqlError(ErrorOf(conn_));
}

PGresult* PgConnection::Perform(const std::string& sql, const std::vector<SqlValue>& values)
{
    EnsureConnected();
    // Sized before the loop so the strings never move and the c_str pointers taken into them stay
    // valid until the statement is sent; NULL values keep a null pointer, which libpq sends as SQL
    // NULL.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    for (size_t i = 0; i < values.size(); ++i) {
        const SqlValue& value = values[i];
        if (std::holds_alternative<std::nullptr_t>(value)) continue;
        if (const auto* number = std::get_if<std::int64_t>(&value))
            texts[i] = std::to_string(*number);
        else if (const auto* real = std::get_if<double>(&value))
            texts[i] = std::to_string(*real);
        else
            texts[i] = std::get<std::string>(value);
        pointers[i] = texts[i].c_str();
    }
    const std::string numbered = NumberPlaceholders(sql);
    auto send = [&] {
        return Result(PQexecParams(conn_, numbered.c_str(), static_cast<int>(values.size()), nullptr, pointers.data(),
                                   nullptr, nullptr, 0));
    };
    // Read before sending, because after a loss the connection no longer tells whether a
    // transaction was open.
    const bool outsideTransaction = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    Result result = send();
    // When reconnecting fails, the failed result is kept so CheckResult throws with its message.
    if (outsideTransaction && LostConnection(conn_)) result = Reconnected() ? send() : std::move(result);
    CheckResult(conn_, result.get());
    // Ownership passes to the caller, which wraps the pointer in a Result again.
    return result.release();
}

int PgConnection::Run(const std::string& sql, const std::vector<SqlValue>& values)
{
    const Result result(Perform(sql, values));
    // PQcmdTuples gives the affected row count as text, empty for statements without one, which
    // atoi turns into 0.
    return std::atoi(PQcmdTuples(result.get()));
}

void PgConnection::Query(const std::string& sql, const std::vector<SqlValue>& values,
                         const std::function<void(const SqlRow&)>& onRow)
{
    const Result result(Perform(sql, values));
    for (int row = 0; row < PQntuples(result.get()); ++row) onRow(PgRow(result.get(), row));
}

void PgConnection::Execute(const std::string& sql)
{
    EnsureConnected();
    const bool outsideTransaction = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    Result result(PQexec(conn_, sql.c_str()));
    if (outsideTransaction && LostConnection(conn_) && Reconnected()) result.reset(PQexec(conn_, sql.c_str()));
    CheckResult(conn_, result.get());
}

bool PgConnection::Reconnected()
{
    // PQreset reconnects with the parameters the connection was opened with; on success the notice
    // processor the constructor sets is installed again.
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) return false;
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
    return true;
}

} // namespace kavo::server
