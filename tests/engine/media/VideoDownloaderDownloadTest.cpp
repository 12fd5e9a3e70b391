// The download of a web link: the real yt-dlp against a throttled local server (progress, cancel
// that keeps an older file of the same stem, refusals with waits, cookie retries and giving up),
// and stand-ins for what yt-dlp cannot produce here (two format files).
#include "Engine/media/VideoDownloaderDownload.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/VideoDownloader.h"
#include "Engine/media/VideoDownloaderInfo.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/media/WebLinkFixtures.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace WebLinkFixtures;

namespace VideoDownloaderDownloadTest_detail {

// Records what the download tells its progress display; cancels once a percentage is reached.
class DownloadListener : public WaveViewLoadListener
{
public:
    void onLoadStartedId(int id) override { startedIds << id; }
    void onLoadStarted(const QString& title, bool) override { titles << title; }
    bool onLoadProgress(double percent) override
    {
        percents << percent;
        return true;
    }
    bool isLoadCanceled() override { return cancelAt >= 0 && !percents.isEmpty() && percents.last() >= cancelAt; }

    QList<int> startedIds;
    QStringList titles;
    QList<double> percents;
    double cancelAt = -1;
};

bool realYtDlp()
{
    return QFileInfo::exists("/usr/bin/yt-dlp");
}

class VideoDownloaderDownload : public ::testing::Test
{
protected:
    void SetUp() override { VideoDownloader::setRetryWaitUnitMs(200); }
    void TearDown() override
    {
        VideoDownloader::setSystemExecutablePath(QStringLiteral("/usr/bin/yt-dlp"));
        VideoDownloader::setRetryWaitUnitMs(2000);
    }
};

} // namespace VideoDownloaderDownloadTest_detail

using namespace VideoDownloaderDownloadTest_detail;

TEST(VideoDownloaderCollect, ProgressLinesAreDroppedAndTheTextIsBounded)
{
    QString collected;
    VideoDownloader::collectOutput(collected, "[download]  42.3% of 1MiB\n  [info] kept  \n\n", true);
    VideoDownloader::collectOutput(collected, "[download] 50% on stderr\n", false);
    EXPECT_EQ(collected, "[info] kept\n[download] 50% on stderr\n");
    QString big;
    VideoDownloader::collectOutput(big, QString(70000, 'x') + "\nlast\n", false);
    EXPECT_EQ(big.size(), 65536);
    EXPECT_TRUE(big.endsWith("x\nlast\n"));
}

// A stand-in writes what yt-dlp writes for a separate video and audio choice.
TEST_F(VideoDownloaderDownload, TwoFormatFilesAreToldApart)
{
    const QString folder = TestEnv::makeTempDir("dl");
    const struct
    {
        const char* name;
        QByteArray script;
        QString selector;
        const char* video;
        const char* audio;
    } cases[] = {
        {"named after the formats",
         "head -c 5000 /dev/zero > Talk.webm.f137.mp4\nhead -c 900 /dev/zero > Talk.webm.f140.m4a\n"
         "head -c 10 /dev/zero > Talk.webm.f140.m4a.part\n",
         "137/bv*,140/ba", "Talk.webm.f137.mp4", "Talk.webm.f140.m4a"},
        {"merged", "head -c 5000 /dev/zero > Talk.webm.mkv\n", "137+140", "Talk.webm.mkv", ""},
        {"neither named after the primary format",
         "head -c 900 /dev/zero > Talk.webm.f251.webm\nhead -c 5000 /dev/zero > Talk.webm.f299.mp4\n",
         "137/bv*,ba", "Talk.webm.f299.mp4", "Talk.webm.f251.webm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& old : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + "/" + old);
        const QString standIn = installStandIn(c.script);
        QString video, audio;
        int errorClass = -1;
        ASSERT_TRUE(VideoDownloader::download("https://media.example/v", folder + "/Talk.webm", c.selector, QString(),
                                              nullptr, &video, &audio, &errorClass));
        EXPECT_EQ(errorClass, VideoDownloader::NoError);
        EXPECT_EQ(QFileInfo(video).fileName(), QString(c.video));
        EXPECT_EQ(QFileInfo(audio).fileName(), QString(c.audio));
        const QStringList run = standInRuns(standIn).value(0);
        const bool twoFiles = c.selector.contains(',');
        EXPECT_EQ(run.mid(0, 4), QStringList({"-o", twoFiles ? "Talk.webm.f%(format_id)s.%(ext)s" : "Talk.webm.%(ext)s",
                                              "-f", c.selector}));
        EXPECT_EQ(run.mid(run.size() - 2), QStringList({"--", "https://media.example/v"}));
    }
}

TEST_F(VideoDownloaderDownload, RealYtDlpDownloadsWithProgress)
{
    if (!realYtDlp())
        SKIP_OR_FAIL_WITHOUT("yt-dlp") << "yt-dlp is not installed";
    const QString root = TestEnv::makeTempDir("www");
    ASSERT_TRUE(makeClip(root + "/aria.wav", 3.0));
    MediaServer server(root);
    ASSERT_TRUE(server.isRunning());
    const QString folder = TestEnv::makeTempDir("dl");
    DownloadListener listener;
    QString video, audio;
    int errorClass = -1;
    ASSERT_TRUE(VideoDownloader::downloadWithRetries(server.url("/media/aria.wav?every=15"), folder + "/aria",
                                                     "ba/b[height<=480]/b", &listener, &video, &audio, &errorClass, 0));
    EXPECT_EQ(errorClass, VideoDownloader::NoError);
    EXPECT_EQ(video, folder + "/aria.wav");
    EXPECT_TRUE(audio.isEmpty());
    QFile original(root + "/aria.wav");
    QFile downloaded(video);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && downloaded.open(QIODevice::ReadOnly));
    EXPECT_TRUE(original.readAll() == downloaded.readAll());
    EXPECT_EQ(listener.startedIds, QList<int>{70});
    ASSERT_GE(listener.percents.size(), 2);
    for (int i = 1; i < listener.percents.size(); ++i)
        EXPECT_GT(int(listener.percents[i]), int(listener.percents[i - 1]));
}

