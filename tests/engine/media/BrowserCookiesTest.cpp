// Browser cookies for yt-dlp: the Firefox profile choice and cookie database (made in the test's
// own HOME), the host filter and request budget, the cookie file as Python's MozillaCookieJar reads
// it, and Safari cookie files built here, hostile ones fuzzed with a fixed seed.
#include "Engine/media/BrowserCookies.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <cstring>
#include <random>

namespace BrowserCookiesTest_detail {

using BrowserCookies::Cookie;

QString firefoxBase()
{
    return QDir::homePath() + "/.mozilla/firefox";
}

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

struct Row
{
    const char* host;
    const char* name;
    const char* value;
    const char* path;
    qint64 expiry;
    bool secure;
    bool httpOnly;
    const char* originAttributes;
};

// A Firefox cookie database with the columns the browser has (and the ones read).
void makeFirefoxDatabase(const QString& path, const std::vector<Row>& rows, bool withOriginAttributes = true)
{
    QFile::remove(path);
    SqliteConnection db(path.toStdString());
    db.execute(std::string("CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, ") +
               (withOriginAttributes ? "originAttributes TEXT NOT NULL DEFAULT '', " : "") +
               "name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, "
               "isSecure INTEGER, isHttpOnly INTEGER)");
    for (const Row& row : rows) {
        SqliteStatement insert(db, withOriginAttributes
                                       ? "INSERT INTO moz_cookies (name, value, host, path, expiry, isSecure, "
                                         "isHttpOnly, originAttributes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
                                       : "INSERT INTO moz_cookies (name, value, host, path, expiry, isSecure, "
                                         "isHttpOnly) VALUES (?, ?, ?, ?, ?, ?, ?)");
        insert.bindText(1, row.name).bindText(2, row.value).bindText(3, row.host).bindText(4, row.path);
        if (row.expiry < 0)
            insert.bindNull(5);
        else
            insert.bindInt64(5, row.expiry);
        insert.bindInt(6, row.secure).bindInt(7, row.httpOnly);
        if (withOriginAttributes)
            insert.bindText(8, row.originAttributes);
        insert.execute();
    }
}

// A profile "abc.default-release" chosen by an Install group, with the given cookies.
QString makeFirefoxProfile(const std::vector<Row>& rows, bool withOriginAttributes = true)
{
    QDir(firefoxBase()).removeRecursively();
    writeFile(firefoxBase() + "/profiles.ini",
              "[Profile0]\nName=default-release\nIsRelative=1\nPath=abc.default-release\n\n"
              "[Install4F96D1932A9F858E]\nDefault=abc.default-release\nLocked=1\n");
    const QString profile = firefoxBase() + "/abc.default-release";
    QDir().mkpath(profile);
    makeFirefoxDatabase(profile + "/cookies.sqlite", rows, withOriginAttributes);
    return profile;
}

// Loads a cookie file with Python's MozillaCookieJar; one "domain name value path secure expires"
// line per cookie, sorted.
QStringList loadWithPython(const QString& path)
{
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c", "import sys, http.cookiejar\n"
                        "jar = http.cookiejar.MozillaCookieJar(sys.argv[1])\n"
                        "jar.load(ignore_discard=True, ignore_expires=True)\n"
                        "for c in jar:\n"
                        "    print(c.domain, c.name, c.value, c.path, c.secure, c.expires)\n",
                  path});
    python.waitForFinished(30000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// --- Safari's binary cookie file ---

void appendLE32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendBE32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

struct SafariCookie
{
    QByteArray domain, name, path, value;
    double expiry;
    quint32 flags;
};

QByteArray safariRecord(const SafariCookie& c)
{
    QByteArray texts;
    const quint32 domainAt = 48 + texts.size();
    texts += c.domain + '\0';
    const quint32 nameAt = 48 + texts.size();
    texts += c.name + '\0';
    const quint32 pathAt = 48 + texts.size();
    texts += c.path + '\0';
    const quint32 valueAt = 48 + texts.size();
    texts += c.value + '\0';
    QByteArray record;
    appendLE32(record, 48 + texts.size());
    appendLE32(record, 0);
    appendLE32(record, c.flags);
    appendLE32(record, 0);
    appendLE32(record, c.domain.isEmpty() ? 0 : domainAt);
    appendLE32(record, nameAt);
    appendLE32(record, pathAt);
    appendLE32(record, valueAt);
    record.append(8, '\0');
    quint64 bits;
    std::memcpy(&bits, &c.expiry, 8);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    record.append(bytes, 8);
    return record + texts;
}

QByteArray safariPage(const std::vector<SafariCookie>& cookies)
{
    std::vector<QByteArray> records;
    for (const SafariCookie& c : cookies)
        records.push_back(safariRecord(c));
    QByteArray page;
    appendLE32(page, 0x00000100);
    appendLE32(page, quint32(records.size()));
    quint32 offset = 8 + 4 * quint32(records.size()) + 4;
    for (const QByteArray& r : records) {
        appendLE32(page, offset);
        offset += r.size();
    }
    appendLE32(page, 0);
    for (const QByteArray& r : records)
        page += r;
    return page;
}

QByteArray safariFile(const std::vector<QByteArray>& pages)
{
    QByteArray file("cook");
    appendBE32(file, quint32(pages.size()));
    for (const QByteArray& p : pages)
        appendBE32(file, quint32(p.size()));
    for (const QByteArray& p : pages)
        file += p;
    return file;
}

Cookie cookie(const QString& host, const QString& name, int valueLength = 1)
{
    Cookie c;
    c.host = host;
    c.name = name;
    c.value = QString(valueLength, 'v');
    return c;
}

} // namespace BrowserCookiesTest_detail

