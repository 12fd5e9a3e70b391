// Both carriers of the file downloader against a local server: progress with and without a
// length, HTTP errors, a closed port, cancelling, and refused starts.
#include "Engine/network/FileDownloader.h"

#include "common/TestMain.h"
#include "engine/network/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>

namespace FileDownloaderTest_detail {

// What one download reported.
struct Outcome {
    QList<int> progress;
    QStringList events; // "finished", "error:<text>" in order
    QNetworkReply::NetworkError code = QNetworkReply::NoError;
};

// Downloads and waits until an outcome arrived (the Qt carrier's error is followed by finished,
// which is awaited too). With cancelAtFirstProgress the download is cancelled at its first
// progress report and the wait ends when the curl run has returned.
Outcome runDownload(bool curl, const QString& url, const QString& path, bool cancelAtFirstProgress = false)
{
    FileDownloader downloader(nullptr, curl);
    Outcome run;
    bool cancelled = false;
    QObject::connect(&downloader, &FileDownloader::updateDownloadProgress, [&](int v) {
        run.progress << v;
        if (cancelAtFirstProgress && !cancelled) {
            cancelled = true;
            downloader.cancel();
        }
    });
    QObject::connect(&downloader, &FileDownloader::finished, [&] { run.events << "finished"; });
    QObject::connect(&downloader, &FileDownloader::networkError,
                     [&](QNetworkReply::NetworkError code, const QString& text) {
                         run.events << "error:" + text;
                         run.code = code;
                     });
    if (!downloader.download(QUrl(url), path)) {
        run.events << "refused";
        return run;
    }
    // A bound against hanging, not a timing check. The whole curl run happens inside one queued
    // call, so between two turns of this loop it has either not begun or ended.
    QDeadlineTimer deadline(30000);
    auto done = [&] {
        if (curl)
            return !run.events.isEmpty() || cancelled;
        return run.events.contains("finished");
    };
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return run;
}

QByteArray randomBytes(int size)
{
    QByteArray data(size, 0);
    for (char& c : data)
        c = char(QRandomGenerator::global()->bounded(256));
    return data;
}

} // namespace FileDownloaderTest_detail

using namespace FileDownloaderTest_detail;

class FileDownloaderCarriers : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        root = TestEnv::makeTempDir("www");
        data = randomBytes(3 * 1024 * 1024 + 17);
        QFile file(root + "/big.bin");
        file.open(QIODevice::WriteOnly);
        file.write(data);
        file.close();
        server = std::make_unique<LocalHttpServer>(root);
        ASSERT_TRUE(server->isRunning());
        target = TestEnv::makeTempDir("dl") + "/sub/folder/out.bin";
    }
    QByteArray readTarget() const
    {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString root, target;
    QByteArray data;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_P(FileDownloaderCarriers, DownloadsWithAndWithoutALength)
{
    const bool curl = GetParam();
    const Outcome withLength = runDownload(curl, server->url("/files/big.bin"), target);
    EXPECT_EQ(withLength.events, QStringList{"finished"});
    EXPECT_EQ(readTarget(), data);
    ASSERT_FALSE(withLength.progress.isEmpty());
    EXPECT_EQ(withLength.progress.last(), 100);
    for (int v : withLength.progress)
        EXPECT_LE(v, 100);

    QFile::remove(target);
    const Outcome withoutLength = runDownload(curl, server->url("/nolength/big.bin"), target);
    EXPECT_EQ(withoutLength.events, QStringList{"finished"});
    EXPECT_EQ(readTarget(), data);
    if (!curl) {
        // No total: the values are the byte counts received.
        ASSERT_FALSE(withoutLength.progress.isEmpty());
        EXPECT_GT(*std::max_element(withoutLength.progress.begin(), withoutLength.progress.end()), 100);
    }
}

TEST_P(FileDownloaderCarriers, HttpErrorsAndClosedPortsFailWithoutAFile)
{
    const bool curl = GetParam();
    for (const char* path : {"/status/404", "/status/500", "/files/missing.bin"}) {
        const Outcome run = runDownload(curl, server->url(path), target);
        ASSERT_FALSE(run.events.isEmpty()) << path;
        EXPECT_TRUE(run.events.first().startsWith("error:")) << path << " " << run.events.join(",").toStdString();
        EXPECT_FALSE(QFile::exists(target)) << path;
    }
    QString closed;
    {
        LocalHttpServer gone;
        closed = gone.url("/files/big.bin");
    }
    const Outcome run = runDownload(curl, closed, target);
    ASSERT_FALSE(run.events.isEmpty());
    if (curl) {
        EXPECT_EQ(run.code, QNetworkReply::UnknownNetworkError);
        EXPECT_EQ(run.events.first(), "error:curl exited with code 7");
    } else {
        EXPECT_EQ(run.events, (QStringList{"error:ConnectionRefusedError", "finished"}));
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST_P(FileDownloaderCarriers, CancelLeavesNoFile)
{
    const bool curl = GetParam();
    const Outcome run = runDownload(curl, server->url("/slow/big.bin?every=30"), target, true);
    if (curl)
        EXPECT_TRUE(run.events.isEmpty()) << run.events.join(",").toStdString();
    else
        EXPECT_EQ(run.events, (QStringList{"error:OperationCanceledError", "finished"}));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_P(FileDownloaderCarriers, RefusesEmptyOddAndUnplaceableTargets)
{
    const bool curl = GetParam();
    const QString ok = server->url("/files/big.bin");
    EXPECT_EQ(runDownload(curl, ok, "").events, QStringList{"refused"});
    EXPECT_EQ(runDownload(curl, "", target).events, QStringList{"refused"});
    EXPECT_EQ(runDownload(curl, "ftp://127.0.0.1/x", target).events, QStringList{"refused"});
    EXPECT_EQ(runDownload(curl, "-o/tmp/x", target).events, QStringList{"refused"});
    // The parent "folder" is a file.
    QFile blocker(TestEnv::makeTempDir("blk") + "/file");
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    EXPECT_EQ(runDownload(curl, ok, blocker.fileName() + "/out.bin").events, QStringList{"refused"});
}

INSTANTIATE_TEST_SUITE_P(QtAndCurl, FileDownloaderCarriers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Curl" : "Qt"; });