TEST_F(VideoDownloaderDownload, CancelRemovesOnlyWhatTheRunWrote)
{
    if (!realYtDlp())
        SKIP_OR_FAIL_WITHOUT("yt-dlp") << "yt-dlp is not installed";
    const QString root = TestEnv::makeTempDir("www");
    ASSERT_TRUE(makeClip(root + "/long.wav", 20.0));
    MediaServer server(root);
    ASSERT_TRUE(server.isRunning());
    const QString folder = TestEnv::makeTempDir("dl");
    // An older file of the same stem, from an earlier download.
    QFile older(folder + "/long.mp4");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older recording");
    older.close();
    DownloadListener listener;
    listener.cancelAt = 5.0;
    QString video;
    int errorClass = -1;
    LogCapture log;
    EXPECT_FALSE(VideoDownloader::downloadWithRetries(server.url("/media/long.wav?every=10"), folder + "/long",
                                                      "ba/b[height<=480]/b", &listener, &video, nullptr, &errorClass,
                                                      0));
    EXPECT_EQ(errorClass, VideoDownloader::Cancelled);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"long.mp4"});
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("older recording"));
    EXPECT_TRUE(log.text().contains("Downloading cancelled by user after"));
}

TEST_F(VideoDownloaderDownload, RealYtDlpRefusedThreeTimesGivesUp)
{
    if (!realYtDlp())
        SKIP_OR_FAIL_WITHOUT("yt-dlp") << "yt-dlp is not installed";
    const QString root = TestEnv::makeTempDir("www");
    ASSERT_TRUE(makeClip(root + "/aria.wav", 1.0));
    ASSERT_TRUE(makeFirefoxProfile("127.0.0.1", "session", "not-granted"));
    MediaServer server(root);
    ASSERT_TRUE(server.isRunning());
    const QString folder = TestEnv::makeTempDir("dl");
    DownloadListener listener;
    int errorClass = -1;
    LogCapture log;
    EXPECT_FALSE(VideoDownloader::downloadWithRetries(server.url("/refuse/aria.wav"), folder + "/aria", QString(),
                                                      &listener, nullptr, nullptr, &errorClass, 0));
    EXPECT_EQ(errorClass, VideoDownloader::RefusedByServer);
    const QString text = log.text();
    EXPECT_TRUE(text.contains("Attempt 1 of 3 was refused by the server; retrying in 0.2 seconds"));
    EXPECT_TRUE(text.contains("Attempt 2 of 3 was refused by the server; retrying in 0.4 seconds"));
    EXPECT_TRUE(text.contains("The server refused every anonymous attempt; retrying download with Firefox cookies."));
    EXPECT_TRUE(text.contains("The server refused the download on all 3 attempts; giving up."));
    EXPECT_EQ(listener.titles.size(), 2);
    // No cookie file is left in the target folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(VideoDownloaderDownload, RealYtDlpSignsInWithFirefoxCookies)
{
    if (!realYtDlp())
        SKIP_OR_FAIL_WITHOUT("yt-dlp") << "yt-dlp is not installed";
    const QString root = TestEnv::makeTempDir("www");
    ASSERT_TRUE(makeClip(root + "/aria.wav", 1.0));
    ASSERT_TRUE(makeFirefoxProfile("127.0.0.1", "session", "granted"));
    MediaServer server(root);
    ASSERT_TRUE(server.isRunning());
    const QString folder = TestEnv::makeTempDir("dl");
    QString video;
    int errorClass = -1;
    LogCapture log;
    // CookiesFirst: the sign-in of a site the user is known to need.
    ASSERT_TRUE(VideoDownloader::downloadWithRetries(server.url("/signin/aria.wav"), folder + "/aria", QString(),
                                                     nullptr, &video, nullptr, &errorClass,
                                                     VideoDownloader::CookiesFirst))
        << log.text().toStdString();
    EXPECT_EQ(QFileInfo(video).fileName(), "aria.wav");
    EXPECT_FALSE(log.text().contains("granted"));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"aria.wav"});
}
