#include "Engine/media/VideoDownloaderInfo.h"

#include "Engine/media/BrowserCookies.h"
#include "Engine/media/VideoDownloader.h"
#include "core/Logger.h"
#include "Engine/media/SandboxedProcessRunner.h"
#include "Engine/media/ToolRunLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <cstdio>

namespace VideoDownloaderInfo_detail {

std::atomic<bool> echoToConsole{false};

constexpr int maxLoggedOutput = 65536;

struct PhraseGroup
{
    std::initializer_list<const char*> phrases;
    VideoDownloader::ErrorClass errorClass;
};

bool containsAny(const QString& lowered, std::initializer_list<const char*> phrases)
{
    for (const char* phrase : phrases)
        if (lowered.contains(QLatin1String(phrase)))
            return true;
    return false;
}

const std::initializer_list<const char*> authenticationPhrases = {"not a bot", "sign in to confirm",
                                                                   "cookies for the authentication", "use --cookies"};

} // namespace VideoDownloaderInfo_detail

using namespace VideoDownloaderInfo_detail;

namespace VideoDownloader {

void setEchoToConsole(bool echo)
{
    echoToConsole.store(echo);
}

void logLine(int level, const QString& text)
{
    if (level == 1)
        logError(text);
    else if (level == 2)
        logWarning(text);
    else
        logMessage(text);
    if (echoToConsole.load()) {
        std::fputs(text.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void logToolOutput(const char* label, const QString& text, int level)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty()) {
        logLine(level, QStringLiteral("%1: yt-dlp produced no output.").arg(QLatin1String(label)));
        return;
    }
    logLine(level, QStringLiteral("%1: yt-dlp output follows (%2 lines):").arg(QLatin1String(label)).arg(lines.size()));
    for (const QString& line : lines)
        logLine(level, QLatin1String("  yt-dlp | ") + line);
}

bool isAuthenticationRequired(const QString& text)
{
    return containsAny(text.toLower(), authenticationPhrases);
}

ErrorClass classifyError(const QString& text)
{
    static const PhraseGroup groups[] = {
        {{"n challenge solving failed", "challenge solver script distribution"}, JsRuntimeRequired},
        {{"http error 403", "http error 429", "http error 5", "unable to download video data", "giving up after"},
         RefusedByServer},
        {{"requested format is not available", "only images are available"}, FormatUnavailable},
        {{"available in your country", "geo restricted", "geo-restricted", "blocked it in your country"}, GeoBlocked},
        {{"video unavailable", "video is private", "has been removed", "has been terminated", "members-only",
          "join this channel"},
         VideoUnavailable},
        {{"unable to download webpage", "unable to download api page", "getaddrinfo", "failed to resolve",
          "name or service not known", "temporary failure in name resolution", "connection refused",
          "connection reset", "connection aborted", "timed out"},
         NetworkUnavailable},
        {{"unsupported url", "is not a valid url"}, UnsupportedUrl},
    };
    const QString lowered = text.toLower();
    if (containsAny(lowered, authenticationPhrases))
        return AuthenticationRequired;
    for (const PhraseGroup& group : groups)
        if (containsAny(lowered, group.phrases))
            return group.errorClass;
    return Unrecognised;
}

const char* errorClassName(ErrorClass errorClass)
{
    static const char* const names[] = {"no error",
                                        "cancelled by user",
                                        "authentication required",
                                        "temporarily refused by the server",
                                        "network unavailable",
                                        "geo-blocked",
                                        "video unavailable",
                                        "format unavailable",
                                        "JavaScript runtime required",
                                        "unsupported URL",
                                        "link is a playlist, not a single video",
                                        "timed out"};
    if (errorClass >= 0 && errorClass <= TimedOut)
        return names[errorClass];
    return "unrecognised error";
}

bool runInfoFetch(const QString& url, const QString& cookieFile, QByteArray& output, int& errorClass)
{
    errorClass = NoError;
    output.clear();
    const QString program = executablePath();
    if (!QFileInfo(program).isFile()) {
        logError("No yt-dlp executable is installed; the video info cannot be fetched.");
        errorClass = Unrecognised;
        return false;
    }
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("--no-playlist"), QStringLiteral("--playlist-items"),
                          QStringLiteral("1")};
    arguments += jsRuntimeArguments();
    if (!cookieFile.isEmpty())
        arguments << QStringLiteral("--cookies") << cookieFile;
    arguments << QStringLiteral("--") << url;
    logMessage(QStringLiteral("Fetching video info with yt-dlp:\n%1 %2").arg(program, arguments.join(QLatin1Char(' '))));

    SandboxedProcessRunner runner;
    // yt-dlp runs in the cookie file's private folder, the one place besides its own it may write:
    // it writes the cookie jar back when it ends.
    if (!cookieFile.isEmpty())
        runner.setWorkingDirectory(QFileInfo(cookieFile).absolutePath());
    if (!boundedRun(runner, program, arguments, QStringLiteral("The video info fetch"), toolRunLimits().infoFetchMs)) {
        errorClass = TimedOut;
        logToolOutput("Video info fetch", QString::fromUtf8(runner.readAllStandardError()).left(maxLoggedOutput), 1);
        output.clear();
        return false;
    }
    output = runner.readAllStandardOutput();
    const QString errors = QString::fromUtf8(runner.readAllStandardError());
    const int code = runner.exitCode();
    if (code == 0 && !output.isEmpty()) {
        if (!errors.trimmed().isEmpty())
            logToolOutput("Video info fetch", errors, 2);
        return true;
    }
    const ErrorClass found = classifyError(errors + QString::fromUtf8(output));
    errorClass = found;
    logErrorf("yt-dlp info retrieval failed with exit code %d (%s).", code, errorClassName(found));
    logToolOutput("Video info fetch", errors, 1);
    return false;
}

bool fetchVideoInfo(const QString& url, QString& title, QString& fileName, QString& description, double& duration,
                    QJsonArray& formats, QString& formatId, int* errorClass, int flags)
{
    formatId.clear();
    if (errorClass != nullptr)
        *errorClass = NoError;
    auto fail = [errorClass](int found) {
        if (errorClass != nullptr)
            *errorClass = found;
        return false;
    };
    if ((flags & RequireJsRuntime) != 0 && jsRuntimeArguments().isEmpty()) {
        logError("A JavaScript runtime was required for this request, but none is installed and usable.");
        return fail(JsRuntimeRequired);
    }

    QByteArray output;
    int found = NoError;
    bool fetched = false;
    if ((flags & CookiesFirst) == 0) {
        fetched = runInfoFetch(url, QString(), output, found);
        if (!fetched && found != AuthenticationRequired)
            return fail(found);
    }
    if (!fetched) {
        // A private folder (0700) for the cookie files; it goes with everything in it at the end.
        QTemporaryDir folder;
        if (folder.isValid()) {
            const QString host = QUrl(url).host(QUrl::FullyDecoded);
            for (BrowserCookies::Browser browser : BrowserCookies::browsersByRecency()) {
                const QString file = BrowserCookies::exportCookies(browser, folder.path(), host);
                if (file.isEmpty())
                    continue;
                QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                logMessage(QStringLiteral("Authentication required; retrying info fetch with %1 cookies.")
                               .arg(QString(BrowserCookies::browserName(browser))));
                fetched = runInfoFetch(url, file, output, found);
                QFile::remove(file);
                if (fetched || found != AuthenticationRequired)
                    break;
            }
        }
        if (!fetched) {
            if ((flags & CookiesFirst) != 0 && found == NoError) {
                logError("Cookies were required for this request, but no readable browser had any.");
                found = AuthenticationRequired;
            }
            return fail(found);
        }
    }

    QJsonDocument document = QJsonDocument::fromJson(output);
    bool severalObjects = false;
    if (!document.isObject()) {
        document = QJsonDocument();
        for (const QByteArray& line : output.split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            if (document.isObject()) {
                severalObjects = true;
                break;
            }
            document = QJsonDocument::fromJson(line);
        }
    }
    if (!document.isObject()) {
        logError("yt-dlp returned data that is not a JSON object; the video info cannot be used.");
        logToolOutput("Video info fetch", QString::fromUtf8(output).left(maxLoggedOutput), 1);
        return fail(Unrecognised);
    }
    const QJsonObject info = document.object();
    auto present = [&info](const char* key) {
        const auto it = info.constFind(QLatin1String(key));
        return it != info.constEnd() && !it->isNull();
    };
    if (severalObjects || present("playlist_id") || present("playlist") || present("n_entries")) {
        logError(QStringLiteral("This link is a playlist or channel ('%1'), not a single video.")
                     .arg(info.value(QLatin1String("playlist")).toString()));
        return fail(Playlist);
    }
    title = info.value(QLatin1String("title")).toString();
    fileName = info.value(QLatin1String("_filename")).toString();
    description = info.value(QLatin1String("description")).toString();
    duration = info.value(QLatin1String("duration")).toDouble(0.0);
    formats = info.value(QLatin1String("formats")).toArray();
    formatId = info.value(QLatin1String("format_id")).toString();
    return true;
}

} // namespace VideoDownloader
