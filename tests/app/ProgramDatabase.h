#pragma once
// The program's metadata database ("hvMetaData.db" in its data folder), read by a test while the
// program runs and writes it. The database keeps a rollback journal: while the program commits, a
// reader's statement fails with SQLITE_BUSY ("database is locked"). A poll takes that moment as
// "not yet" and asks again; any other SQLite error is a fault and reaches the caller.
#include "ProgramRun.h"

#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"

#include <QFile>

#include <functional>
#include <string>

namespace ProgramDatabase {

inline std::string pathOf(const ProgramRun& run)
{
    return (run.dataFolder() + QStringLiteral("hvMetaData.db")).toStdString();
}

/// `query` on a connection of its own to the database at `path`; false while there is no such
/// file (a connection would create it) or another process holds the database locked.
inline bool read(const std::string& path, const std::function<bool(SqliteConnection&)>& query)
{
    if (!QFile::exists(QString::fromStdString(path)))
        return false;
    try {
        SqliteConnection db(path);
        return query(db);
    } catch (const SqliteError& e) {
        if (e.isBusy())
            return false;
        throw;
    }
}

inline bool read(const ProgramRun& run, const std::function<bool(SqliteConnection&)>& query)
{
    return read(pathOf(run), query);
}

} // namespace ProgramDatabase
