/*
 * Wraps a prepared SQLite statement in a move-only handle owning a heap State, whose destructor
 * finalizes the statement. Without state or statement, or after a step ends, the query reads as at
 * end, and accessors then answer with zero, -1 or an empty text instead of calling SQLite.
 */
#include "cpp_sqlite3.h"

#include "query_state.h"

#include <utility>

CppSQLite3Query::CppSQLite3Query() : state_(nullptr) {}

CppSQLite3Query::CppSQLite3Query(State* state) : state_(state) {}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept
{
    if (this != &other) {
        // The held state is deleted first, finalizing its statement, before the other's is taken.
        delete state_;
        state_ = std::exchange(other.state_, nullptr);
    }
    return *this;
}

CppSQLite3Query::~CppSQLite3Query() { delete state_; }

bool CppSQLite3Query::eof() const { return !state_ || !state_->statement || state_->eof; }

void CppSQLite3Query::nextRow()
{
    // Stepping stops at end, so a finished or failed statement is not stepped again.
    if (!eof()) state_->Step();
}

int CppSQLite3Query::numFields() const
{
    return state_ && state_->statement ? sqlite3_column_count(state_->statement) : 0;
}

const char* CppSQLite3Query::fieldName(int column) const
{
    if (column < 0 || column >= numFields()) return "";
    const char* name = sqlite3_column_name(state_->statement, column);
    return name ? name : "";
}

int CppSQLite3Query::fieldIndex(const char* name) const
{
    if (!name) return -1;
    const int count = numFields();
    for (int column = 0; column < count; ++column) {
        const char* columnName = sqlite3_column_name(state_->statement, column);
        if (columnName && std::strcmp(columnName, name) == 0) return column;
    }
    return -1;
}

const char* CppSQLite3Query::fieldValue(int column) const
{
    if (eof() || column < 0 || column >= numFields()) return "";
    const unsigned char* text = sqlite3_column_text(state_->statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

const char* CppSQLite3Query::fieldValue(const char* name) const { return fieldValue(fieldIndex(name)); }

bool CppSQLite3Query::fieldIsNull(const char* name) const
{
    const int column = fieldIndex(name);
    // A name that is not found, or a query at end, counts as null.
    return eof() || column < 0 || sqlite3_column_type(state_->statement, column) == SQLITE_NULL;
}

void CppSQLite3Query::finalize()
{
    if (!state_) return;
    sqlite3_finalize(state_->statement);
    // Clearing the pointer keeps State's destructor from finalizing the statement a second time.
    state_->statement = nullptr;
    state_->eof = true;
}

bool CppSQLite3Query::failed() const { return state_ && !state_->error.empty(); }

const char* CppSQLite3Query::errorMessage() const { return state_ ? state_->error.c_str() : ""; }
