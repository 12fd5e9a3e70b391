#include "Engine/media/BrowserCookies.h"

#include "core/Logger.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace BrowserCookies_detail {

using BrowserCookies::Cookie;

const char* const firefoxSelect = "SELECT host, name, value, path, expiry, isSecure, isHttpOnly FROM moz_cookies";
const qint64 appleEpochOffset = 978307200; // 2001-01-01 in seconds since 1970

int cookieSize(const Cookie& cookie)
{
    return int(cookie.name.size() + cookie.value.size() + 3);
}

qint64 totalSize(const QList<Cookie>& cookies)
{
    qint64 total = 0;
    for (const Cookie& cookie : cookies)
        total += cookieSize(cookie);
    return total;
}

bool isPriorityCookie(const QString& name)
{
    static const char* const exact[] = {"SID", "HSID", "SSID", "APISID", "SAPISID", "YSC", "LOGIN_INFO", "PREF",
                                        "CONSENT", "SOCS"};
    static const char* const prefixes[] = {"__Secure-", "__Host-", "SIDCC", "VISITOR_INFO", "SESSION_TOKEN", "OTZ"};
    for (const char* word : exact)
        if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* prefix : prefixes)
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

QString firefoxBaseFolder()
{
    return QDir::homePath() + QStringLiteral("/.mozilla/firefox");
}

// Little- or big-endian unsigned 32-bit value at `offset`; the caller has checked the bounds.
quint32 readLE32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

quint32 readBE32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[3]) | quint32(b[2]) << 8 | quint32(b[1]) << 16 | quint32(b[0]) << 24;
}

