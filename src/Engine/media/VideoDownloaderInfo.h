#pragma once
// VideoDownloader, information half: what is behind a web link (title, file name, description,
// duration, the offered formats and yt-dlp's own choice) from one sandboxed yt-dlp run in JSON
// mode, retried with browser cookies when the site asks for a sign-in; playlists and channels are
// refused. Every yt-dlp failure is sorted into an ErrorClass, which the dialogs turn into words.
// Also the logging of yt-dlp's output that the download shares.
//
// Every yt-dlp command line ends with "--" and the link, so a link never reads as an option.
// Cookie files live in a private temporary folder (0700, files 0600) that is removed when the
// attempt ends; their values never reach the log.
//
// Threads: any (the web-link dialog's check runs on a pool thread); each call is self-contained.
#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace VideoDownloader {

enum ErrorClass : int {
    NoError = 0,
    Cancelled = 1,
    AuthenticationRequired = 2,
    RefusedByServer = 3,
    NetworkUnavailable = 4,
    GeoBlocked = 5,
    VideoUnavailable = 6,
    FormatUnavailable = 7,
    JsRuntimeRequired = 8,
    UnsupportedUrl = 9,
    Playlist = 10,
    TimedOut = 11,
    Unrecognised = 12,
};

/// Request flags of fetchVideoInfo and downloadWithRetries.
enum RequestFlag : int {
    CookiesFirst = 1,     ///< skip the anonymous run and start with browser cookies
    RequireJsRuntime = 2, ///< fail at once unless the JavaScript runtime can be given to yt-dlp
};

/// The link's information; false with the class in `errorClass` (may be null) on failure.
bool fetchVideoInfo(const QString& url, QString& title, QString& fileName, QString& description, double& duration,
                    QJsonArray& formats, QString& formatId, int* errorClass, int flags);
/// One "-j" run, with a cookie file when `cookieFile` is not empty.
bool runInfoFetch(const QString& url, const QString& cookieFile, QByteArray& output, int& errorClass);

ErrorClass classifyError(const QString& text);
bool isAuthenticationRequired(const QString& text);
const char* errorClassName(ErrorClass errorClass);

/// Logs yt-dlp's output line by line under a header (level 1 error, 2 warning, else message).
void logToolOutput(const char* label, const QString& text, int level);
void logLine(int level, const QString& text);
/// Every logged line is also written to standard output (off at start).
void setEchoToConsole(bool echo);

} // namespace VideoDownloader
