#include "Engine/session/CrashedSessionRestore.h"

#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/SessionRecordFile.h"
#include "core/IO.h"
#include "core/Logger.h"
#include "core/ProcessTable.h"
#include "core/StaleLockFile.h"
#include "core/SystemLocations.h"

#include <QDir>
#include <QLockFile>
#include <QString>

#include <algorithm>
#include <vector>

struct CrashedSessionRestore::FoundRecord
{
    std::string path;
    std::unique_ptr<QLockFile> lock;
    SessionRecord record;
};

namespace CrashedSessionRestoreDetail {

// A record that names a pipe, a socket or a device (in place of the document or one of its files)
// would hold every later start in the open of that name. Answers that name, or empty.
std::string notRegularFile(const std::string& path, const std::vector<MarkerDB::SessionFile>& files)
{
    const auto notRegular = [](const std::string& name) { return IO::fileExists(name) && !IO::isRegularFile(name); };
    if (notRegular(path))
        return path;
    const auto bad = std::find_if(files.begin(), files.end(),
                                  [&](const MarkerDB::SessionFile& file) { return notRegular(file.path); });
    return bad != files.end() ? bad->path : std::string();
}

// A document that no start takes up again is closed for good: its temporary files (a take, edit
// pieces) go as they go when a document closes, and the store folders they leave empty go too.
// Only the program's own temporary files are removed (regular files of this user inside the
// store folders); `keep` (the file opened in the document's place) and anything a living
// document still uses -- a folder is removed only when empty -- stay.
void removeTemporaryFiles(const std::vector<MarkerDB::SessionFile>& files, const std::vector<std::string>& folders,
                          const std::string& keep)
{
    std::set<std::string> emptied;
    for (const MarkerDB::SessionFile& file : files) {
        if (!file.isTemp || file.path == keep || !RecordingTempFolders::isOwnTemporaryFile(file.path, folders))
            continue;
        if (!IO::removeFile(file.path)) {
            logWarning(QStringLiteral("Could not remove '%1', a temporary file of a document that was not restored.")
                           .arg(QString::fromStdString(file.path)));
            continue;
        }
        logMessage(QStringLiteral("Removed '%1', a temporary file of a document that was not restored.")
                       .arg(QString::fromStdString(file.path)));
        emptied.insert(file.path.substr(0, file.path.rfind('/')));
    }
    for (const std::string& folder : emptied)
        QDir().rmdir(QString::fromStdString(folder)); // only when nothing else is left in it
}

// A record that only names a database row left behind by a record file already handled.
bool isRowNote(const SessionRecord& record)
{
    return record.sessionId != 0 && record.files.empty() && record.xml.empty() && record.path.empty();
}

} // namespace CrashedSessionRestoreDetail

CrashedSessionRestore::CrashedSessionRestore(MarkerDB& database_, int64_t ownInstanceId_,
                                             std::vector<std::string> recordFolders_)
    : database(database_), ownInstanceId(ownInstanceId_), recordFolders(std::move(recordFolders_))
{
}

bool CrashedSessionRestore::run(Documents& documents, WaveViewLoadListener* progress)
{
    std::vector<FoundRecord> records = claimRecordFiles();
    std::set<std::pair<int64_t, int64_t>> passOver;
    for (const FoundRecord& found : records)
        if (found.record.sessionId != 0)
            passOver.emplace(found.record.instanceId, found.record.sessionId);
    int position = 0;
    bool opened = restoreDatabaseRecords(documents, progress, position, passOver);
    for (FoundRecord& found : records)
        opened = restoreRecordFile(found, documents, progress, position) || opened;
    if (!records.empty())
        documents.onInstanceDone();
    return opened;
}

std::vector<CrashedSessionRestore::FoundRecord> CrashedSessionRestore::claimRecordFiles()
{
    std::vector<FoundRecord> claimed;
    for (const std::string& path : SessionRecordFile::find(recordFolders)) {
        bool held = false;
        FoundRecord found;
        found.path = path;
        found.lock = SessionRecordFile::claim(path, held);
        if (!found.lock)
            continue; // a running document's, or a lock that cannot be taken: left alone
        std::string error;
        if (!SessionRecordFile::readFile(path, found.record, error)) {
            logWarning(QStringLiteral("Dropping the restore record '%1': %2")
                           .arg(QString::fromStdString(path), QString::fromStdString(error)));
            SessionRecordFile::remove(path);
            continue;
        }
        claimed.push_back(std::move(found));
    }
    return claimed;
}

