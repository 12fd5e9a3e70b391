#include "Engine/network/FileDownloader.h"

#include "Engine/network/CurlMeter.h"
#include "Engine/network/NetworkServiceSettings.h"
#include "Engine/network/WebRequest.h"
#include "platform/process/ChildProcessDeath.h"
#include "core/IOFiles.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include <csignal>
#include <sys/resource.h>

namespace FileDownloader_detail {
constexpr const char* curlProgram = "/usr/bin/curl";
/// Redirects one download follows at most.
constexpr int maxRedirects = 10;
// curl's exit codes for a transfer below --speed-limit for --speed-time, for a file above
// --max-filesize, and for a write that failed (here: beyond the file-size limit of the child).
constexpr int curlStalled = 28;
constexpr int curlTooLarge = 63;
constexpr int curlWriteFailed = 23;

QString stallText(int seconds)
{
    return QString("no data for %1 s").arg(seconds);
}
} // namespace FileDownloader_detail

using namespace FileDownloader_detail;

FileDownloader::FileDownloader(QObject* parent, bool useCurl) : QObject(parent), useCurl(useCurl)
{
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
}

FileDownloader::~FileDownloader() = default;

void FileDownloader::setSizeLimit(qint64 bytes)
{
    requestedSizeLimit = bytes;
}

void FileDownloader::allowRedirectsToOtherHosts(bool allow)
{
    otherHosts = allow;
}

QString FileDownloader::tooLargeText() const
{
    return QString("the file is larger than %1 bytes").arg(limitBytes);
}

bool FileDownloader::redirectAllowed(const QUrl& from, const QUrl& to, bool otherHosts)
{
    return to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !to.host().isEmpty() &&
           (otherHosts || to.host().compare(from.host(), Qt::CaseInsensitive) == 0);
}

QString FileDownloader::redirectRefusedText(const QUrl& target) const
{
    const QString allowed = otherHosts ? QString("only https addresses are followed")
                                       : QString("only https addresses of %1 are followed").arg(QUrl(urlText).host());
    return QString("redirect to '%1' refused: %2").arg(target.toString(), allowed);
}

bool FileDownloader::download(const QUrl& url, const QString& path)
{
    if (path.isEmpty() || url.isEmpty() || !WebRequest::isAcceptableCurlUrl(url.toString()))
        return false;
    if (!IO::createParentFolder(path, false))
        return false;
    urlText = url.toString();
    limitBytes = requestedSizeLimit > 0 ? requestedSizeLimit : NetworkServiceSettings::downloadLimitBytes();
    stallSeconds = NetworkServiceSettings::downloadStallSeconds();
    if (useCurl) {
        targetPath = path;
        QTimer::singleShot(0, this, &FileDownloader::runCurlDownload);
        return true;
    }
    outputFile = std::make_unique<QFile>(path);
    if (!outputFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        outputFile.reset();
        return false;
    }
    cancelled = false;
    stopReason.clear();
    QNetworkRequest request(url);
    // Each redirect is judged by onRedirected.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(stallSeconds * 1000);
    if (manager.isNull())
        manager = WebRequest::networkAccessManager();
    reply = manager->get(request);
    WebRequest::limitReplySize(reply, limitBytes);
    connect(reply, &QNetworkReply::finished, this, &FileDownloader::onFinished);
    connect(reply, &QNetworkReply::readyRead, this, &FileDownloader::onReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::onDownloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &FileDownloader::onNetworkError);
    connect(reply, &QNetworkReply::redirected, this, &FileDownloader::onRedirected);
    return true;
}

void FileDownloader::onRedirected(const QUrl& target)
{
    if (!reply)
        return;
    const QUrl to = QUrl(urlText).resolved(target);
    if (redirectAllowed(QUrl(urlText), to, otherHosts)) {
        emit reply->redirectAllowed();
        return;
    }
    stopReason = redirectRefusedText(to);
    reply->abort();
}

void FileDownloader::onReadyRead()
{
    if (!outputFile || !reply)
        return;
    // Never more than the limit on disk.
    const QByteArray data = reply->readAll();
    const qint64 room = std::max<qint64>(0, limitBytes - outputFile->size());
    outputFile->write(data.constData(), std::min<qint64>(data.size(), room));
    if (data.size() > room) {
        stopReason = tooLargeText();
        reply->abort();
    }
}

void FileDownloader::onDownloadProgress(qint64 received, qint64 total)
{
    const int value = total >= 1 ? int(std::lround(double(received) * 100.0 / double(total))) : int(received);
    emit updateDownloadProgress(value);
}

void FileDownloader::onNetworkError(QNetworkReply::NetworkError code)
{
    discardPartialFile();
    QString text = QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code));
    if (reply && WebRequest::replyTooLarge(reply))
        stopReason = tooLargeText();
    else if (stopReason.isEmpty() && !cancelled &&
             (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError))
        stopReason = stallText(stallSeconds); // the transfer time-out struck
    if (!stopReason.isEmpty())
        text = stopReason;
    logError(QString("File Download Network Error: %1").arg(text));
    qDebug() << "onNetworkError" << code;
    emit networkError(code, text);
}

