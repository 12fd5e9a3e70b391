#include "Engine/session/CrashedSessionRestore.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/MarkerDB.h"
#include "core/IO.h"
#include "core/Logger.h"
#include "core/ProcessTable.h"
#include "core/SystemLocations.h"

#include <QDir>
#include <QLockFile>
#include <QString>

#include <algorithm>
#include <vector>

CrashedSessionRestore::CrashedSessionRestore(MarkerDB& database_, int64_t ownInstanceId_)
    : database(database_), ownInstanceId(ownInstanceId_)
{
}

bool CrashedSessionRestore::run(Documents& documents, WaveViewLoadListener* progress)
{
    std::vector<int64_t> instances;
    database.getOpenAppInstanceIDs(instances);
    instances.erase(std::remove(instances.begin(), instances.end(), ownInstanceId), instances.end());
    std::vector<qint64> candidates(instances.begin(), instances.end());
    if (candidates.empty() || !ProcessTable(0, false, false).removeAlive(candidates))
        return false;

    bool opened = false;
    int position = 0;
    const QString lockFolder = appDataFolder();
    QDir().mkpath(lockFolder);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const int64_t instance = *it;
        // Two starting copies may both find the same crashed run: only the one holding its lock
        // restores it, and only while its record is still there (the other may have finished it).
        QLockFile lock(QStringLiteral("%1restore-%2.lock").arg(lockFolder).arg(instance));
        lock.setStaleLockTime(0); // stale only when its holder is gone
        if (!lock.tryLock(0)) {
            if (lock.error() == QLockFile::LockFailedError) {
                logMessage(QStringLiteral("Instance %1 is being restored by another instance; skipped").arg(instance));
                continue;
            }
            logWarning(QStringLiteral("Could not take the restore lock of instance %1; restoring without it").arg(instance));
        }
        std::vector<int64_t> stillOpen;
        database.getOpenAppInstanceIDs(stillOpen);
        if (std::find(stillOpen.begin(), stillOpen.end(), instance) == stillOpen.end())
            continue;
        std::vector<int64_t> sessions;
        database.getSessionsForInstance(instance, sessions);
        for (int64_t session : sessions) {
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
            // A record that names a pipe, a socket or a device (in place of the document or one
            // of its files) would hold every later start in the open of that name: dropped.
            const auto notRegular = [](const std::string& name) { return IO::fileExists(name) && !IO::isRegularFile(name); };
            const auto badFile = std::find_if(files.begin(), files.end(),
                                              [&](const MarkerDB::SessionFile& file) { return notRegular(file.path); });
            if (notRegular(path) || badFile != files.end()) {
                logWarning(QStringLiteral("Dropping the restore record of '%1': '%2' is not a regular file.")
                               .arg(qpath, QString::fromStdString(badFile != files.end() ? badFile->path : path)));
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
                continue;
            }
            if (files.empty() || attempts > 0) {
                logMessage(QStringLiteral("Skipping restoring file '%1' (quarantined, or no reopenable component files).")
                               .arg(qpath));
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
        }
        documents.onInstanceDone();
        database.closeAppInstance(instance);
    }
    return opened;
}
