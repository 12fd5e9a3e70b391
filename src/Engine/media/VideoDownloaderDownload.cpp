#include "Engine/media/VideoDownloaderDownload.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/BrowserCookies.h"
#include "Engine/media/VideoDownloader.h"
#include "Engine/media/VideoDownloaderInfo.h"
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "Engine/media/SandboxedProcessRunner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <atomic>

namespace VideoDownloaderDownload_detail {

constexpr int maxCollected = 65536;
constexpr int attemptLimit = 3;
std::atomic<int> retryWaitUnit{2000};

const QRegularExpression& progressPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[download\\]\\s+(\\d+\\.\\d+)\\%"));
    return pattern;
}

// The files of the target's folder named after the target ("name.*").
QFileInfoList targetFiles(const QString& folder, const QString& name, QDir::SortFlags sort)
{
    QDir dir(folder);
    return dir.entryInfoList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden,
                             sort);
}

QString escapedForWildcard(const QString& name)
{
    QString escaped;
    for (const QChar c : name) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped;
}

// What a file looked like before the run, so that a cancel removes only what the run made.
struct FileStamp
{
    qint64 size = 0;
    QDateTime modified;
};

QHash<QString, FileStamp> stampFiles(const QString& folder, const QString& name)
{
    QHash<QString, FileStamp> stamps;
    for (const QFileInfo& info : targetFiles(folder, escapedForWildcard(name), QDir::NoSort))
        stamps.insert(info.fileName(), {info.size(), info.lastModified()});
    return stamps;
}

