#include "cpp_sqlite3.h"

#include "database_key.h"
#include "query_state.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace {

// How long a statement waits for another connection's lock before it reports "database is locked".
constexpr int kBusyWaitMs = 5000;

bool IsBlank(const char* text)
{
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n' && *text != ';') return false;
    return true;
}

// Whether the text after a statement holds another one (blanks, semicolons and comments do not count).
bool HoldsAnotherStatement(sqlite3* db, const char* rest)
{
    while (!IsBlank(rest)) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, rest, -1, &statement, &rest) != SQLITE_OK) return true;
        if (statement) {
            sqlite3_finalize(statement);
            return true;
        }
    }
    return false;
}

int Bind(sqlite3_stmt* statement, const CppSQLite3Value* values, int count)
{
    if (count != sqlite3_bind_parameter_count(statement)) return SQLITE_RANGE;
    for (int i = 0; i < count; ++i) {
        const CppSQLite3Value& v = values[i];
        int rc = SQLITE_OK;
        switch (v.kind) {
        case CppSQLite3Value::Kind::Null:
            rc = sqlite3_bind_null(statement, i + 1);
            break;
        case CppSQLite3Value::Kind::Integer:
            rc = sqlite3_bind_int64(statement, i + 1, v.integer);
            break;
        case CppSQLite3Value::Kind::Real:
            rc = sqlite3_bind_double(statement, i + 1, v.real);
            break;
        case CppSQLite3Value::Kind::Text:
            rc = sqlite3_bind_text64(statement, i + 1, v.text ? v.text : "", v.textSize, SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

std::filesystem::path PathOf(const std::string& utf8) { return std::filesystem::u8path(utf8); }

// SQLCipher sets its crypto provider up when a keyed connection opens and tears it down when the last one
// closes. Its libtomcrypt provider (the Windows build's) does the teardown without a lock, freeing a mutex
// another thread may be entering, and afterwards keeps a PRNG it has shut down. The catalogue opens and
// closes its file around every operation from several threads, so one keyed in-memory connection stays
// open for the life of the process and the provider is set up once, before any other key is used.
void KeepCipherProviderActive()
{
    static std::once_flag once;
    static sqlite3* keeper = nullptr;
    std::call_once(once, [] {
        static const std::string kAnyRawKey = "x'" + std::string(64, '0') + "'";
        if (sqlite3_open_v2(":memory:", &keeper, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_key_v2(keeper, "main", kAnyRawKey.data(), static_cast<int>(kAnyRawKey.size()));
    });
}

} // namespace

struct CppSQLite3DB::State
{
    sqlite3* db = nullptr;
    std::string file;
    bool encrypted = false;
    std::string error;
    int errorCode = SQLITE_OK;

    bool Succeed()
    {
        error.clear();
        errorCode = SQLITE_OK;
        return true;
    }

    bool Fail(int code, const std::string& message)
    {
        errorCode = code;
        error = message;
        return false;
    }

    bool FailFromDb(int code) { return Fail(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)); }

    void Close()
    {
        // A query may outlive the database object; close_v2 lets the connection go once it is finalised.
        sqlite3_close_v2(db);
        db = nullptr;
        file.clear();
        encrypted = false;
    }

    bool Open(const char* path, const std::string& rawKey)
    {
        Close();
        if (!path) return Fail(SQLITE_MISUSE, "no database file named");
        if (!rawKey.empty()) KeepCipherProviderActive();
        sqlite3* handle = nullptr;
        int rc = sqlite3_open_v2(path, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK && !rawKey.empty())
            rc = sqlite3_key_v2(handle, "main", rawKey.data(), static_cast<int>(rawKey.size()));
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(handle, kBusyWaitMs);
            // Reading the schema touches page 1: a wrong key, a missing key or a file that is no
            // database shows here and not at the caller's first statement.
            rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            Fail(rc, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
            sqlite3_close_v2(handle);
            return false;
        }
        db = handle;
        file = path;
        encrypted = !rawKey.empty();
        return Succeed();
    }

    // Prepares the first statement of sql; a second statement after it is an error.
    sqlite3_stmt* PrepareOne(const char* sql)
    {
        if (!db) return Fail(SQLITE_MISUSE, "database not open"), nullptr;
        if (!sql) return Fail(SQLITE_MISUSE, "no statement"), nullptr;
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &statement, &tail);
        if (rc != SQLITE_OK) return FailFromDb(rc), nullptr;
        if (!statement) return Fail(SQLITE_MISUSE, "empty statement"), nullptr;
        if (HoldsAnotherStatement(db, tail)) {
            sqlite3_finalize(statement);
            return Fail(SQLITE_MISUSE, "more than one statement where one was expected"), nullptr;
        }
        return statement;
    }

    // Steps a statement to its end, finalises it, and reports the outcome.
    bool RunToEnd(sqlite3_stmt* statement)
    {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) FailFromDb(rc);
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }

    bool EncryptPlainDatabase(const std::string& rawKey);
};

bool CppSQLite3DB::State::EncryptPlainDatabase(const std::string& rawKey)
{
    sqlite3_stmt* pages = PrepareOne("PRAGMA page_count");
    if (!pages) return false;
    const bool empty = sqlite3_step(pages) == SQLITE_ROW && sqlite3_column_int64(pages, 0) == 0;
    sqlite3_finalize(pages);
    const std::string path = file;
    if (empty) return Open(path.c_str(), rawKey); // nothing written yet: the key applies from the first page

    // Copy everything into a new encrypted file beside it, then put that in the original's place.
    const std::string copy = path + "-rekey";
    std::error_code ignored;
    std::filesystem::remove(PathOf(copy), ignored);
    sqlite3_stmt* attach = PrepareOne("ATTACH DATABASE ? AS kavo_rekey KEY ?");
    if (!attach) return false;
    const CppSQLite3Value names[] = {CppSQLite3Value(copy), CppSQLite3Value(rawKey)};
    const int rc = Bind(attach, names, 2);
    if (rc != SQLITE_OK) return sqlite3_finalize(attach), FailFromDb(rc);
    if (!RunToEnd(attach)) return false;
    sqlite3_stmt* exportAll = PrepareOne("SELECT sqlcipher_export('kavo_rekey')");
    const bool exported = exportAll && RunToEnd(exportAll);
    const std::string exportError = error;
    const int exportCode = errorCode;
    if (sqlite3_stmt* detach = PrepareOne("DETACH DATABASE kavo_rekey")) RunToEnd(detach);
    if (!exported) {
        std::filesystem::remove(PathOf(copy), ignored);
        return Fail(exportCode, exportError);
    }
    Close();
    std::error_code renameError;
    std::filesystem::rename(PathOf(copy), PathOf(path), renameError);
    if (renameError) {
        Open(path.c_str(), std::string()); // stay usable in the old form
        return Fail(SQLITE_CANTOPEN, "cannot replace the database file: " + renameError.message());
    }
    return Open(path.c_str(), rawKey);
}

CppSQLite3DB::CppSQLite3DB() : state_(new State) {}

CppSQLite3DB::~CppSQLite3DB()
{
    state_->Close();
    delete state_;
}

bool CppSQLite3DB::open(const char* file) { return state_->Open(file, std::string()); }

bool CppSQLite3DB::open(const char* file, const char* key)
{
    if (!key || !*key) return open(file);
    const std::string rawKey = SqlCipherRawKey(key);
    if (rawKey.empty()) return state_->Close(), state_->Fail(SQLITE_ERROR, "the key could not be derived");
    return state_->Open(file, rawKey);
}

bool CppSQLite3DB::rekey(const char* key)
{
    if (!state_->db) return state_->Fail(SQLITE_MISUSE, "database not open");
    if (!key || !*key) return state_->Fail(SQLITE_MISUSE, "an empty key cannot encrypt the database");
    const std::string rawKey = SqlCipherRawKey(key);
    if (rawKey.empty()) return state_->Fail(SQLITE_ERROR, "the key could not be derived");
    KeepCipherProviderActive();
    if (!state_->encrypted) return state_->EncryptPlainDatabase(rawKey);
    const int rc = sqlite3_rekey_v2(state_->db, "main", rawKey.data(), static_cast<int>(rawKey.size()));
    return rc == SQLITE_OK ? state_->Succeed() : state_->FailFromDb(rc);
}

void CppSQLite3DB::close()
{
    state_->Close();
    state_->Succeed();
}

bool CppSQLite3DB::isOpen() const { return state_->db != nullptr; }

int CppSQLite3DB::execDML(const char* sql)
{
    if (!state_->db) return state_->Fail(SQLITE_MISUSE, "database not open"), -1;
    if (!sql) return state_->Fail(SQLITE_MISUSE, "no statement"), -1;
    const int changesBefore = sqlite3_total_changes(state_->db);
    const char* next = sql;
    while (!IsBlank(next)) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(state_->db, next, -1, &statement, &next);
        if (rc != SQLITE_OK) return state_->FailFromDb(rc), -1;
        if (statement && !state_->RunToEnd(statement)) return -1;
    }
    state_->Succeed();
    return sqlite3_total_changes(state_->db) - changesBefore;
}

int CppSQLite3DB::execDML(const char* sql, const CppSQLite3Value* values, int count)
{
    sqlite3_stmt* statement = state_->PrepareOne(sql);
    if (!statement) return -1;
    const int changesBefore = sqlite3_total_changes(state_->db);
    const int rc = Bind(statement, values, count);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return state_->Fail(rc, "the values do not fit the statement's parameters"), -1;
    }
    if (!state_->RunToEnd(statement)) return -1;
    state_->Succeed();
    return sqlite3_total_changes(state_->db) - changesBefore;
}

CppSQLite3Query CppSQLite3DB::execQuery(const char* sql) { return execQuery(sql, nullptr, 0); }

CppSQLite3Query CppSQLite3DB::execQuery(const char* sql, const CppSQLite3Value* values, int count)
{
    auto query = std::make_unique<CppSQLite3Query::State>();
    query->statement = state_->PrepareOne(sql);
    if (!query->statement) {
        query->error = state_->error;
        return CppSQLite3Query(query.release());
    }
    const int rc = Bind(query->statement, values, count);
    if (rc != SQLITE_OK) {
        state_->Fail(rc, "the values do not fit the statement's parameters");
        query->error = state_->error;
        return CppSQLite3Query(query.release());
    }
    query->Step();
    if (query->error.empty())
        state_->Succeed();
    else
        state_->Fail(sqlite3_errcode(state_->db), query->error);
    return CppSQLite3Query(query.release());
}

const char* CppSQLite3DB::errorMessage() const { return state_->error.c_str(); }

int CppSQLite3DB::errorCode() const { return state_->errorCode; }