double readLEDouble(const char* p)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | reinterpret_cast<const unsigned char*>(p)[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString recordText(const char* record, quint32 recordSize, quint32 offset)
{
    if (offset == 0 || offset >= recordSize)
        return QString();
    const char* start = record + offset;
    const char* end = static_cast<const char*>(std::memchr(start, 0, recordSize - offset));
    return QString::fromUtf8(start, end ? end - start : qsizetype(recordSize - offset));
}

qint64 safariExpiry(double appleSeconds)
{
    if (!(appleSeconds > 0))
        return 0;
    const double unixSeconds = std::trunc(appleSeconds + double(appleEpochOffset));
    // A hostile file may hold any double: keep the conversion defined.
    if (unixSeconds >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    return qint64(unixSeconds);
}

// Parses one page (bounds already checked) and appends its cookies.
void parseSafariPage(const char* page, quint32 pageSize, QList<Cookie>& out)
{
    if (pageSize < 8)
        return;
    const quint32 count = readLE32(page + 4);
    for (quint32 i = 0; i < count; ++i) {
        if (12 + 4 * quint64(i) > pageSize)
            break;
        const quint64 offset = readLE32(page + 8 + 4 * quint64(i));
        if (offset + 32 > pageSize)
            continue;
        const char* record = page + offset;
        const quint32 recordSize = readLE32(record);
        if (recordSize < 48 || offset + recordSize > pageSize)
            continue;
        const quint32 flags = readLE32(record + 8);
        Cookie cookie;
        cookie.host = recordText(record, recordSize, readLE32(record + 16));
        cookie.name = recordText(record, recordSize, readLE32(record + 20));
        cookie.path = recordText(record, recordSize, readLE32(record + 24));
        cookie.value = recordText(record, recordSize, readLE32(record + 28));
        cookie.expiry = safariExpiry(readLEDouble(record + 40));
        cookie.secure = flags & 1;
        cookie.httpOnly = flags & 4;
        if (!cookie.host.isEmpty() && !cookie.name.isEmpty())
            out << cookie;
    }
}

// Reads the browser's cookies into `cookies`; false when nothing could be read.
bool readFirefox(QList<Cookie>& cookies)
{
    const QString profile = BrowserCookies::firefoxProfileFolder();
    if (profile.isEmpty())
        return false;
    const QString database = profile + QStringLiteral("/cookies.sqlite");
    if (!QFileInfo::exists(database))
        return false;
    // The browser may hold its database open: read a private copy (with its write-ahead log).
    QTemporaryDir copyFolder;
    if (!copyFolder.isValid())
        return false;
    const QString copy = copyFolder.filePath(QStringLiteral("cookies.sqlite"));
    if (!QFile::copy(database, copy))
        return false;
    for (const char* suffix : {"-wal", "-shm"})
        if (QFileInfo::exists(database + QLatin1String(suffix)))
            QFile::copy(database + QLatin1String(suffix), copy + QLatin1String(suffix));

    const QString filtered = QLatin1String(firefoxSelect) +
                             QStringLiteral(" WHERE originAttributes = '' AND (expiry = 0 OR expiry > %1)")
                                 .arg(QDateTime::currentSecsSinceEpoch());
    try {
        BrowserCookies::readFirefoxCookies(copy, filtered, cookies);
    } catch (const std::exception& filterError) {
        logWarning(QStringLiteral("Firefox cookie filter failed (%1); reading the whole store instead.")
                       .arg(QString::fromUtf8(filterError.what())));
        cookies.clear();
        try {
            BrowserCookies::readFirefoxCookies(copy, QLatin1String(firefoxSelect), cookies);
        } catch (const std::exception& readError) {
            logError(QStringLiteral("Could not read Firefox cookies: %1").arg(QString::fromUtf8(readError.what())));
            return false;
        }
    }
    return !cookies.isEmpty();
}

} // namespace BrowserCookies_detail

namespace BrowserCookies {

using namespace BrowserCookies_detail;

QString browserName(Browser browser)
{
    switch (browser) {
    case Firefox: return QStringLiteral("Firefox");
    case Safari: return QStringLiteral("Safari");
    }
    return QString();
}

QDateTime storeModified(Browser browser)
{
    QString file;
    if (browser == Safari) {
        file = safariCookieFile();
    } else if (browser == Firefox) {
        const QString profile = firefoxProfileFolder();
        if (!profile.isEmpty())
            file = profile + QStringLiteral("/cookies.sqlite");
    }
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QDateTime();
    return QFileInfo(file).fileTime(QFileDevice::FileModificationTime);
}

QList<Browser> browsersByRecency()
{
    const QDateTime firefox = storeModified(Firefox);
    const QDateTime safari = storeModified(Safari);
    if (safari.isValid() && (!firefox.isValid() || firefox < safari))
        return {Safari, Firefox};
    return {Firefox, Safari};
}

QString safariCookieFile()
{
    const QString home = QDir::homePath();
    for (const QString& path :
         {home + QStringLiteral("/Library/Containers/com.apple.Safari/Data/Library/Cookies/Cookies.binarycookies"),
          home + QStringLiteral("/Library/Cookies/Cookies.binarycookies")})
        if (QFileInfo::exists(path))
            return path;
    return QString();
}

QString firefoxProfileFolder()
{
    const QString base = firefoxBaseFolder();
    const QString ini = base + QStringLiteral("/profiles.ini");
    if (!QFileInfo::exists(ini))
        return QString();
    QSettings profiles(ini, QSettings::IniFormat);
    const QStringList groups = profiles.childGroups();
    QString chosen;
    for (const QString& group : groups) {
        if (!group.startsWith(QLatin1String("Install")))
            continue;
        const QString path = profiles.value(group + QStringLiteral("/Default")).toString();
        if (!path.isEmpty()) {
            chosen = path;
            break;
        }
    }
    if (chosen.isEmpty()) {
        QString first, release, plain;
        for (const QString& group : groups) {
            if (!group.startsWith(QLatin1String("Profile")))
                continue;
            const QString path = profiles.value(group + QStringLiteral("/Path")).toString();
            if (path.isEmpty())
                continue;
            if (first.isEmpty())
                first = path;
            if (profiles.value(group + QStringLiteral("/Default")).toString() == QLatin1String("1")) {
                chosen = path;
                break;
            }
            if (path.endsWith(QLatin1String(".default-release")))
                release = path;
            else if (path.endsWith(QLatin1String(".default")))
                plain = path;
        }
        if (chosen.isEmpty())
            chosen = !release.isEmpty() ? release : !plain.isEmpty() ? plain : first;
    }
    if (chosen.isEmpty())
        return QString();
    const QString folder = QDir::isRelativePath(chosen) ? base + QLatin1Char('/') + chosen : chosen;
    return QFileInfo::exists(folder) ? folder : QString();
}

void readFirefoxCookies(const QString& databasePath, const QString& query, QList<Cookie>& cookies)
{
    SqliteConnection connection(databasePath.toStdString());
    SqliteStatement statement(connection, query.toStdString());
    while (statement.step()) {
        Cookie cookie;
        cookie.host = QString::fromStdString(statement.getText(0));
        cookie.name = QString::fromStdString(statement.getText(1));
        cookie.value = QString::fromStdString(statement.getText(2));
        cookie.path = QString::fromStdString(statement.getText(3));
        cookie.expiry = statement.isNull(4) ? 0 : statement.getInt64(4);
        cookie.secure = statement.getInt(5) != 0;
        cookie.httpOnly = statement.getInt(6) != 0;
        if (!cookie.host.isEmpty() && !cookie.name.isEmpty())
            cookies << cookie;
    }
}

bool parseSafariCookies(const QByteArray& data, QList<Cookie>& cookies)
{
    const qint64 size = data.size();
    if (size < 8 || std::memcmp(data.constData(), "cook", 4) != 0)
        return false;
    const quint32 pages = readBE32(data.constData() + 4);
    if (pages == 0)
        return false;
    QList<quint32> pageSizes;
    for (quint64 i = 0; i < pages; ++i) {
        const quint64 entry = 8 + 4 * i;
        if (entry + 4 > quint64(size))
            return false;
        pageSizes << readBE32(data.constData() + entry);
    }
    QList<Cookie> read;
    quint64 pageStart = 8 + 4 * quint64(pages);
    for (quint32 pageSize : pageSizes) {
        if (pageStart + pageSize > quint64(size))
            return false;
        parseSafariPage(data.constData() + pageStart, pageSize, read);
        pageStart += pageSize;
    }
    if (read.isEmpty())
        return false;
    cookies << read;
    return true;
}

bool readSafariCookies(QList<Cookie>& cookies)
{
    const QString path = safariCookieFile();
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return parseSafariCookies(file.readAll(), cookies);
}

QStringList domainsForHost(const QString& host)
{
    const QString lower = host.toLower();
    if (lower.isEmpty())
        return {};
    const QStringList parts = lower.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const QString base = parts.size() < 2 ? lower : parts[parts.size() - 2] + QLatin1Char('.') + parts.last();
    QStringList domains{base};
    if (base == QLatin1String("youtube.com") || base == QLatin1String("youtu.be") ||
        base.endsWith(QLatin1String("google.com")))
        domains << QStringLiteral("youtube.com") << QStringLiteral("google.com") << QStringLiteral("googlevideo.com");
    domains.removeDuplicates();
    return domains;
}

void filterForHost(QList<Cookie>& cookies, const QString& host)
{
    const QStringList domains = domainsForHost(host);
    if (domains.isEmpty())
        return;
    const qsizetype before = cookies.size();
    for (qsizetype i = cookies.size() - 1; i >= 0; --i) {
        QString cookieHost = cookies[i].host;
        if (cookieHost.startsWith(QLatin1Char('.')))
            cookieHost.remove(0, 1);
        cookieHost = cookieHost.toLower();
        const bool belongs = std::any_of(domains.begin(), domains.end(), [&](const QString& domain) {
            return cookieHost == domain || cookieHost.endsWith(QLatin1Char('.') + domain);
        });
        if (!belongs)
            cookies.removeAt(i);
    }
    logMessage(QStringLiteral("Cookies for %1: kept %2 of %3.").arg(host).arg(cookies.size()).arg(before));
}

void trimToBudget(QList<Cookie>& cookies, const QString& host)
{
    const qint64 total = totalSize(cookies);
    if (total <= kCookieRequestBudget)
        return;
    QList<Cookie> kept;
    QList<Cookie> others;
    for (const Cookie& cookie : cookies)
        (isPriorityCookie(cookie.name) ? kept : others) << cookie;
    std::stable_sort(others.begin(), others.end(),
                     [](const Cookie& a, const Cookie& b) { return cookieSize(a) < cookieSize(b); });
    qint64 running = totalSize(kept);
    for (const Cookie& cookie : others) {
        if (running + cookieSize(cookie) <= kCookieRequestBudget) {
            kept << cookie;
            running += cookieSize(cookie);
        }
    }
    logWarning(QStringLiteral("Cookies for %1 exceeded the request budget (%2 B over %3): kept %4 of %5 (%6 B), "
                              "session cookies first.")
                   .arg(host)
                   .arg(total)
                   .arg(kCookieRequestBudget)
                   .arg(kept.size())
                   .arg(cookies.size())
                   .arg(running));
    cookies = kept;
}

QByteArray netscapeText(const QList<Cookie>& cookies)
{
    QByteArray text = "# Netscape HTTP Cookie File\n# Exported by Lumarel for yt-dlp. Do not edit.\n\n";
    for (const Cookie& cookie : cookies) {
        const QStringList fields{
            (cookie.httpOnly ? QStringLiteral("#HttpOnly_") : QString()) + cookie.host,
            cookie.host.startsWith(QLatin1Char('.')) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
            cookie.path.isEmpty() ? QStringLiteral("/") : cookie.path,
            cookie.secure ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
            QString::number(cookie.expiry),
            cookie.name,
            cookie.value};
        text += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return text;
}

QString exportCookies(Browser browser, const QString& folder, const QString& host)
{
    QList<Cookie> cookies;
    bool read = false;
    if (browser == Firefox)
        read = readFirefox(cookies);
    else if (browser == Safari)
        read = readSafariCookies(cookies);
    if (!read)
        return QString();
    filterForHost(cookies, host);
    trimToBudget(cookies, host);
    if (cookies.isEmpty())
        return QString();

    const QString path = QDir(folder).absoluteFilePath(browser == Firefox ? QStringLiteral("cookies_firefox.txt")
                                                                          : QStringLiteral("cookies_safari.txt"));
    // Readable by the owner only, also when an older file stood there.
    QFile file(path);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) || !file.setPermissions(ownerOnly))
        return QString();
    const QByteArray text = netscapeText(cookies);
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return QString();
    }
    file.close();
    logMessage(QStringLiteral("Exported %1 %2 cookies for yt-dlp.").arg(cookies.size()).arg(browserName(browser)));
    return QFileInfo(path).absoluteFilePath();
}

} // namespace BrowserCookies
