#pragma once
// Receives the update check's events and writes each of them as one message at level Message to
// the log; it only reports and never changes what the check does.
//
// Thread contract: main thread (the log itself is thread-safe).
#include "app/Appcast.h"

#include <QString>
#include <QUrl>

// An error as the update check reports it: where it comes from, its code and a readable text.
struct UpdaterError {
    QString domain;      // "QNetworkReply" (code = QNetworkReply::NetworkError) or "Updater"
    long long code = 0;
    QString description;
};

class AppUpdaterDelegate
{
public:
    virtual ~AppUpdaterDelegate() = default;

    void updaterWillCheckForUpdates(const QUrl& feedURL);
    void updaterDidAbortWithError(const UpdaterError& error);
    void updaterDidFinishLoadingAppcast(const Appcast& appcast);
    void updaterDidFindValidUpdate(const AppcastItem& item);
    // The feed holds no release newer than the running program.
    void updaterDidNotFindUpdate(const QString& currentVersion);
    void updaterDidFailToCheckForUpdatesWithError(const UpdaterError& error);

    // Every message begins with this tag, so that the update check's lines are found in a log.
    static const char* logPrefix();
};