bool CrashedSessionRestore::restoreRecordFile(FoundRecord& found, Documents& documents,
                                              WaveViewLoadListener* progress, int& position)
{
    using namespace CrashedSessionRestoreDetail;
    SessionRecord& record = found.record;
    const QString qpath = QString::fromStdString(record.path);
    const QString qrecord = QString::fromStdString(found.path);
    bool opened = false;
    const bool exists = !record.path.empty() && IO::fileExists(record.path);
    if (isRowNote(record)) {
        // Nothing to bring back: only the database row it names is waited for (below).
    } else if (const std::string bad = notRegularFile(record.path, record.files); !bad.empty()) {
        logWarning(QStringLiteral("Dropping the restore record of '%1': '%2' is not a regular file.")
                       .arg(qpath, QString::fromStdString(bad)));
        removeTemporaryFiles(record.files, recordFolders, std::string());
    } else if (exists && (!record.modified || record.restoreAttempts >= 1)) {
        if (record.modified)
            logMessage(QStringLiteral("Session record '%1' exceeded restore attempts; opening '%2' fresh without "
                                      "session state")
                           .arg(qrecord, qpath));
        else
            logMessage(QStringLiteral("Reloading unmodified file '%1'").arg(qpath));
        opened = documents.openDocument(record.path, ++position);
        removeTemporaryFiles(record.files, recordFolders, record.path);
    } else if (record.files.empty() || record.restoreAttempts > 0) {
        logMessage(QStringLiteral("Skipping restoring file '%1' (quarantined, or no reopenable component files).")
                       .arg(qpath));
        removeTemporaryFiles(record.files, recordFolders, std::string());
    } else {
        logMessage(QStringLiteral("Restoring crashed file '%1' with this xml: '%2'")
                       .arg(qpath, QString::fromStdString(record.xml)));
        // Counted on disk first: a crash during the restore quarantines the record.
        ++record.restoreAttempts;
        SessionRecordFile::writeFile(found.path, record);
        FileSession* document = documents.newDocument(record.path);
        if (document && document->restoreSession(record, found.path, progress)) {
            documents.onDocumentOpened(document, record.path);
            opened = true;
        } else {
            logMessage("File could not be restored, closing.");
            if (document)
                documents.closeDocument(document);
            removeTemporaryFiles(record.files, recordFolders, std::string());
        }
    }
    // The database row this record took over from goes with its crashed instance's rows when the
    // database can be written. One that cannot (read-only, locked) keeps the row for a later start:
    // the record then stays as a note of that row alone, without files or state, so that no later
    // start brings the document back a second time from the row.
    std::string createTime;
    if (record.sessionId != 0 && (!database.isOpen() || database.hasOpenAppInstance(record.instanceId, createTime))) {
        if (!isRowNote(record)) {
            SessionRecord note;
            note.instanceId = record.instanceId;
            note.sessionId = record.sessionId;
            if (SessionRecordFile::writeFile(found.path, note))
                logMessage(QStringLiteral("Session %1 of instance %2 stays in the database until it can be written; "
                                          "'%3' notes that it was handled")
                               .arg(record.sessionId)
                               .arg(record.instanceId)
                               .arg(qrecord));
            else
                logWarning(QStringLiteral("Could not note in '%1' that session %2 of instance %3 was handled")
                               .arg(qrecord)
                               .arg(record.sessionId)
                               .arg(record.instanceId));
        }
    } else {
        SessionRecordFile::remove(found.path);
    }
    found.lock.reset(); // unlocks: the lock file goes
    // The crashed document's folder, when nothing of it is left.
    QDir().rmdir(QString::fromStdString(found.path.substr(0, found.path.rfind('/'))));
    return opened;
}