using namespace BrowserCookiesTest_detail;

TEST(BrowserCookies, DomainsOfAHost)
{
    struct Case
    {
        const char* host;
        QStringList domains;
    };
    const Case cases[] = {
        {"www.youtube.com", {"youtube.com", "google.com", "googlevideo.com"}},
        {"youtu.be", {"youtu.be", "youtube.com", "google.com", "googlevideo.com"}},
        {"accounts.google.com", {"google.com", "youtube.com", "googlevideo.com"}},
        {"localhost", {"localhost"}},
        {"www.bbc.co.uk", {"co.uk"}},
        {"Media.Example.ORG", {"example.org"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowserCookies::domainsForHost(c.host), c.domains) << c.host;
}

TEST(BrowserCookies, HostFilterKeepsTheSiteAndItsSubdomainsOnly)
{
    QList<Cookie> cookies{cookie(".EXAMPLE.org", "a"), cookie("media.example.org", "b"), cookie("badexample.org", "c"),
                          cookie("example.org.evil.net", "d"), cookie("example.org", "e")};
    LogCapture log;
    BrowserCookies::filterForHost(cookies, "www.example.org");
    QStringList names;
    for (const Cookie& c : cookies)
        names << c.name;
    EXPECT_EQ(names, QStringList({"a", "b", "e"}));
    EXPECT_TRUE(log.text().contains("Cookies for www.example.org: kept 3 of 5."));

    QList<Cookie> all{cookie("a.net", "x"), cookie("b.net", "y")};
    LogCapture quiet;
    BrowserCookies::filterForHost(all, "");
    EXPECT_EQ(all.size(), 2);
    EXPECT_FALSE(quiet.text().contains("Cookies for"));
}

TEST(BrowserCookies, TheBudgetKeepsSessionCookiesAndFillsWithTheSmallest)
{
    // Exactly the budget: nothing trimmed; one more byte starts the trimming.
    QList<Cookie> exact{cookie("x.org", "n", 32768 - 4)};
    BrowserCookies::trimToBudget(exact, "x.org");
    EXPECT_EQ(exact.size(), 1);
    QList<Cookie> over{cookie("x.org", "n", 32768 - 3)};
    BrowserCookies::trimToBudget(over, "x.org");
    EXPECT_TRUE(over.isEmpty());

    // Sizes: big 20006, sid 30000, __secure-3PSID 117, small 2648, mid 2806. The priority cookies
    // (30117 B) stay; small fits in the rest (32765 B), mid and big do not.
    QList<Cookie> cookies{cookie("x.org", "big", 20000), cookie("x.org", "sid", 30000 - 6),
                          cookie("x.org", "__secure-3PSID", 100), cookie("x.org", "small", 2640),
                          cookie("x.org", "mid", 2800)};
    LogCapture log;
    BrowserCookies::trimToBudget(cookies, "x.org");
    QStringList names;
    for (const Cookie& c : cookies)
        names << c.name;
    EXPECT_EQ(names, QStringList({"sid", "__secure-3PSID", "small"}));
    EXPECT_TRUE(log.text().contains(
        "Cookies for x.org exceeded the request budget (55577 B over 32768): kept 3 of 5 (32765 B), session cookies first."));

    QList<Cookie> fill{cookie("x.org", "SID", 32000 - 6), cookie("x.org", "a", 700), cookie("x.org", "b", 200),
                       cookie("x.org", "c", 500)};
    BrowserCookies::trimToBudget(fill, "x.org");
    names.clear();
    for (const Cookie& c : fill)
        names << c.name;
    EXPECT_EQ(names, QStringList({"SID", "b", "c"})) << "the smallest first; a cookie that does not fit is skipped";
}

TEST(BrowserCookies, FirefoxProfileChoice)
{
    struct Case
    {
        const char* name;
        QByteArray ini;
        const char* expected; // folder name below the base; empty: none found
    };
    const Case cases[] = {
        {"install group first", "[Profile0]\nPath=p.default\nDefault=1\n[InstallX]\nDefault=q.other\n", "q.other"},
        {"default flag", "[Profile0]\nPath=p.default-release\n[Profile1]\nPath=q.mine\nDefault=1\n", "q.mine"},
        {"release before default before first",
         "[Profile0]\nPath=a.first\n[Profile1]\nPath=b.default\n[Profile2]\nPath=c.default-release\n",
         "c.default-release"},
        {"default before first", "[Profile0]\nPath=a.first\n[Profile1]\nPath=b.default\n", "b.default"},
        {"first path", "[Profile0]\nPath=\n[Profile1]\nPath=a.first\n", "a.first"},
        {"missing folder", "[Profile0]\nPath=gone.default\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(firefoxBase()).removeRecursively();
        writeFile(firefoxBase() + "/profiles.ini", c.ini);
        for (const char* folder : {"q.other", "p.default", "q.mine", "p.default-release", "a.first", "b.default",
                                   "c.default-release"})
            QDir().mkpath(firefoxBase() + "/" + folder);
        EXPECT_EQ(BrowserCookies::firefoxProfileFolder(), *c.expected ? firefoxBase() + "/" + c.expected : QString());
    }
    // An absolute path is used as it stands.
    const QString elsewhere = TestEnv::makeTempDir("profile");
    writeFile(firefoxBase() + "/profiles.ini", "[Profile0]\nPath=" + elsewhere.toUtf8() + "\nIsRelative=0\n");
    EXPECT_EQ(BrowserCookies::firefoxProfileFolder(), elsewhere);
    QDir(firefoxBase()).removeRecursively();
    EXPECT_EQ(BrowserCookies::firefoxProfileFolder(), QString());
    EXPECT_EQ(BrowserCookies::exportCookies(BrowserCookies::Firefox, TestEnv::makeTempDir("out"), "example.org"),
              QString());
}

TEST(BrowserCookies, FirefoxExportWritesACookieFilePythonReads)
{
    const qint64 future = QDateTime::currentSecsSinceEpoch() + 86400;
    const QString profile = makeFirefoxProfile({
        {".youtube.com", "SID", "s1", "/", future, true, true, ""},
        {"www.youtube.com", "PREF", "f=1", "", 0, false, false, ""},
        {".google.com", "NID", "n", "/", 0, true, false, ""},
        {".youtube.com", "OLD", "expired", "/", 1000, false, false, ""},
        {".youtube.com", "CONTAINER", "c", "/", future, false, false, "^userContextId=1"},
        {".other.net", "X", "y", "/", future, false, false, ""},
        {"", "NOHOST", "z", "/", future, false, false, ""},
    });
    const QDateTime databaseTime = QFileInfo(profile + "/cookies.sqlite").lastModified();
    const QString out = TestEnv::makeTempDir("cookies");
    LogCapture log;
    const QString file = BrowserCookies::exportCookies(BrowserCookies::Firefox, out, "www.youtube.com");
    ASSERT_EQ(file, out + "/cookies_firefox.txt");
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFileInfo(file).permissions() & ~userBits, QFile::ReadOwner | QFile::WriteOwner) << "owner only";
    EXPECT_EQ(loadWithPython(file), QStringList({
                                        QString(".google.com NID n / True 0"),
                                        QString(".youtube.com SID s1 / True %1").arg(future),
                                        QString("www.youtube.com PREF f=1 / False 0"),
                                    }));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.startsWith("# Netscape HTTP Cookie File\n# Exported by Lumarel for yt-dlp. Do not edit.\n\n"));
    EXPECT_TRUE(text.contains(QString("#HttpOnly_.youtube.com\tTRUE\t/\tTRUE\t%1\tSID\ts1\n").arg(future).toUtf8()));
    EXPECT_TRUE(text.contains("www.youtube.com\tFALSE\t/\tFALSE\t0\tPREF\tf=1\n"));
    EXPECT_TRUE(log.text().contains("Cookies for www.youtube.com: kept 3 of 4."));
    EXPECT_TRUE(log.text().contains("Exported 3 Firefox cookies for yt-dlp."));
    EXPECT_FALSE(log.text().contains("s1")) << "cookie values never reach the log";
    // The browser's own database was only copied.
    EXPECT_EQ(QFileInfo(profile + "/cookies.sqlite").lastModified(), databaseTime);
    EXPECT_FALSE(QFileInfo::exists(profile + "/cookies.sqlite-journal"));

    // A second export overwrites the file; a site without cookies writes nothing.
    EXPECT_EQ(BrowserCookies::exportCookies(BrowserCookies::Firefox, out, "music.youtube.com"), file);
    EXPECT_EQ(BrowserCookies::exportCookies(BrowserCookies::Firefox, TestEnv::makeTempDir("none"), "nothing.example"),
              QString());
}

TEST(BrowserCookies, AnOlderFirefoxStoreIsReadWhole)
{
    makeFirefoxProfile({{".example.org", "a", "1", "/", 5, false, false, ""},
                        {".example.org", "b", "2", "/", -1, false, false, ""}},
                       false);
    LogCapture log;
    const QString file = BrowserCookies::exportCookies(BrowserCookies::Firefox, TestEnv::makeTempDir("o"), "example.org");
    EXPECT_FALSE(file.isEmpty());
    EXPECT_TRUE(log.text().contains("Firefox cookie filter failed ("));
    EXPECT_TRUE(log.text().contains("reading the whole store instead."));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains(".example.org\tTRUE\t/\tFALSE\t5\ta\t1\n"));
    EXPECT_TRUE(text.contains(".example.org\tTRUE\t/\tFALSE\t0\tb\t2\n")) << "no expiry is written as 0";

    writeFile(firefoxBase() + "/abc.default-release/cookies.sqlite", QByteArray(4096, 'x'));
    LogCapture broken;
    EXPECT_EQ(BrowserCookies::exportCookies(BrowserCookies::Firefox, TestEnv::makeTempDir("b"), "example.org"), QString());
    EXPECT_TRUE(broken.text().contains("Could not read Firefox cookies: "));
}

