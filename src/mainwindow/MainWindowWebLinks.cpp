// The main window's web-link import: the open-web-link command and the installation of the
// outside tools it needs (yt-dlp and its script runtime).
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/media/JsRuntime.h"
#include "Engine/media/VideoDownloader.h"
#include "Engine/media/VideoDownloaderDownload.h"
#include "Engine/media/VideoDownloaderInfo.h"
#include "Engine/network/OutsideTool.h"
#include "Engine/network/ToolInstall.h"
#include "core/Logger.h"
#include "dialogs/DownloadProgressDialog.h"
#include "dialogs/FileProgressDialog.h"
#include "dialogs/weblink/InstallYTDownloadDialog.h"
#include "dialogs/weblink/OpenVideolinkDialog.h"
#include "mainwindow/MainWindowDetail.h"
#include "widgets/WidgetHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

namespace MainWindowWebLinks_detail {

// The stored consent to the downloader's terms, asked for when it is missing.
bool hasConsent(QWidget* parent)
{
    if (OpenVideolinkDialog::storedConfirmation(false, false))
        return true;
    InstallYTDownloadDialog consent(parent);
    if (parent != nullptr)
        centerOver(parent, &consent);
    const bool accepted = consent.exec() == QDialog::Accepted;
    OpenVideolinkDialog::storedConfirmation(true, accepted);
    return accepted;
}

// Downloads the release's asset under a progress dialog and installs the verified executable at
// `target`. The download goes into a private temporary folder that is removed afterwards.
bool downloadAndInstall(QWidget* parent, const OutsideTool& tool, const ReleaseInfo& release, const QString& target,
                        const QString& label, QString& error)
{
    if (release.downloadUrl.isEmpty()) {
        error = QObject::tr("No release for this computer was found.");
        return false;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        error = folder.errorString();
        return false;
    }
    const QString downloaded = folder.filePath(downloadFileName(release));
    DownloadProgressDialog download(parent, release.downloadUrl, downloaded, label);
    // Release files are handed out from the release service's download host; their digest is
    // checked before they are installed.
    download.allowRedirectsToOtherHosts();
    if (download.exec() != QDialog::Accepted || !QFileInfo::exists(downloaded)) {
        error = QObject::tr("The download did not complete.");
        return false;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    return installDownloadedAsset(tool, release, downloaded, target, &error);
}

void warnInstallFailed(QWidget* parent, const QString& what, const QString& error)
{
    logError(QStringLiteral("%1 could not be installed: %2").arg(what, error));
    QMessageBox::warning(parent, QStringLiteral("Lumarel"),
                         QObject::tr("%1 could not be installed.\n\n%2").arg(what, error));
}

} // namespace MainWindowWebLinks_detail

bool MainWindow::installYTDownloader(QWidget* parent)
{
    using namespace MainWindowWebLinks_detail;
    if (!hasConsent(parent))
        return false;
    if (VideoDownloader::isKnownInstallation())
        return true;
    // A tool-folder copy that is the latest release is taken over without a download.
    if (QFileInfo::exists(VideoDownloader::toolFolderExecutablePath()) && VideoDownloader::adoptExistingInstallation())
        return true;
    const ReleaseInfo release = VideoDownloader::latestRelease();
    const QString target = VideoDownloader::toolFolderExecutablePath();
    QString error;
    if (!downloadAndInstall(parent, OutsideTool::ytDlp(), release, target, tr("Downloading the video downloader..."),
                            error)) {
        warnInstallFailed(parent, QStringLiteral("yt-dlp"), error);
        return false;
    }
    const QFileInfo installed(target);
    VideoDownloader::rememberInstallation(installed.size(), installed.lastModified());
    return true;
}

bool MainWindow::installJsRuntime(QWidget* parent)
{
    using namespace MainWindowWebLinks_detail;
    if (!hasConsent(parent))
        return false;
    if (JsRuntime::isInstalled() && JsRuntime::verifyAndRemember())
        return true;
    const ReleaseInfo release = JsRuntime::latestRelease();
    QString error;
    // The link check goes on without a runtime, so a failure is only logged: a message on every
    // check would stand between the user and every link.
    if (!downloadAndInstall(parent, OutsideTool::deno(), release, JsRuntime::executablePath(),
                            tr("Downloading the JavaScript runtime..."), error)) {
        logWarning(QStringLiteral("deno could not be installed: %1").arg(error));
        return false;
    }
    if (!JsRuntime::verifyAndRemember()) {
        logWarning(QStringLiteral("The installed deno does not answer."));
        return false;
    }
    return true;
}

void MainWindow::openVideoLink()
{
    if (!VideoDownloader::webLinksEnabled())
        return;
    if (AppEngine* engine = MainWindowDetail::engine())
        engine->stopAll(0, true);
    OpenVideolinkDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    qint64 expectedSize = -1;
    const QString selector = dialog.formatSelector(&expectedSize);
    logMessage(QStringLiteral("Opening web link '%1' (%2, about %3 bytes) into '%4'.")
                   .arg(dialog.m_url, selector)
                   .arg(expectedSize)
                   .arg(dialog.m_targetPath));

    QString video;
    QString audio;
    int errorClass = VideoDownloader::NoError;
    bool ok = false;
    {
        FileProgressDialog progress(5, this);
        ok = VideoDownloader::downloadWithRetries(dialog.m_url, dialog.downloadTargetStem(), selector, &progress, &video,
                                                  &audio, &errorClass, 0);
        progress.onLoadFinished(ok);
    }
    if (!ok) {
        if (errorClass != VideoDownloader::Cancelled)
            QMessageBox::warning(this, QStringLiteral("Lumarel"), OpenVideolinkDialog::errorText(errorClass, false));
        return;
    }
    // A separate video and audio download: the sound is what is analysed.
    openDocument(audio.isEmpty() ? video : audio, 0, 0);
}
