// The catalogue's access to its encrypted SQLite file (SQLCipher): a database object that opens a file with
// or without a key, re-encrypts it, runs statements, and a query object that walks the rows of a SELECT.
//
// Nothing here throws. Every operation reports failure by its result (false, -1, an empty query) and
// leaves SQLite's message in errorMessage() of the object, so a bad file, a wrong key or a broken
// statement never ends the client. Keys are text; database_key.h says how they become cipher keys.
// One object belongs to one thread at a time; several objects may use the same file at once (SQLite's
// file locking, with a busy wait of up to five seconds before a lock conflict is reported).
// Paths are UTF-8, as SQLite takes them on every platform.
#pragma once

#include "zellib_api.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// One value bound to the next "?" of a statement. Texts are copied when bound, so a temporary string
// may be passed.
struct CppSQLite3Value
{
    enum class Kind { Null, Integer, Real, Text };

    Kind kind = Kind::Null;
    long long integer = 0;
    double real = 0;
    const char* text = nullptr;
    size_t textSize = 0;

    CppSQLite3Value() = default;
    CppSQLite3Value(std::nullptr_t) {}
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    CppSQLite3Value(Integer value) : kind(Kind::Integer), integer(static_cast<long long>(value))
    {}
    CppSQLite3Value(double value) : kind(Kind::Real), real(value) {}
    CppSQLite3Value(std::string_view value) : kind(Kind::Text), text(value.data()), textSize(value.size()) {}
    CppSQLite3Value(const std::string& value) : CppSQLite3Value(std::string_view(value)) {}
    CppSQLite3Value(const char* value)
        : kind(value ? Kind::Text : Kind::Null), text(value), textSize(value ? std::strlen(value) : 0)
    {}
};

// The rows of one SELECT, positioned on the first row when it comes back from execQuery.
class ZELLIB_API CppSQLite3Query
{
public:
    CppSQLite3Query();
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query(const CppSQLite3Query&) = delete;
    CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
    virtual ~CppSQLite3Query();

    // True when no current row remains (also after an error, and for an empty query).
    bool eof() const;
    void nextRow();

    int numFields() const;
    const char* fieldName(int column) const;
    // The column's position in the result, or -1 when there is no such column.
    int fieldIndex(const char* name) const;
    // The current row's value as text, owned by the query until the next row. A NULL value, an unknown
    // column or a call without a current row give "" (never a null pointer).
    const char* fieldValue(const char* name) const;
    const char* fieldValue(int column) const;
    bool fieldIsNull(const char* name) const;

    void finalize();

    // Whether preparing or stepping failed, and SQLite's message; "" when all went well.
    bool failed() const;
    const char* errorMessage() const;

private:
    friend class CppSQLite3DB;
    struct State;
    explicit CppSQLite3Query(State* state);
    State* state_;
};

class ZELLIB_API CppSQLite3DB
{
public:
    CppSQLite3DB();
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    virtual ~CppSQLite3DB();

    // Opens or creates the file without encryption. A file that is not a plain SQLite database (an
    // encrypted one included) is refused here, not at the first statement.
    bool open(const char* file);
    // Opens or creates the file encrypted with `key`; a wrong key or a file that is no database of this
    // key is refused. An empty key means no encryption.
    bool open(const char* file, const char* key);
    // Re-encrypts the open database under `key`; a database opened without a key becomes encrypted.
    bool rekey(const char* key);
    void close();
    bool isOpen() const;

    // Runs every statement of `sql` in order; returns the number of rows they changed, or -1 on error
    // (statements before the failing one stay done).
    int execDML(const char* sql);
    // Runs one statement with `count` values bound to its parameters in order.
    int execDML(const char* sql, const CppSQLite3Value* values, int count);
    int execDML(const char* sql, std::initializer_list<CppSQLite3Value> values)
    {
        return execDML(sql, values.begin(), static_cast<int>(values.size()));
    }

    // Runs one SELECT; on error the query is at eof() and failed() and the message is in both objects.
    CppSQLite3Query execQuery(const char* sql);
    CppSQLite3Query execQuery(const char* sql, const CppSQLite3Value* values, int count);
    CppSQLite3Query execQuery(const char* sql, std::initializer_list<CppSQLite3Value> values)
    {
        return execQuery(sql, values.begin(), static_cast<int>(values.size()));
    }

    // SQLite's message and result code of the last operation; "" and 0 after a success.
    const char* errorMessage() const;
    int errorCode() const;

private:
    struct State;
    State* state_;
};