TEST(BrowserCookies, SafariFilesAreParsedAndBadOnesRefused)
{
    const QByteArray good = safariFile({safariPage({{".example.org", "a", "/", "1", 0.0, 0},
                                                    {"example.org", "b", "", "2", 1.5, 5},
                                                    {"", "nodomain", "/", "3", 10.0, 0}}),
                                        QByteArray(4, '\0'),
                                        safariPage({{"x.example.org", "c", "/p", "3", -7.0, 4}})});
    QList<Cookie> cookies;
    ASSERT_TRUE(BrowserCookies::parseSafariCookies(good, cookies));
    ASSERT_EQ(cookies.size(), 3);
    EXPECT_EQ(cookies[0].host, ".example.org");
    EXPECT_EQ(cookies[0].expiry, 0);
    EXPECT_EQ(cookies[1].expiry, 978307201);
    EXPECT_TRUE(cookies[1].secure);
    EXPECT_TRUE(cookies[1].httpOnly);
    EXPECT_EQ(cookies[1].path, "");
    EXPECT_EQ(cookies[2].path, "/p");
    EXPECT_EQ(cookies[2].expiry, 0);
    EXPECT_FALSE(cookies[2].secure);
    EXPECT_TRUE(cookies[2].httpOnly);

    QByteArray upper = good;
    upper.replace(0, 4, "COOK");
    QByteArray zeroPages("cook\0\0\0\0", 8);
    QByteArray tablePastEnd("cook\0\0\0\x02\0\0\0\x10", 12);
    QByteArray truncatedPage = good.left(good.size() - 1);
    for (const QByteArray& bad : {good.left(7), upper, zeroPages, tablePastEnd, truncatedPage}) {
        QList<Cookie> none;
        EXPECT_FALSE(BrowserCookies::parseSafariCookies(bad, none));
        EXPECT_TRUE(none.isEmpty());
    }

    // From the file in the home folder, exported with its filter.
    const QString path = QDir::homePath() + "/Library/Cookies/Cookies.binarycookies";
    writeFile(path, good);
    EXPECT_EQ(BrowserCookies::safariCookieFile(), path);
    const QString out = TestEnv::makeTempDir("safari");
    const QString file = BrowserCookies::exportCookies(BrowserCookies::Safari, out, "www.example.org");
    ASSERT_EQ(file, out + "/cookies_safari.txt");
    EXPECT_EQ(loadWithPython(file).size(), 3);
    QFile::remove(path);
}

