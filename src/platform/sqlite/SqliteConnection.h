#pragma once
// SqliteConnection: one owned connection to an SQLite database file.
//
// A thin layer over SQLite's C interface: open, close, execute statements that return nothing or
// one integer, last inserted row id, busy timeout. Parameters are bound through SqliteStatement
// only; the SQL texts given here are fixed texts of the program, never built from outside values.
// Every failure raises SqliteError carrying SQLite's message; using a closed connection raises
// "database is not open".
//
// Busy timeout: 0 (SQLite's default) until setBusyTimeout; with a timeout a statement that meets
// another connection's lock retries for up to that long before it fails with SQLITE_BUSY.
//
// Threads: one connection is used by one thread at a time (the caller serialises). Statements
// and transactions must not outlive the connection they were made on.

#include <cstdint>
#include <string>

struct sqlite3;

class SqliteConnection
{
public:
    /// Not open.
    SqliteConnection();
    /// Opens `path` (UTF-8), creating the file when missing. Raises.
    explicit SqliteConnection(const std::string& path);
    /// Closes the connection.
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Opens `path` (UTF-8) for reading and writing, creating the file when missing; an open
    /// connection is closed first. Raises "unable to open database <path>: <message>".
    void open(const std::string& path);
    /// Closes the connection (nothing when not open). Unfinished statements must be gone.
    void close();
    bool isOpen() const { return m_db != nullptr; }

    /// The raw handle; raises "database is not open" when closed.
    sqlite3* handle() const;

    /// How long a statement waits for another connection's lock, in milliseconds (0: no wait).
    void setBusyTimeout(int milliseconds);

    /// Executes one or more statements that return nothing (rows are ignored). Raises.
    void execute(const std::string& sql);
    /// The first column of the first row of a single statement. Raises "nothing to read" when it
    /// returns no row.
    int32_t executeInt(const std::string& sql);
    int64_t executeInt64(const std::string& sql);

    /// The rowid of the most recent successful INSERT on this connection (0 when none).
    int64_t lastInsertRowId() const;
    /// Rows changed by the most recent INSERT, UPDATE or DELETE.
    int changes() const;

private:
    sqlite3* m_db = nullptr;
};
