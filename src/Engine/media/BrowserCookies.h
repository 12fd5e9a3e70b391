#pragma once
// BrowserCookies: the cookies of the user's own browser for yt-dlp, when a site behind a web link
// asks for a signed-in user. Reads Firefox's cookie database (a copy of it; the browser's files are
// never written or opened in place) or a Safari cookie file, keeps the cookies of the link's site,
// trims them to a request budget and writes a Netscape cookie file (0600) for yt-dlp's "--cookies".
//
// Firefox's profiles are found under ~/.mozilla/firefox (profiles.ini). Safari keeps no store on
// this system; its file format is read where a file exists at the usual place in the home folder.
//
// Nothing is kept between calls and nothing is shown; counts and hosts go to the log, cookie values
// never do. Threads: any; the functions share no data.

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace BrowserCookies {

enum Browser { Firefox = 0, Safari = 1 };

struct Cookie
{
    QString host; ///< as the browser stores it, often with a leading "."
    QString name;
    QString value;
    QString path;
    qint64 expiry = 0; ///< seconds since 1970 UTC; 0: ends with the browser session
    bool secure = false;
    bool httpOnly = false;
};

/// The largest total size (name + value + 3 per cookie) of the exported cookies when trimming is
/// needed.
constexpr int kCookieRequestBudget = 32768;

/// Both browsers, the one whose store changed last first (Firefox first on equal or unknown times).
QList<Browser> browsersByRecency();
/// Modification time of the browser's store; invalid when there is none.
QDateTime storeModified(Browser browser);
/// "Firefox", "Safari"; empty for other values.
QString browserName(Browser browser);

/// Writes the cookies of `host` from `browser` as "cookies_firefox.txt" or "cookies_safari.txt" into
/// `folder` and returns its absolute path; empty when nothing was written.
QString exportCookies(Browser browser, const QString& folder, const QString& host);

/// Safari's cookie file in the home folder, or empty.
QString safariCookieFile();
/// The Firefox profile folder named by ~/.mozilla/firefox/profiles.ini, or empty.
QString firefoxProfileFolder();
/// Runs `query` on the SQLite database at `databasePath` and appends its rows. Raises SqliteError
/// (a std::exception) when the database cannot be opened or the query fails.
void readFirefoxCookies(const QString& databasePath, const QString& query, QList<Cookie>& cookies);
/// Reads safariCookieFile() into `cookies`; true when at least one cookie was read.
bool readSafariCookies(QList<Cookie>& cookies);
/// Parses the bytes of a Safari cookie file; true when at least one cookie was read. On a failure
/// `cookies` is left as it was.
bool parseSafariCookies(const QByteArray& data, QList<Cookie>& cookies);
/// The cookie domains that belong to `host` (lower case, without duplicates).
QStringList domainsForHost(const QString& host);

/// Domain filter and budget, as the export applies them (logged). Exposed for tests.
void filterForHost(QList<Cookie>& cookies, const QString& host);
void trimToBudget(QList<Cookie>& cookies, const QString& host);
/// The cookie-file text (header and one line per cookie).
QByteArray netscapeText(const QList<Cookie>& cookies);

} // namespace BrowserCookies
