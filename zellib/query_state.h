// What a CppSQLite3Query holds, shared by the database object that prepares the statement.
#pragma once

#include "cpp_sqlite3.h"

#include <sqlite3.h>

#include <string>

struct CppSQLite3Query::State
{
    sqlite3_stmt* statement = nullptr;
    bool eof = true;
    std::string error;

    ~State() { sqlite3_finalize(statement); }

    // Takes the first row (or the error that stepping gave).
    void Step()
    {
        const int rc = sqlite3_step(statement);
        eof = rc != SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = sqlite3_errmsg(sqlite3_db_handle(statement));
    }
};
