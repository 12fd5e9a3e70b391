#include "platform/sqlite/SqliteConnection.h"

#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection() = default;

SqliteConnection::SqliteConnection(const std::string& path)
{
    open(path);
}

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::open(const std::string& path)
{
    close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        SqliteError error = SqliteError::fromHandle(db, rc, "unable to open database " + path + ": ");
        sqlite3_close(db); // a handle is allocated even when opening fails
        throw error;
    }
    sqlite3_extended_result_codes(db, 1);
    m_db = db;
}

void SqliteConnection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

sqlite3* SqliteConnection::handle() const
{
    if (!m_db)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    return m_db;
}

void SqliteConnection::setBusyTimeout(int milliseconds)
{
    const int rc = sqlite3_busy_timeout(handle(), milliseconds);
    if (rc != SQLITE_OK)
        throw SqliteError::fromHandle(m_db, rc);
}

void SqliteConnection::execute(const std::string& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        const int extended = sqlite3_extended_errcode(m_db);
        throw SqliteError(text, extended != SQLITE_OK ? extended : rc);
    }
}

int32_t SqliteConnection::executeInt(const std::string& sql)
{
    SqliteStatement statement(*this, sql);
    return statement.executeInt();
}

int64_t SqliteConnection::executeInt64(const std::string& sql)
{
    SqliteStatement statement(*this, sql);
    return statement.executeInt64();
}

int64_t SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle());
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(handle());
}
