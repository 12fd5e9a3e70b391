#include "Engine/network/FileDownloader.h"

#include "Engine/network/WebRequest.h"
#include "core/IOFiles.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace FileDownloader_detail {
constexpr const char* curlProgram = "/usr/bin/curl";
}

FileDownloader::FileDownloader(QObject* parent, bool useCurl) : QObject(parent), useCurl(useCurl)
{
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
}

FileDownloader::~FileDownloader() = default;

bool FileDownloader::download(const QUrl& url, const QString& path)
{
    if (path.isEmpty() || url.isEmpty() || !WebRequest::isAcceptableCurlUrl(url.toString()))
        return false;
    if (!IO::createParentFolder(path, false))
        return false;
    if (useCurl) {
        urlText = url.toString();
        targetPath = path;
        QTimer::singleShot(0, this, &FileDownloader::runCurlDownload);
        return true;
    }
    outputFile = std::make_unique<QFile>(path);
    if (!outputFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        outputFile.reset();
        return false;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (manager.isNull())
        manager = WebRequest::networkAccessManager();
    reply = manager->get(request);
    connect(reply, &QNetworkReply::finished, this, &FileDownloader::onFinished);
    connect(reply, &QNetworkReply::readyRead, this, &FileDownloader::onReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::onDownloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &FileDownloader::onNetworkError);
    return true;
}

void FileDownloader::onReadyRead()
{
    if (outputFile && reply)
        outputFile->write(reply->readAll());
}

void FileDownloader::onDownloadProgress(qint64 received, qint64 total)
{
    const int value = total >= 1 ? int(std::lround(double(received) * 100.0 / double(total))) : int(received);
    emit updateDownloadProgress(value);
}

void FileDownloader::onNetworkError(QNetworkReply::NetworkError code)
{
    discardPartialFile();
    const QString name = QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code));
    logError(QString("File Download Network Error: %1").arg(name));
    qDebug() << "onNetworkError" << code;
    emit networkError(code, name);
}

void FileDownloader::onFinished()
{
    if (reply && reply->error() == QNetworkReply::NoError && outputFile) {
        outputFile->write(reply->readAll());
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
    if (reply)
        reply->abort();
    discardPartialFile();
}

void FileDownloader::reportCurlProgress(const QString& text)
{
    // curl redraws its meter line after a carriage return; one read may hold the heading (which
    // begins with "%") and several meter lines, of which the last one counts. Its first number
    // is the total percentage.
    static const QRegularExpression percent("^\\s*(\\d+)\\s");
    int value = -1;
    for (const QString& line : text.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = percent.match(line + ' ');
        if (match.hasMatch()) {
            bool ok = false;
            value = match.captured(1).toInt(&ok);
            if (!ok)
                value = 0;
        }
    }
    if (value >= 0)
        emit updateDownloadProgress(value);
}

void FileDownloader::runCurlDownload()
{
    running.exchange(true);
    logMessage("starting curl download of " + targetPath);
    QElapsedTimer clock;
    clock.start();
    // --fail: an HTTP error page is a failure, not the file. The URL follows --url, so it can
    // never be read as an option.
    QProcess curl;
    curl.start(QString::fromLatin1(FileDownloader_detail::curlProgram),
               {"-L", "--fail", "--proto", "=http,https,file", "--proto-redir", "=http,https", "--url", urlText, "-o",
                targetPath});
    const bool started = curl.waitForStarted(30000);
    bool cancelled = false;
    while (started && curl.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents();
        const QString text = QString::fromLocal8Bit(curl.readAllStandardError());
        reportCurlProgress(text);
        if (!running.load()) {
            curl.kill();
            curl.waitForFinished(5000);
            logMessage("Curl download cancelled by user");
            cancelled = true;
            break;
        }
        if (text.isEmpty())
            curl.waitForFinished(25);
    }
    if (!cancelled)
        reportCurlProgress(QString::fromLocal8Bit(curl.readAllStandardError()));
    logf(LogLevel::Message, "finished download in %.1fs", double(clock.elapsed()) / 1000.0);
    running.exchange(false);
    if (cancelled) {
        IO::removeFile(targetPath);
        return;
    }
    QString failure;
    if (!started || curl.exitStatus() != QProcess::NormalExit)
        failure = QString("curl could not be run: %1").arg(curl.errorString());
    else if (curl.exitCode() != 0)
        failure = QString("curl exited with code %1").arg(curl.exitCode());
    if (!failure.isEmpty()) {
        IO::removeFile(targetPath);
        logError(QString("Download of '%1' failed: %2").arg(targetPath, failure));
        emit networkError(QNetworkReply::UnknownNetworkError, failure);
        return;
    }
    emit finished();
}
