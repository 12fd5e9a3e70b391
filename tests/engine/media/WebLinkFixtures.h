#pragma once
// Fixtures of the web-link tests: clips made with ffmpeg's lavfi, the local media server
// (tests/fixtures/weblink/media_server.py) in a child process, stand-in yt-dlp scripts, and a
// Firefox profile with a cookie database in the test's private home folder.
#include "Engine/media/VideoDownloader.h"
#include "common/TestMain.h"

#include <QDeadlineTimer>
#include <QVector>

#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace WebLinkFixtures {

/// A sine clip of `seconds` made by ffmpeg at `path` (the extension picks the format).
inline bool makeClip(const QString& path, double seconds, int frequency = 440)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            QString("sine=frequency=%1:duration=%2").arg(frequency).arg(seconds), "-ar", "44100", "-ac",
                            "1", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 && QFileInfo(path).size() > 0;
}

/// The clip's sound decoded by ffmpeg as mono float samples at its own rate.
inline QVector<float> decodeWithFfmpeg(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-loglevel", "error", "-i", path, "-f", "f32le", "-ac", "1", "-"});
    ffmpeg.waitForFinished(60000);
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    QVector<float> samples(bytes.size() / int(sizeof(float)));
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * sizeof(float));
    return samples;
}

class MediaServer
{
public:
    explicit MediaServer(const QString& root)
    {
        process.start("python3", {TestEnv::fixture("weblink/media_server.py"), "--root", root});
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && !process.canReadLine())
            process.waitForReadyRead(100);
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        if (line.startsWith("PORT "))
            port = line.mid(5).toInt();
    }
    ~MediaServer()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    MediaServer(const MediaServer&) = delete;
    MediaServer& operator=(const MediaServer&) = delete;

    bool isRunning() const { return port > 0; }
    QString url(const QString& path) const { return QString("http://127.0.0.1:%1%2").arg(port).arg(path); }

    QProcess process;
    int port = 0;
};

/// Writes an executable stand-in yt-dlp (a shell script) named "yt-dlp" in a fresh folder and makes
/// it the yt-dlp the program runs; returns its path. The script's arguments are appended to the
/// file "args" beside it, one argument a line, each run ended by "--end--".
inline QString installStandIn(const QByteArray& body)
{
    const QString folder = TestEnv::makeTempDir("standin");
    const QString path = folder + "/yt-dlp";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/args\"; done\n"
               "echo --end-- >> \"$(dirname \"$0\")/args\"\n" +
               body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VideoDownloader::setSystemExecutablePath(path);
    return path;
}

/// The argument lists the stand-in at `standIn` was run with.
inline QList<QStringList> standInRuns(const QString& standIn)
{
    QFile file(QFileInfo(standIn).absolutePath() + "/args");
    QList<QStringList> runs;
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    QStringList current;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line == "--end--") {
            runs << current;
            current.clear();
        } else {
            current << line;
        }
    }
    return runs;
}

/// A Firefox profile in the home folder whose cookie database holds `name`=`value` for `host`.
inline bool makeFirefoxProfile(const QString& host, const QString& name, const QString& value)
{
    const QString base = QDir::homePath() + "/.mozilla/firefox";
    const QString profile = base + "/test.default-release";
    QDir().mkpath(profile);
    QFile ini(base + "/profiles.ini");
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    ini.write("[Profile0]\nName=default-release\nIsRelative=1\nPath=test.default-release\nDefault=1\n");
    ini.close();
    QProcess python;
    python.start("python3",
                 {"-c",
                  "import sqlite3,sys\n"
                  "c=sqlite3.connect(sys.argv[1])\n"
                  "c.execute('CREATE TABLE IF NOT EXISTS moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT "
                  "NOT NULL DEFAULT \\'\\', name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed "
                  "INTEGER, creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER)')\n"
                  "c.execute('INSERT INTO moz_cookies (name,value,host,path,expiry,lastAccessed,creationTime,isSecure,"
                  "isHttpOnly) VALUES (?,?,?,?,?,0,0,0,0)', (sys.argv[3],sys.argv[4],sys.argv[2],'/',4102444800))\n"
                  "c.commit()\n",
                  profile + "/cookies.sqlite", host, name, value});
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

} // namespace WebLinkFixtures
