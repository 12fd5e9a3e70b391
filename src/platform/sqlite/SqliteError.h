#pragma once
// SqliteError: every failure of the SQLite layer (connection, statement, transaction).
//
// what() carries SQLite's own error message (sqlite3_errmsg), prefixed by the layer's context
// only where SQLite has none ("unable to open database <path>: ..."). code() is SQLite's extended
// result code, so callers can tell a file that is busy (SQLITE_BUSY, SQLITE_LOCKED) from one that
// is not a database (SQLITE_NOTADB) or is corrupt (SQLITE_CORRUPT).
// Two failures of the layer itself: a closed connection ("database is not open", SQLITE_MISUSE)
// and a single-value query that returned no row ("nothing to read", SQLITE_DONE).

#include <stdexcept>
#include <string>

struct sqlite3;

class SqliteError : public std::runtime_error
{
public:
    SqliteError(const std::string& message, int code);

    /// The error of the last failed call on `db` (its message and extended code); `fallbackCode`
    /// when the handle is null.
    static SqliteError fromHandle(sqlite3* db, int fallbackCode, const std::string& prefix = {});

    /// SQLite's extended result code.
    int code() const { return m_code; }
    /// The primary result code (the low 8 bits).
    int primaryCode() const { return m_code & 0xff; }
    /// SQLITE_BUSY or SQLITE_LOCKED: another connection holds a lock.
    bool isBusy() const;
    /// SQLITE_NOTADB or SQLITE_CORRUPT: the file itself is unusable.
    bool isUnusableFile() const;

private:
    int m_code;
};