QString elapsedText(double seconds)
{
    const int whole = static_cast<int>(seconds + 0.5);
    if (whole >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(whole / 3600)
            .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

bool findOutputFiles(const QString& folder, const QString& name, const QString& selector, QString& video,
                     QString& audio, int& errorClass)
{
    QFileInfoList files;
    for (const QFileInfo& info : targetFiles(folder, escapedForWildcard(name), QDir::Time))
        if (!info.fileName().endsWith(QLatin1String(".part")))
            files << info;
    if (files.isEmpty()) {
        logErrorf("yt-dlp reported success but no output file was found for '%s'.", name.toUtf8().constData());
        errorClass = VideoDownloader::Unrecognised;
        return false;
    }
    QString primary;
    const int comma = selector.indexOf(QLatin1Char(','));
    if (comma > 0)
        primary = selector.left(comma);
    const int slash = primary.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        primary = primary.left(slash);

    video.clear();
    audio.clear();
    for (const QFileInfo& info : files) {
        const QString rest = info.fileName().mid(name.size() + 1);
        if (!rest.contains(QLatin1Char('.'))) {
            video = info.absoluteFilePath();
            audio.clear();
            break;
        }
        if (!primary.isEmpty() && info.fileName().contains(QLatin1String(".f") + primary + QLatin1Char('.')))
            video = info.absoluteFilePath();
        else
            audio = info.absoluteFilePath();
    }
    if (video.isEmpty()) {
        if (files.size() == 2) {
            // Sorted newest first: on equal sizes the newer one stays the video.
            const bool firstLarger = files.at(0).size() >= files.at(1).size();
            video = files.at(firstLarger ? 0 : 1).absoluteFilePath();
            audio = files.at(firstLarger ? 1 : 0).absoluteFilePath();
            logMessage(QStringLiteral("Format '%1' was not the one downloaded; taking the larger file as the video "
                                      "stream.")
                           .arg(primary));
        } else {
            video = files.first().absoluteFilePath();
        }
    }
    if (!audio.isEmpty())
        logMessage(QStringLiteral("Downloaded files: video '%1', audio '%2'.").arg(video, audio));
    else
        logMessage(QStringLiteral("Downloaded file: %1").arg(video));
    return true;
}

} // namespace VideoDownloaderDownload_detail

using namespace VideoDownloaderDownload_detail;

namespace VideoDownloader {

int retryWaitUnitMs()
{
    return retryWaitUnit.load();
}

void setRetryWaitUnitMs(int milliseconds)
{
    retryWaitUnit.store(milliseconds);
}

void collectOutput(QString& collected, const QString& chunk, bool standardOutput)
{
    for (const QString& part : chunk.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = part.trimmed();
        if (line.isEmpty())
            continue;
        if (standardOutput && line.startsWith(QLatin1String("[download]")) && line.contains(QLatin1Char('%')))
            continue;
        collected += line;
        collected += QLatin1Char('\n');
    }
    if (collected.size() > maxCollected)
        collected.remove(0, collected.size() - maxCollected);
}

void discardPartialFiles(const QString& targetPath)
{
    const QFileInfo target(targetPath);
    const QString name = escapedForWildcard(target.fileName());
    QDir dir(target.absolutePath());
    for (const QFileInfo& info :
         dir.entryInfoList({name + QStringLiteral(".*.part"), name + QStringLiteral(".*.ytdl")}, QDir::Files | QDir::Hidden)) {
        logMessage(QStringLiteral("Discarding incomplete '%1' so the retry starts it afresh.").arg(info.fileName()));
        QFile::remove(info.absoluteFilePath());
    }
}

bool download(const QString& url, const QString& targetPath, const QString& formatSelector, const QString& cookieFile,
              WaveViewLoadListener* listener, QString* videoPath, QString* audioPath, int* errorClass)
{
    int found = NoError;
    auto finish = [&found, errorClass](bool ok) {
        if (errorClass != nullptr)
            *errorClass = found;
        return ok;
    };
    if (videoPath != nullptr)
        videoPath->clear();
    if (audioPath != nullptr)
        audioPath->clear();
    const QString program = executablePath();
    if (!QFileInfo(program).isFile()) {
        logError("No yt-dlp executable is installed; the download cannot be started.");
        found = Unrecognised;
        return finish(false);
    }
    IO::createParentFolder(targetPath, false);
    const QFileInfo target(targetPath);
    const QString folder = target.absolutePath();
    const QString name = target.fileName();
    qDebug() << "Downloading into" << folder;

    const bool twoFiles = formatSelector.contains(QLatin1Char(','));
    QStringList arguments{QStringLiteral("-o"),
                          name + (twoFiles ? QStringLiteral(".f%(format_id)s.%(ext)s") : QStringLiteral(".%(ext)s")),
                          QStringLiteral("-f"), formatSelector.isEmpty() ? QStringLiteral("bestaudio") : formatSelector};
    if (!cookieFile.isEmpty())
        arguments << QStringLiteral("--cookies") << cookieFile;
    arguments += jsRuntimeArguments();
    arguments << QStringLiteral("--no-playlist") << QStringLiteral("--playlist-items") << QStringLiteral("1")
              << QStringLiteral("--progress") << QStringLiteral("--newline") << QStringLiteral("--") << url;
    logMessage(QStringLiteral("Downloading video link with yt-dlp:\n%1 %2").arg(program, arguments.join(QLatin1Char(' '))));

    const QHash<QString, FileStamp> before = stampFiles(folder, name);
    QElapsedTimer timer;
    timer.start();
    if (listener != nullptr)
        listener->onLoadStartedId(70);

    SandboxedProcessRunner runner;
    runner.setWorkingDirectory(folder);
    runner.start(program, arguments);

    QString collected;
    int lastPercent = 0;
    auto readChannels = [&]() {
        const QString errors = QString::fromUtf8(runner.readAllStandardError());
        if (!errors.isEmpty())
            collectOutput(collected, errors, false);
        const QString output = QString::fromUtf8(runner.readAllStandardOutput());
        if (!output.isEmpty()) {
            qDebug().noquote() << output;
            collectOutput(collected, output, true);
            QRegularExpressionMatch last;
            auto matches = progressPattern().globalMatch(output);
            while (matches.hasNext())
                last = matches.next();
            if (last.hasMatch()) {
                const double percent = last.captured(1).toDouble();
                const int whole = static_cast<int>(percent);
                if (listener != nullptr && whole > lastPercent)
                    listener->onLoadProgress(percent);
                lastPercent = whole;
            }
        }
        return !errors.isEmpty() || !output.isEmpty();
    };

    while (runner.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents();
        const bool hadData = readChannels();
        if (listener != nullptr && listener->isLoadCanceled()) {
            runner.kill();
            runner.waitForFinished(30000);
            QThread::msleep(500);
            // Only what this run wrote goes; an older file that merely shares the stem stays.
            for (const QFileInfo& info : targetFiles(folder, escapedForWildcard(name), QDir::NoSort)) {
                const auto it = before.constFind(info.fileName());
                if (it != before.constEnd() && it->size == info.size() && it->modified == info.lastModified())
                    continue;
                IO::removeFile(info.absoluteFilePath());
            }
            logMessage(QStringLiteral("Downloading cancelled by user after %1 seconds.")
                           .arg(timer.elapsed() / 1000.0, 0, 'f', 2));
            logToolOutput("Video download (cancelled)", collected, 3);
            found = Cancelled;
            return finish(false);
        }
        if (!hadData)
            QThread::msleep(25);
    }
    readChannels();

    const double seconds = timer.elapsed() / 1000.0;
    const int code = runner.exitCode();
    if (code != 0) {
        found = classifyError(collected);
        logErrorf("Downloader failed after %.2f seconds: exit code %d, %s (QProcess error %i: %s).", seconds, code,
                  errorClassName(static_cast<ErrorClass>(found)), static_cast<int>(runner.error()),
                  runner.errorString().toUtf8().constData());
        logToolOutput("Video download", collected, 1);
        return finish(false);
    }
    logToolOutput("Video download", collected, 3);
    logMessage(QStringLiteral("Downloader completed after %1 seconds (%2).")
                   .arg(seconds, 0, 'f', 2)
                   .arg(elapsedText(seconds)));
    flushLog();
    QString video;
    QString audio;
    if (!findOutputFiles(folder, name, formatSelector, video, audio, found))
        return finish(false);
    if (videoPath != nullptr)
        *videoPath = video;
    if (audioPath != nullptr)
        *audioPath = audio;
    return finish(true);
}

bool downloadWithRetries(const QString& url, const QString& targetPath, const QString& formatSelector,
                         WaveViewLoadListener* listener, QString* videoPath, QString* audioPath, int* errorClass,
                         int flags)
{
    if (videoPath != nullptr)
        videoPath->clear();
    if (audioPath != nullptr)
        audioPath->clear();
    if (errorClass != nullptr)
        *errorClass = NoError;
    int found = NoError;
    auto finish = [&found, errorClass](bool ok) {
        if (errorClass != nullptr)
            *errorClass = ok ? static_cast<int>(NoError) : found;
        return ok;
    };
    if ((flags & RequireJsRuntime) != 0 && jsRuntimeArguments().isEmpty()) {
        logError("A JavaScript runtime was required for this download, but none is installed and usable.");
        found = JsRuntimeRequired;
        return finish(false);
    }
    const bool cookiesFirst = (flags & CookiesFirst) != 0;
    const QString host = QUrl(url).host(QUrl::FullyDecoded);
    for (int attempt = 1;; ++attempt) {
        const bool last = attempt == attemptLimit;
        if (!cookiesFirst) {
            if (download(url, targetPath, formatSelector, QString(), listener, videoPath, audioPath, &found))
                return finish(true);
        }
        const bool refusedToTheEnd = found == RefusedByServer && last;
        if (cookiesFirst || found == AuthenticationRequired || refusedToTheEnd) {
            const char* reason = refusedToTheEnd ? "The server refused every anonymous attempt" : "Authentication required";
            for (BrowserCookies::Browser browser : BrowserCookies::browsersByRecency()) {
                // A private folder (0700) per run inside the target's folder, where the sandboxed
                // yt-dlp can read the cookies and write its jar back when it ends; the folder and
                // the cookie file go when the run ends, whatever the outcome.
                QTemporaryDir cookieFolder(QFileInfo(targetPath).absolutePath() + QStringLiteral("/.cookies-XXXXXX"));
                if (!cookieFolder.isValid())
                    break;
                const QString file = BrowserCookies::exportCookies(browser, cookieFolder.path(), host);
                if (file.isEmpty())
                    continue;
                QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                discardPartialFiles(targetPath);
                logMessage(QStringLiteral("%1; retrying download with %2 cookies.")
                               .arg(QLatin1String(reason), QString(BrowserCookies::browserName(browser))));
                const bool ok = download(url, targetPath, formatSelector, file, listener, videoPath, audioPath, &found);
                QFile::remove(file);
                if (ok)
                    return finish(true);
                if (!(found == AuthenticationRequired || (found == RefusedByServer && refusedToTheEnd)))
                    break;
            }
            if (cookiesFirst && found == NoError) {
                logError("Cookies were required for this download, but no readable browser had any.");
                found = AuthenticationRequired;
            }
        }
        if (found != RefusedByServer)
            return finish(false);
        if (last) {
            logErrorf("The server refused the download on all %d attempts; giving up.", attemptLimit);
            return finish(false);
        }
        const int wait = attempt * retryWaitUnitMs();
        logMessage(QStringLiteral("Attempt %1 of %2 was refused by the server; retrying in %3 seconds with freshly "
                                  "extracted URLs.")
                       .arg(attempt)
                       .arg(attemptLimit)
                       .arg(wait / 1000.0, 0, 'f', 1));
        if (listener != nullptr)
            listener->onLoadStarted(QObject::tr("The website refused the request - trying again..."), true);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < wait) {
            if (listener != nullptr && listener->isLoadCanceled()) {
                found = Cancelled;
                return finish(false);
            }
            QCoreApplication::processEvents();
            QThread::msleep(25);
        }
        discardPartialFiles(targetPath);
    }
}

} // namespace VideoDownloader