void FileDownloader::onFinished()
{
    if (reply && reply->error() == QNetworkReply::NoError && outputFile)
        onReadyRead(); // the rest of the answer
    const bool noError = reply && reply->error() == QNetworkReply::NoError;
    if (noError && (WebRequest::replyTooLarge(reply) || !stopReason.isEmpty())) {
        // The answer came in whole before the size check could stop it: no error of its own.
        onNetworkError(QNetworkReply::UnknownContentError);
    } else if (noError && outputFile) {
        outputFile->flush();
        outputFile->close();
        outputFile.reset();
    } else {
        discardPartialFile();
    }
    if (reply)
        reply->deleteLater();
    emit finished();
}

void FileDownloader::discardPartialFile()
{
    if (!outputFile)
        return;
    outputFile->close();
    outputFile->remove();
    outputFile.reset();
}

void FileDownloader::cancel()
{
    running.exchange(false);
    cancelled = true;
    if (reply)
        reply->abort();
    discardPartialFile();
}

void FileDownloader::reportCurlProgress(CurlMeter& meter, const QString& text)
{
    const int value = meter.feed(text);
    if (value >= 0)
        emit updateDownloadProgress(value);
}

FileDownloader::CurlOutcome FileDownloader::runCurl(const QString& url, QUrl& redirect, QString& failure)
{
    const qint64 limit = limitBytes;
    // --fail: an HTTP error page is a failure, not the file. The URL follows --url, so it can
    // never be read as an option. No -L: each redirect is judged here before it is followed.
    // --max-filesize refuses an announced length above the limit; a file without one is held at
    // the limit by the kernel (the child's file-size limit, its write then failing).
    const QStringList arguments{"--fail", "--proto", "=http,https,file", "--max-filesize", QString::number(limit),
                                "--speed-limit", "1", "--speed-time", QString::number(stallSeconds),
                                "--connect-timeout", QString::number(stallSeconds), "--write-out",
                                "%{response_code} %{redirect_url}", "--url", url, "-o", targetPath};
    QProcess curl;
    const rlim_t fileLimit = rlim_t(limit);
    ChildProcessDeath::endWithProgram(curl, [fileLimit] {
        const struct rlimit bound{fileLimit, fileLimit};
        ::setrlimit(RLIMIT_FSIZE, &bound);
        ::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead of ending curl
    });
    curl.start(QString::fromLatin1(curlProgram), arguments);
    const bool started = curl.waitForStarted(30000);
    CurlMeter meter;
    while (started && curl.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents();
        const QString text = QString::fromLocal8Bit(curl.readAllStandardError());
        reportCurlProgress(meter, text);
        if (!running.load()) {
            curl.kill();
            curl.waitForFinished(5000);
            logMessage("Curl download cancelled by user");
            return CurlOutcome::Cancelled;
        }
        if (text.isEmpty())
            curl.waitForFinished(25);
    }
    reportCurlProgress(meter, QString::fromLocal8Bit(curl.readAllStandardError()));
    if (!started || curl.exitStatus() != QProcess::NormalExit) {
        failure = QString("curl could not be run: %1").arg(curl.errorString());
        return CurlOutcome::Failed;
    }
    const int code = curl.exitCode();
    if (code == curlTooLarge || (code == curlWriteFailed && QFileInfo(targetPath).size() >= limit)) {
        failure = tooLargeText();
        return CurlOutcome::Failed;
    }
    if (code == curlStalled) {
        failure = stallText(stallSeconds);
        return CurlOutcome::Failed;
    }
    if (code != 0) {
        failure = QString("curl exited with code %1").arg(code);
        return CurlOutcome::Failed;
    }
    // "<status> <redirect address>": a 3xx answer with an address is a redirect.
    const QString written = QString::fromUtf8(curl.readAllStandardOutput()).trimmed();
    const int status = written.section(' ', 0, 0).toInt();
    const QString target = written.section(' ', 1);
    if (status >= 300 && status <= 399 && !target.isEmpty()) {
        redirect = QUrl(url).resolved(QUrl(target));
        return CurlOutcome::Redirected;
    }
    return CurlOutcome::Finished;
}

void FileDownloader::runCurlDownload()
{
    running.exchange(true);
    logMessage("starting curl download of " + targetPath);
    QElapsedTimer clock;
    clock.start();
    QString url = urlText;
    QString failure;
    CurlOutcome outcome = CurlOutcome::Failed;
    for (int redirects = 0;; ++redirects) {
        QUrl redirect;
        outcome = runCurl(url, redirect, failure);
        if (outcome != CurlOutcome::Redirected)
            break;
        if (!redirectAllowed(QUrl(urlText), redirect, otherHosts)) {
            failure = redirectRefusedText(redirect);
            outcome = CurlOutcome::Failed;
            break;
        }
        if (redirects == maxRedirects) {
            failure = QString("more than %1 redirects").arg(maxRedirects);
            outcome = CurlOutcome::Failed;
            break;
        }
        url = redirect.toString(QUrl::FullyEncoded);
    }
    logf(LogLevel::Message, "finished download in %.1fs", double(clock.elapsed()) / 1000.0);
    running.exchange(false);
    if (outcome == CurlOutcome::Cancelled) {
        IO::removeFile(targetPath);
        return;
    }
    if (outcome != CurlOutcome::Finished) {
        IO::removeFile(targetPath);
        logError(QString("Download of '%1' failed: %2").arg(targetPath, failure));
        emit networkError(QNetworkReply::UnknownNetworkError, failure);
        return;
    }
    emit finished();
}
