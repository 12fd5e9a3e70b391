// The main window's network work: the piano SoundFont download at start and the check for a new
// version.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "Engine/network/NetworkServiceSettings.h"
#include "Engine/network/NewVersionChecker.h"
#include "Engine/network/WebRequest.h"
#include "core/AppVersion.h"
#include "core/IOFileContents.h"
#include "core/Logger.h"
#include "dialogs/DownloadProgressDialog.h"
#include "dialogs/NewVersionDialog.h"
#include "mainwindow/MainWindowDetail.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace MainWindowNetworkCommands_detail {

// Whether the file at `path` is a font the program may use: the announced download (size and
// digest from the settings) or one of the fonts the synthesizer knows.
bool soundFontVerifies(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    const QString digest = NetworkServiceSettings::soundFontSha256();
    const qint64 size = NetworkServiceSettings::soundFontSize();
    if (!digest.isEmpty() && size > 0 && size <= INT32_MAX &&
        IO::fileHasSizeAndHash(path, int32_t(size), digest.toLatin1().constData())) {
        FSMidiOutDevice::acceptDownloadedSoundFont(path);
        return true;
    }
    return FSMidiOutDevice::verifySoundFont(path);
}

} // namespace MainWindowNetworkCommands_detail

void MainWindow::ensureSoundFont(QWidget* parent)
{
    using MainWindowNetworkCommands_detail::soundFontVerifies;
    // An empty font path: the program's start-up search for a font has not run in this process
    // (a window made without the application's initialisation), so there is nothing to complete.
    if (FSMidiOutDevice::isSoundFontVerified() || MainWindowDetail::isSafeMode() ||
        (FSMidiOutDevice::soundFontPath().isEmpty() && !FSMidiOutDevice::isSoundFontCheckPending()))
        return;
    if (FSMidiOutDevice::isSoundFontCheckPending()) {
        // The start-up check still hashes a candidate; decide once it has.
        QTimer::singleShot(250, this, [this, parent = QPointer<QWidget>(parent)] { ensureSoundFont(parent); });
        return;
    }
    // Downloads go to the per-user data folder; the fonts of the system stay where they are.
    const QString path = FSMidiOutDevice::userSoundFontFolder() + FSMidiOutDevice::getSoundFontFileName();
    if (QFileInfo::exists(path) && !soundFontVerifies(path)) {
        logMessage(QString("Removing the broken soundfont '%1'").arg(path));
        QFile::remove(path);
    }
    for (;;) {
        if (FSMidiOutDevice::isSoundFontVerified())
            return;
        DownloadProgressDialog download(parent, NetworkServiceSettings::soundFontUrl(), path,
                                        tr("Downloading soundfont for piano playback..."));
        download.setSizeLimit(NetworkServiceSettings::soundFontSize());
        download.exec();
        if (soundFontVerifies(path)) {
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadUser | QFileDevice::ReadOther);
            if (AppEngine* engine = MainWindowDetail::engine())
                engine->openMidi(true);
            continue;
        }
        // Nothing that is not the announced file is kept.
        QFile::remove(path);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Lumarel"),
                        tr("The soundfont could not be downloaded, and therefore, piano playback will be "
                           "disabled.<br/>Please ensure that your computer is connected to the internet and try "
                           "again."),
                        QMessageBox::Retry | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Retry);
        const int answer = box.exec();
        logDebug(QString("messagebox returned %1").arg(answer));
        if (answer != QMessageBox::Retry)
            return;
    }
}

void MainWindow::checkForNewVersion()
{
    delete m_newVersionDialog;
    m_newVersionDialog = new NewVersionDialog(this);
    QNetworkRequest request(QUrl(NetworkServiceSettings::versionService()));
    request.setTransferTimeout(30000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = WebRequest::networkAccessManager()->get(request);
    WebRequest::limitReplySize(reply, NewVersionChecker::maxReplyBytes);
    // The answer may come after the dialog has gone; it is then dropped.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        int result = NewVersionChecker::Problem;
        if (WebRequest::replyTooLarge(reply)) {
            logError(WebRequest::tooLargeMessage(NewVersionChecker::maxReplyBytes, reply->url().toString()));
        } else if (reply->error() == QNetworkReply::NoError) {
            QByteArray body = reply->readAll();
            QByteArray release;
            result = NewVersionChecker::handleResult(AppVersion::text().toLatin1(), body, release);
        } else {
            logError(QString("Version check failed: %1").arg(reply->errorString()));
        }
        if (m_newVersionDialog)
            m_newVersionDialog->showResult(result, AppVersion::text(), NetworkServiceSettings::webSite());
    });
    QPointer<QNetworkReply> running(reply);
    m_newVersionDialog->exec();
    if (running && !running->isFinished())
        running->abort();
    delete m_newVersionDialog;
}
