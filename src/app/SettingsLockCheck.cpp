#include "app/SettingsLockCheck.h"

#include "core/StaleLockFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

SettingsLockCheck::SettingsLockCheck()
{
    const QString settingsFile = QSettings().fileName();
    const QString lockPath = settingsFile + QStringLiteral(".lock");
    if (StaleLockFile::removeIfNoOwner(lockPath))
        removed = lockPath;
    // With QSettings' own stale time, so that what it would take over is taken over here too.
    QLockFile lock(lockPath);
    if (StaleLockFile::take(lock, StaleLockFile::mainThreadWaitMs)) {
        lock.unlock();
        return;
    }
    // A lock that cannot even be created lets QSettings go on at once (its write then fails).
    if (lock.error() != QLockFile::LockFailedError)
        return;

    const QString reason = StaleLockFile::whyNotTaken(lock).reason;
    privateCopy = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumarel-settings-XXXXXX"));
    if (!privateCopy->isValid()) {
        // Nowhere to keep them: the writes wait as QSettings waits.
        why = QCoreApplication::translate("SettingsLockCheck", "The settings cannot be saved: %1.").arg(reason);
        return;
    }
    why = QCoreApplication::translate("SettingsLockCheck",
                                      "The settings cannot be saved: %1. Changes to the settings are kept until the "
                                      "program ends.")
              .arg(reason);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, privateCopy->path());
    const QString copy = QSettings().fileName();
    QDir().mkpath(QFileInfo(copy).path());
    QFile::copy(settingsFile, copy);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

SettingsLockCheck::~SettingsLockCheck() = default;
