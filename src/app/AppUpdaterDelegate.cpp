#include "app/AppUpdaterDelegate.h"

#include "core/Logger.h"

namespace AppUpdaterDelegateText {
QString withPrefix(const char* text)
{
    return QString::fromUtf8(AppUpdaterDelegate::logPrefix()) + QString::fromUtf8(text);
}

QString errorText(const char* text, const UpdaterError& error)
{
    return withPrefix(text).arg(error.domain, QString::number(error.code), error.description);
}
}

const char* AppUpdaterDelegate::logPrefix()
{
    return "Updater: ";
}

void AppUpdaterDelegate::updaterWillCheckForUpdates(const QUrl& feedURL)
{
    logMessage(AppUpdaterDelegateText::withPrefix("Starting update check from feed URL: %1")
                   .arg(feedURL.toString()));
}

void AppUpdaterDelegate::updaterDidAbortWithError(const UpdaterError& error)
{
    logMessage(AppUpdaterDelegateText::errorText(
        "Update aborted:\n  - Error domain: %1\n  - Error code: %2\n  - Description: %3", error));
}

void AppUpdaterDelegate::updaterDidFinishLoadingAppcast(const Appcast& appcast)
{
    const QString count = QString::number(appcast.items.size());
    if (appcast.items.isEmpty()) {
        logMessage(AppUpdaterDelegateText::withPrefix(
                       "Finished loading appcast - Found %1 update items (empty appcast?)")
                       .arg(count));
        return;
    }
    logMessage(AppUpdaterDelegateText::withPrefix(
                   "Finished loading appcast:\n  - Found %1 update items\n  - First item URL: %2")
                   .arg(count, appcast.items.front().fileURL.toString()));
}

void AppUpdaterDelegate::updaterDidFindValidUpdate(const AppcastItem& item)
{
    const double megabytes = static_cast<double>(item.contentLength) / 1024.0 / 1024.0;
    logMessage(AppUpdaterDelegateText::withPrefix(
                   "Found valid update:\n  - Title: %1\n  - Version: %2\n  - File size: %3 MB\n"
                   "  - Download URL: %4")
                   .arg(item.title, item.displayVersion, QString::number(megabytes, 'f', 2),
                        item.fileURL.toString()));
}

void AppUpdaterDelegate::updaterDidNotFindUpdate(const QString& currentVersion)
{
    logMessage(AppUpdaterDelegateText::withPrefix(
                   "No update found: version %1 is the newest available")
                   .arg(currentVersion));
}

void AppUpdaterDelegate::updaterDidFailToCheckForUpdatesWithError(const UpdaterError& error)
{
    logMessage(AppUpdaterDelegateText::errorText(
        "Failed to check for updates:\n  - Error domain: %1\n  - Error code: %2\n"
        "  - Description: %3",
        error));
}
