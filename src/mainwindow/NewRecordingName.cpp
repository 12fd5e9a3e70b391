#include "mainwindow/NewRecordingName.h"

#include "core/Logger.h"
#include "core/StaleLockFile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryFile>

namespace NewRecordingNameDetail {
/// The last number this process handed out; the default when the settings hold none.
int lastNumber = 0;
/// Whether the lock was found in a state that no wait clears.
bool lockBlocked = false;

/// "LastDate" and "FileNum" of group "Settings" as the settings file holds them now.
///
/// Read from a private copy of the file: every QSettings of this process on the settings file
/// shares one cache, which is read again only when the file's size or modification time changed.
/// Another instance's write of the same size within one kernel clock tick leaves both alike, and
/// this process would count on from a number already handed out.
void readStored(const QString& settingsFile, QString& lastDate, int& fileNum)
{
    lastDate.clear();
    fileNum = lastNumber;
    QFile source(settingsFile);
    if (!source.open(QIODevice::ReadOnly))
        return; // no settings yet: nothing stored
    QTemporaryFile copy;
    if (!copy.open() || copy.write(source.readAll()) < 0 || !copy.flush())
        return;
    QSettings stored(copy.fileName(), QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("Settings"));
    lastDate = stored.value(QStringLiteral("LastDate")).toString();
    fileNum = stored.value(QStringLiteral("FileNum"), lastNumber).toInt();
}
} // namespace NewRecordingNameDetail

QString NewRecordingName::next(const QDate& today)
{
    const QString settingsFile = QSettings().fileName();
    // A lock file beside the settings file: a System V semaphore is removed by the process that
    // made it when that process lets it go, even while another instance still waits on it, and
    // then two instances can hand out one number.
    // The lock file can only be made in an existing folder: before the first settings are saved
    // the folder is missing, lock() fails at once and two instances starting together would both
    // count on from the same number.
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    const QString lockName = settingsFile + QStringLiteral(".recordingname.lock");
    // Holders keep the lock for moments: one older than QLockFile's stale time is taken over, and
    // the wait is bounded. A lock that stays in the way (a folder, one that cannot be removed, a
    // holder that keeps it) costs this name only its guard against another running copy; once
    // such a lock is found, later names do not wait for it again.
    QLockFile lock(lockName);
    const bool taken =
        StaleLockFile::take(lock, NewRecordingNameDetail::lockBlocked ? 0 : StaleLockFile::mainThreadWaitMs);
    if (!taken) {
        const StaleLockFile::Refusal refusal = StaleLockFile::whyNotTaken(lock);
        NewRecordingNameDetail::lockBlocked = !refusal.inUse;
        logWarning(QStringLiteral("New recording name: %1; the name is counted without the lock and may repeat in "
                                  "another running copy.")
                       .arg(refusal.reason));
    }
    const QString date = today.toString(QStringLiteral("yyyy-MM-dd"));
    QString lastDate;
    int fileNum = 0;
    NewRecordingNameDetail::readStored(settingsFile, lastDate, fileNum);
    const int number = lastDate == date ? fileNum + 1 : 1;
    NewRecordingNameDetail::lastNumber = number;
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Settings"));
        settings.setValue(QStringLiteral("FileNum"), number);
        settings.setValue(QStringLiteral("LastDate"), date);
        settings.endGroup();
        // On disk before the next instance may read it.
        settings.sync();
    }
    if (taken)
        lock.unlock();
    return QStringLiteral("%1%2_%3").arg(QStringLiteral("hv"), date).arg(number, 2, 10, QLatin1Char('0'));
}