TEST(BrowserCookies, HostileSafariFilesNeverReadOutsideTheFile)
{
    const QByteArray good = safariFile({safariPage({{".example.org", "a", "/", "1", 3.0, 1},
                                                    {"example.org", "name", "/x", "value", 1e300, 4}})});
    std::mt19937 random(20251215);
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray data = good;
        const int changes = 1 + int(random() % 8);
        for (int i = 0; i < changes; ++i) {
            const int at = int(random() % data.size());
            switch (random() % 4) {
            case 0: data[at] = char(random()); break;
            case 1: data[at] = char(0xFF); break;
            case 2: data.truncate(at); break;
            case 3: data[at] = 0; break;
            }
            if (data.isEmpty())
                break;
        }
        // A copy of exactly its size, so that a read past the end meets the sanitizers.
        QByteArray exact(data.constData(), data.size());
        QList<Cookie> cookies;
        if (BrowserCookies::parseSafariCookies(exact, cookies)) {
            ++parsed;
            for (const Cookie& c : cookies) {
                EXPECT_FALSE(c.host.isEmpty());
                EXPECT_FALSE(c.name.isEmpty());
                EXPECT_GE(c.expiry, 0);
            }
        } else {
            EXPECT_TRUE(cookies.isEmpty());
        }
    }
    EXPECT_GT(parsed, 0);
}

