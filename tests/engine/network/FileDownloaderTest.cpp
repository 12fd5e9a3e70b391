// Both carriers of the file downloader against a local server: progress with and without a
// length, HTTP errors, a closed port, cancelling, refused starts, the size and stall bounds and
// the redirects followed, and curl ending with the program.
#include "Engine/network/FileDownloader.h"
#include "Engine/network/WebRequest.h"

#include "common/ChildEntry.h"
#include "common/TestMain.h"
#include "engine/network/CurlProcesses.h"
#include "engine/network/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>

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

// Handles events until `done` holds or `ms` have passed; whether it holds.
template <class Predicate>
bool waitUntil(Predicate done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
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

// The bounds of a download: a file longer than the limit (announced or not) fails and never
// takes more than the limit on disk; a server that stops sending fails after the stall limit. Both
// bounds come from the settings here.
TEST_P(FileDownloaderCarriers, OversizedAndStalledDownloadsFailWithoutAFile)
{
    const bool curl = GetParam();
    constexpr qint64 limit = 1024 * 1024;
    QSettings().setValue("NetworkServices/DownloadLimitBytes", limit);
    QSettings().setValue("NetworkServices/DownloadStallSeconds", 1);
    struct Case
    {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"/big?mb=20", "larger than 1048576 bytes"},
        {"/big?mb=20&length=0", "larger than 1048576 bytes"},
        {"/stall?ms=40000", "no data for 1 s"},
    };
    for (const Case& c : cases) {
        // The largest size the target reached, looked at whenever events are handled.
        qint64 largest = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] { largest = std::max(largest, QFileInfo(target).size()); });
        watch.start(5);
        const Outcome run = runDownload(curl, server->url(c.path), target);
        watch.stop();
        ASSERT_FALSE(run.events.isEmpty()) << c.path;
        EXPECT_TRUE(run.events.first().startsWith("error:")) << c.path << " " << run.events.join(",").toStdString();
        EXPECT_TRUE(run.events.first().contains(c.error)) << c.path << " " << run.events.join(",").toStdString();
        EXPECT_FALSE(QFile::exists(target)) << c.path;
        EXPECT_LE(largest, limit + 1024 * 1024) << c.path << ": at most one network piece beyond the limit";
    }
    QSettings().remove("NetworkServices");
}

// Redirects go only to https addresses of the address's own host: one to plain http, also on the
// same host, and one to another host are refused before anything is fetched there, while an https
// address of the same host is followed. A file address needs no redirect and works as it is.
TEST_P(FileDownloaderCarriers, RedirectsOnlyToHttpsOnTheSameHost)
{
    const bool curl = GetParam();
    LocalHttpServer tls(root, true);
    LocalHttpServer elsewhere(root);
    ASSERT_TRUE(tls.isRunning() && elsewhere.isRunning());
    // The test's own certificate is trusted for this test only.
    const QSslConfiguration previous = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = previous;
    trusting.addCaCertificates(tls.certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    const QByteArray previousBundle = qgetenv("CURL_CA_BUNDLE");
    const bool hadBundle = qEnvironmentVariableIsSet("CURL_CA_BUNDLE");
    qputenv("CURL_CA_BUNDLE", QFile::encodeName(tls.certificate));
    const QString otherHost = QString("http://localhost:%1/files/big.bin").arg(elsewhere.port);
    const auto redirect = [&](const QString& to) {
        return server->url("/redirect/x?to=" + QString::fromLatin1(QUrl::toPercentEncoding(to)));
    };
    struct Case
    {
        QString url;
        bool arrives;
    };
    const Case cases[] = {
        {redirect(tls.url("/files/big.bin")), true},
        {server->url("/redirect/files/big.bin"), false},
        {redirect(otherHost), false},
        {redirect(QString("https://localhost:%1/files/big.bin").arg(tls.port)), false},
        {QUrl::fromLocalFile(root + "/big.bin").toString(), true},
    };
    for (const Case& c : cases) {
        const Outcome run = runDownload(curl, c.url, target);
        if (c.arrives) {
            EXPECT_EQ(run.events, QStringList{"finished"}) << c.url.toStdString();
            EXPECT_EQ(readTarget(), data) << c.url.toStdString();
        } else {
            ASSERT_FALSE(run.events.isEmpty()) << c.url.toStdString();
            EXPECT_TRUE(run.events.first().startsWith("error:redirect")) << c.url.toStdString() << " "
                                                                         << run.events.join(",").toStdString();
            EXPECT_FALSE(QFile::exists(target)) << c.url.toStdString();
        }
        QFile::remove(target);
    }
    QSslConfiguration::setDefaultConfiguration(previous);
    if (hadBundle)
        qputenv("CURL_CA_BUNDLE", previousBundle);
    else
        qunsetenv("CURL_CA_BUNDLE");
    QByteArray seen;
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> log(manager.get(QNetworkRequest(QUrl(elsewhere.url("/log")))));
    ASSERT_TRUE(waitUntil([&] { return log->isFinished(); }, 10000));
    EXPECT_EQ(log->readAll(), "GET /log") << "nothing was fetched from the other host";
}

INSTANTIATE_TEST_SUITE_P(QtAndCurl, FileDownloaderCarriers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Curl" : "Qt"; });

// The killed program: starts curl the way LUMAREL_CURL_USER names and waits to be killed.
CHILD_ENTRY(CurlChildDeath, ProgramThatRunsCurl)
{
    const QString url = qEnvironmentVariable("LUMAREL_CURL_URL");
    ASSERT_FALSE(url.isEmpty());
    if (qEnvironmentVariable("LUMAREL_CURL_USER") == "download") {
        FileDownloader downloader(nullptr, true);
        ASSERT_TRUE(downloader.download(QUrl(url), TestEnv::makeTempDir("dl") + "/out.bin"));
        waitUntil([] { return false; }, 120000);
    } else {
        QJsonObject reply;
        WebRequest::requestWithCurl(url, {{"a", "1"}}, reply, nullptr, true, QString());
    }
}

// curl, run for a download or for a request, ends with the program: a program killed while curl
// waits for a server that has stopped sending leaves no curl behind.
TEST(CurlChildDeath, CurlEndsWhenTheProgramIsKilled)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    for (const char* user : {"download", "request"}) {
        // A URL of its own, so that only this row's curl is looked at.
        const QString url = server.url(QString("/stall?ms=120000&user=%1").arg(user));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMAREL_CURL_URL", url);
        env.insert("LUMAREL_CURL_USER", user);
        env.remove("GTEST_OUTPUT");
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(), ChildEntry::arguments("CurlChildDeath", "ProgramThatRunsCurl"));
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([&] { return !CurlProcesses::commandLines(url).isEmpty(); }, 30000))
            << user << ": curl never ran\n" << program.readAll().toStdString();
        ::kill(pid_t(program.processId()), SIGKILL);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_TRUE(waitUntil([&] { return CurlProcesses::commandLines(url).isEmpty(); }, 10000))
            << user << ": curl outlived the program";
    }
}