bool CrashedSessionRestore::restoreDatabaseRecords(Documents& documents, WaveViewLoadListener* progress,
                                                   int& position, const std::set<std::pair<int64_t, int64_t>>& passOver)
{
    using namespace CrashedSessionRestoreDetail;
    std::vector<int64_t> instances;
    database.getOpenAppInstanceIDs(instances);
    instances.erase(std::remove(instances.begin(), instances.end(), ownInstanceId), instances.end());
    std::vector<qint64> candidates(instances.begin(), instances.end());
    if (candidates.empty() || !ProcessTable(0, false, false).removeAlive(candidates))
        return false;

    bool opened = false;
    const QString lockFolder = appDataFolder();
    QDir().mkpath(lockFolder);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const int64_t instance = *it;
        // Two starting copies may both find the same crashed run: only the one holding its lock
        // restores it, and only while its record is still there (the other may have finished it).
        const QString lockPath = QStringLiteral("%1restore-%2.lock").arg(lockFolder).arg(instance);
        // A restore may take long: the lock is stale only when its holder is gone. One that names no
        // holder (left by a copy killed while taking it) is cleared; one that nothing holds and that
        // still cannot be taken (a folder, a read-only folder) would skip the run for good, so the
        // run is restored without it.
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        if (!StaleLockFile::take(lock, 0)) {
            const StaleLockFile::Refusal refusal = StaleLockFile::whyNotTaken(lock);
            if (refusal.inUse) {
                logMessage(QStringLiteral("Instance %1 is being restored by another instance; skipped (%2)")
                               .arg(instance)
                               .arg(refusal.reason));
                continue;
            }
            logWarning(QStringLiteral("Could not take the restore lock of instance %1 (%2); restoring without it")
                           .arg(instance)
                           .arg(refusal.reason));
        }
        std::vector<int64_t> stillOpen;
        database.getOpenAppInstanceIDs(stillOpen);
        if (std::find(stillOpen.begin(), stillOpen.end(), instance) == stillOpen.end())
            continue;
        std::vector<int64_t> sessions;
        database.getSessionsForInstance(instance, sessions);
        for (int64_t session : sessions) {
            if (passOver.count({instance, session}) != 0) {
                logMessage(QStringLiteral("Session %1 of instance %2 was kept in a record file").arg(session).arg(instance));
                continue;
            }
            bool modified = false;
            std::string path;
            std::string xml;
            std::vector<MarkerDB::SessionFile> files;
            int32_t loaded = -1;
            int32_t recorded = -1;
            int32_t recordedSize = 0;
            database.getFileSessionData(session, modified, path, xml, files, loaded, recorded, recordedSize);
            const int attempts = database.getSessionRestoreAttempts(session);
            const bool exists = !path.empty() && IO::fileExists(path);
            const QString qpath = QString::fromStdString(path);
            if (const std::string bad = notRegularFile(path, files); !bad.empty()) {
                logWarning(QStringLiteral("Dropping the restore record of '%1': '%2' is not a regular file.")
                               .arg(qpath, QString::fromStdString(bad)));
                removeTemporaryFiles(files, recordFolders, std::string());
                continue;
            }
            if (exists && (!modified || attempts >= 1)) {
                if (modified && attempts > 0)
                    logMessage(QStringLiteral("Session %1 exceeded restore attempts; opening '%2' fresh without session state")
                                   .arg(session)
                                   .arg(qpath));
                else
                    logMessage(QStringLiteral("Reloading unmodified file '%1'").arg(qpath));
                opened = documents.openDocument(path, ++position) || opened;
                removeTemporaryFiles(files, recordFolders, path);
                continue;
            }
            if (files.empty() || attempts > 0) {
                logMessage(QStringLiteral("Skipping restoring file '%1' (quarantined, or no reopenable component files).")
                               .arg(qpath));
                removeTemporaryFiles(files, recordFolders, std::string());
                continue;
            }
            logMessage(QStringLiteral("Restoring crashed file '%1' with this xml: '%2'").arg(qpath, QString::fromStdString(xml)));
            database.incrementSessionRestoreAttempts(session);
            FileSession* document = documents.newDocument(path);
            if (document && document->restoreSession(session, progress)) {
                database.resetSessionRestoreAttempts(session);
                documents.onDocumentOpened(document, path);
                opened = true;
                continue;
            }
            logMessage("File could not be restored, closing.");
            if (document)
                documents.closeDocument(document);
            removeTemporaryFiles(files, recordFolders, std::string());
        }
        documents.onInstanceDone();
        database.closeAppInstance(instance);
    }
    return opened;
}
