#include "platform/sqlite/SqliteError.h"

#include <sqlite3.h>

SqliteError::SqliteError(const std::string& message, int code)
    : std::runtime_error(message), m_code(code)
{
}

SqliteError SqliteError::fromHandle(sqlite3* db, int fallbackCode, const std::string& prefix)
{
    const int code = db ? sqlite3_extended_errcode(db) : fallbackCode;
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(fallbackCode);
    // A failed call leaves a code; a caller-detected fault on a healthy handle may not.
    return SqliteError(prefix + message, code == SQLITE_OK ? fallbackCode : code);
}

bool SqliteError::isBusy() const
{
    return primaryCode() == SQLITE_BUSY || primaryCode() == SQLITE_LOCKED;
}

bool SqliteError::isUnusableFile() const
{
    return primaryCode() == SQLITE_NOTADB || primaryCode() == SQLITE_CORRUPT;
}