TEST(BrowserCookies, TheMostRecentlyChangedStoreComesFirst)
{
    using BrowserCookies::Firefox;
    using BrowserCookies::Safari;
    QDir(firefoxBase()).removeRecursively();
    const QString safari = QDir::homePath() + "/Library/Cookies/Cookies.binarycookies";
    QFile::remove(safari);
    EXPECT_EQ(BrowserCookies::browsersByRecency(), (QList<BrowserCookies::Browser>{Firefox, Safari}));
    EXPECT_EQ(BrowserCookies::browserName(Firefox), "Firefox");
    EXPECT_EQ(BrowserCookies::browserName(Safari), "Safari");
    EXPECT_EQ(BrowserCookies::browserName(BrowserCookies::Browser(7)), "");

    writeFile(safari, "cook");
    EXPECT_EQ(BrowserCookies::browsersByRecency(), (QList<BrowserCookies::Browser>{Safari, Firefox}));
    const QString profile = makeFirefoxProfile({{".a.org", "a", "1", "/", 0, false, false, ""}});
    auto setTime = [](const QString& path, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    const QDateTime now = QDateTime::currentDateTime();
    setTime(safari, now);
    setTime(profile + "/cookies.sqlite", now);
    EXPECT_EQ(BrowserCookies::browsersByRecency(), (QList<BrowserCookies::Browser>{Firefox, Safari}));
    setTime(safari, now.addSecs(10));
    EXPECT_EQ(BrowserCookies::browsersByRecency(), (QList<BrowserCookies::Browser>{Safari, Firefox}));
    QFile::remove(safari);
}
