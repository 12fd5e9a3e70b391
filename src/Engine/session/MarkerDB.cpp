#include "Engine/session/MarkerDB.h"

#include "Engine/session/MarkerDBSchema.h"
#include "Engine/session/MarkerDBUpgrade.h"
#include "core/IO.h"
#include "core/Logger.h"
#include "core/PrivateFiles.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteTokenizers.h"
#include "platform/sqlite/SqliteTransaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

namespace MarkerDBOpening {

// String-table text shown when the stored version is 1 or less.
constexpr int tooOldTextId = 64;

// The busy handler while a file is opened: the same wait as the busy timeout, but the first time
// another process's lock holds the opening up, the log says so before the waiting begins (start-up
// would otherwise stand still without a sign).
struct LockWait {
    const char* path = nullptr;
    int timeoutMs = 0;
    std::chrono::steady_clock::time_point start;
};

int onBusyWhileOpening(void* context, int attempt)
{
    auto* wait = static_cast<LockWait*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        wait->start = now;
        logf(LogLevel::Warning, "MarkerDB file '%s' is locked by another program: waiting up to %g s for it.",
             wait->path, wait->timeoutMs / 1000.0);
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - wait->start).count();
    if (waited >= wait->timeoutMs)
        return 0;
    const auto step = std::min<long long>(20, wait->timeoutMs - waited);
    std::this_thread::sleep_for(std::chrono::milliseconds(step));
    return 1;
}

} // namespace MarkerDBOpening

MarkerDB::MarkerDB() = default;

MarkerDB::~MarkerDB() = default;

bool MarkerDB::isOpen() const
{
    return connection != nullptr;
}

bool MarkerDB::openOrCreateFileMarkerDB(const char* path)
{
    if (createOrUpgradeSchema(path))
        return true;
    // A file that is merely busy, unreadable or on a full disk keeps the user's markers: it is
    // never moved aside, only a file that cannot be used at all is.
    if (!lastAttemptFoundUnusableFile)
        return false;

    const std::string oldPath(path);
    const std::string newPath = IO::nextNumberedFileName(oldPath);
    if (newPath == oldPath || !IO::renameFile(oldPath, newPath, true) || IO::fileExists(oldPath)) {
        logErrorf("MarkerDB::openOrCreateFileMarkerDB could not rename db file from '%s' to '%s'",
                  oldPath.c_str(), newPath.c_str());
        return false;
    }
    logErrorf("MarkerDB file '%s' could not be opened, renamed into '%s'.", oldPath.c_str(), newPath.c_str());
    if (createOrUpgradeSchema(path))
        return true;
    logErrorf("Second attempt to open MarkerDB file '%s' also failed. Please contact support.", path);
    return false;
}

bool MarkerDB::createOrUpgradeSchema(const char* path)
{
    lastAttemptFoundUnusableFile = false;
    lastAttemptMetLock = false;
    if (!IO::createParentFolder(path)) {
        logErrorf("Could not create directry for db file '%s'.", path);
        return false;
    }
    // The database and the journals SQLite makes beside it (which take the database's mode) are
    // the user's private records.
    PrivateFiles::makePrivateFile(std::string(path));
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        PrivateFiles::restrictToOwner(std::string(path) + suffix);
    resetTempIds();
    connection.reset();
    bool tooOld = false;
    MarkerDBOpening::LockWait lockWait{path, busyTimeoutMs, {}};
    try {
        connection = std::make_unique<SqliteConnection>(path);
        sqlite3_busy_handler(connection->handle(), MarkerDBOpening::onBusyWhileOpening, &lockWait);
        SqliteTokenizers::registerFoldingTrigram(*connection);
        tooOld = !createOrUpgradeTables();
        // From here on the plain busy timeout (it replaces the opening's handler).
        connection->setBusyTimeout(busyTimeoutMs);
    } catch (const SqliteError& e) {
        logErrorf("Error opening database file %s: %s", path, e.what());
        lastAttemptFoundUnusableFile = e.isUnusableFile();
        lastAttemptMetLock = e.isBusy();
        connection.reset();
        return false;
    } catch (const std::exception& e) {
        logErrorf("Error opening database file %s: %s", path, e.what());
        connection.reset();
        return false;
    }
    if (tooOld) {
        // Closed before the message box: no lock is held while it waits for the user.
        connection.reset();
        lastAttemptFoundUnusableFile = true;
        showErrorMessage(MarkerDBOpening::tooOldTextId);
        return false;
    }
    return true;
}

bool MarkerDB::createOrUpgradeTables()
{
    using namespace MarkerDBSchema;
    using namespace MarkerDBUpgrade;
    SqliteConnection& db = *connection;
    db.execute("PRAGMA foreign_keys = ON;"); // has no effect inside a transaction
    bool compact = false;
    {
        // One write transaction from reading the version to the last repair: a second copy of
        // the program opening the same old file waits, then finds it upgraded, and an upgrade
        // that fails half-way leaves the file as it was.
        SqliteTransaction transaction(db);
        int version = readOrStampVersion(db, currentVersion);
        if (version <= 1)
            return false; // rolled back
        createCoreTables(db);
        if (version == 2) {
            fromVersion2(db);
            version = 3;
        }
        createFileDescTable(db);
        if (version == 3) {
            fromVersion3(db);
            compact = true;
        }
        if (version <= 7)
            dropSessionTables(db);
        createTempTables(db);
        createSessionTables(db);
        if (version <= 9)
            dropCacheFilesTable(db);
        createCacheFilesTable(db);
        if (version <= 10) {
            toFts5Trigram(db);
            version = 11;
        }
        if (version == 11)
            stampVersion(db, currentVersion);
        addMissingFileDescriptions();
        addMissingWholeFileMarkers();
        transaction.commit();
    }
    if (compact)
        db.execute("VACUUM;"); // cannot run inside a transaction
    return true;
}

void MarkerDB::addWholeFileMarker(int64_t fileId)
{
    if (!connection)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    SqliteStatement insert(*connection,
                           "INSERT INTO markers (file_id, startFrame, endFrame, color) SELECT f.file_id, 0, "
                           "f.numframes, ? FROM files f  WHERE f.file_id = ? ");
    insert.bindInt(1, wholeFileMarkerColor);
    insert.bindInt64(2, fileId);
    insert.execute();
    // Without a files row nothing was inserted, and last_insert_rowid() would name an older row.
    if (connection->changes() == 0)
        return;
    connection->execute("INSERT INTO marker_desc (rowid, description) VALUES ( last_insert_rowid(), '' );");
}
