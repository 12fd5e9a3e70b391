// The check-only updater: feeds served by a tiny local HTTP responder or from a file, the outcome
// and the log lines of each check, refused addresses, a bounded wait; and the application menu's
// translator.
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "common/TestMain.h"
#include "app/Appcast.h"
#include "app/SystemToolsMacApp.h"
#include "app/UpdaterImpl.h"
#include "core/AppVersion.h"
#include "core/Logger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace UpdaterTest_detail {

// Runs the event loop until the condition holds or the bound passes; answers the condition.
template <typename Condition>
bool waitUntil(Condition condition, int boundMs = 20000)
{
    QDeadlineTimer deadline(boundMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return condition();
}

// Counts the updater's checkFinished signals.
struct FinishCounter {
    explicit FinishCounter(UpdaterImpl& updater)
        : connection(QObject::connect(&updater, &UpdaterImpl::checkFinished, &updater, [this] { ++count; }))
    {
    }
    ~FinishCounter() { QObject::disconnect(connection); }
    FinishCounter(const FinishCounter&) = delete;
    FinishCounter& operator=(const FinishCounter&) = delete;
    QMetaObject::Connection connection;
    int count = 0;
};

// Answers every request with one fixed response, or never answers (silent).
class TinyHttpServer : public QObject
{
public:
    explicit TinyHttpServer(QByteArray body, QByteArray status = "200 OK", bool silent = false)
        : body(std::move(body)), status(std::move(status)), silent(silent)
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    request += socket->readAll();
                    if (this->silent || !request.contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 " + this->status + "\r\nContent-Type: application/rss+xml\r\n"
                                  "Connection: close\r\nContent-Length: "
                                  + QByteArray::number(this->body.size()) + "\r\n\r\n" + this->body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QByteArray url(const char* path = "/appcast.xml") const
    {
        return "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + path;
    }

    QTcpServer server;
    QByteArray body, status, request;
    bool silent;
    int connections = 0;
};

QByteArray feed(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Lumarel</title>" + items + "</channel></rss>\n";
}

const QByteArray newerItems =
    "<item><title>Lumarel 6.0.2</title><sparkle:version>6.0.2.10200</sparkle:version>"
    "<sparkle:shortVersionString>6.0.2</sparkle:shortVersionString>"
    "<enclosure url=\"https://example.org/Lumarel-6.0.2.tar.gz\" length=\"160432128\" type=\"application/octet-stream\"/></item>"
    "<item><title>Lumarel 6.0.0</title>"
    "<enclosure url=\"https://example.org/Lumarel-6.0.0.tar.gz\" length=\"1\" sparkle:version=\"6.0.0.9000\"/></item>";

class UpdaterCheck : public ::testing::Test
{
protected:
    void SetUp() override { openFreshLog(); }
    void openFreshLog()
    {
        logPath = TestEnv::makeTempDir(QStringLiteral("upd")) + QStringLiteral("/Lumarel.log");
        Logger::instance().open(logPath.toUtf8().constData(), LogLevel::Message, true);
    }
    void TearDown() override { Logger::instance().open("", 0, true); }

    // The log with the line feeds inside messages (written escaped, one message per line) read
    // back as line feeds, so the expectations read as the multi-line reports do.
    QString logText() const
    {
        flushLog();
        QFile file(logPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                                              : QString();
    }
    // Runs one check and waits (bounded) for its end.
    static void runCheck(UpdaterImpl& updater, const QByteArray& url)
    {
        FinishCounter finished(updater);
        updater.setFeedURL(url.constData());
        updater.checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return finished.count > 0; })) << url.constData();
        QCoreApplication::processEvents();
        ASSERT_EQ(finished.count, 1);
    }

    QString logPath;
};

TEST_F(UpdaterCheck, OutcomeAndLogLinesFollowTheFeed)
{
    struct Case {
        const char* name;
        QByteArray body;
        QByteArray status;
        UpdaterImpl::Status expected;
        QStringList logged;
    };
    const Case cases[] = {
        {"newer", feed(newerItems), "200 OK", UpdaterImpl::Status::UpdateAvailable,
         {"Updater: Finished loading appcast:\n  - Found 2 update items\n"
          "  - First item URL: https://example.org/Lumarel-6.0.2.tar.gz",
          // 160432128 bytes = 153 x 1024 x 1024
          "Updater: Found valid update:\n  - Title: Lumarel 6.0.2\n  - Version: 6.0.2\n"
          "  - File size: 153.00 MB\n  - Download URL: https://example.org/Lumarel-6.0.2.tar.gz"}},
        {"same version", feed("<item><title>This</title><sparkle:version>6.0.1.10106</sparkle:version>"
                              "<enclosure url=\"https://example.org/a\" length=\"5\"/></item>"),
         "200 OK", UpdaterImpl::Status::UpToDate,
         {"Updater: No update found: version 6.0.1.10106 is the newest available"}},
        {"empty", feed(""), "200 OK", UpdaterImpl::Status::UpToDate,
         {"Updater: Finished loading appcast - Found 0 update items (empty appcast?)"}},
        {"malformed", "<rss><channel><item><title>x</item></channel>", "200 OK",
         UpdaterImpl::Status::Failed,
         {"Updater: Update aborted:\n  - Error domain: Updater\n  - Error code: 3\n"
          "  - Description: The feed is not well-formed XML"}},
        {"not rss", "<html><body>Maintenance</body></html>", "200 OK", UpdaterImpl::Status::Failed,
         {"Updater: Update aborted:\n  - Error domain: Updater\n  - Error code: 3\n"
          "  - Description: The feed is not an RSS document"}},
        {"missing", "gone", "404 Not Found", UpdaterImpl::Status::Failed,
         {"Updater: Failed to check for updates:\n  - Error domain: QNetworkReply\n  - Error code: 203\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFreshLog();
        TinyHttpServer server(c.body, c.status);
        UpdaterImpl updater;
        ASSERT_NO_FATAL_FAILURE(runCheck(updater, server.url()));
        EXPECT_EQ(updater.lastResult().status, c.expected);
        EXPECT_TRUE(server.request.startsWith("GET /appcast.xml HTTP/1.1\r\n"));
        const QString log = logText();
        EXPECT_TRUE(log.contains(QStringLiteral("Updater: Starting update check from feed URL: ")
                                 + QString::fromLatin1(server.url())));
        for (const QString& line : c.logged)
            EXPECT_TRUE(log.contains(line)) << qPrintable(line) << "\n--- log:\n" << qPrintable(log);
    }
}

TEST_F(UpdaterCheck, ReportsTheNewerReleaseFromAFileFeed)
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("feed")) + QStringLiteral("/appcast.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(feed(newerItems));
    file.close();

    std::unique_ptr<UpdaterImpl> updater(SystemToolsMac::createUpdater());
    ASSERT_NO_FATAL_FAILURE(runCheck(*updater, QUrl::fromLocalFile(path).toEncoded()));
    const UpdaterImpl::Result& result = updater->lastResult();
    EXPECT_EQ(result.status, UpdaterImpl::Status::UpdateAvailable);
    EXPECT_EQ(result.title, "Lumarel 6.0.2");
    EXPECT_EQ(result.displayVersion, "6.0.2");
    EXPECT_EQ(result.fileURL, QUrl("https://example.org/Lumarel-6.0.2.tar.gz"));

    // The same feed seen from a newer program: nothing to offer.
    updater->setCurrentVersion(QStringLiteral("6.1"));
    ASSERT_NO_FATAL_FAILURE(runCheck(*updater, QUrl::fromLocalFile(path).toEncoded()));
    EXPECT_EQ(updater->lastResult().status, UpdaterImpl::Status::UpToDate);
}

TEST_F(UpdaterCheck, RefusedAddressesMakeNoRequest)
{
    TinyHttpServer server(feed(newerItems));
    const QByteArray port = QByteArray::number(server.server.serverPort());
    const QByteArray refused[] = {
        "http://example.org:" + port + "/appcast.xml", // plain http beyond this machine
        "ftp://127.0.0.1:" + port + "/appcast.xml",
        "data:text/xml,<rss/>",
    };
    for (const QByteArray& url : refused) {
        SCOPED_TRACE(url.constData());
        UpdaterImpl updater;
        ASSERT_NO_FATAL_FAILURE(runCheck(updater, url));
        EXPECT_EQ(updater.lastResult().status, UpdaterImpl::Status::Failed);
        EXPECT_TRUE(logText().contains(
            QStringLiteral("Updater: Failed to check for updates:\n  - Error domain: Updater\n"
                           "  - Error code: 2\n  - Description: Refused feed URL ")));
    }
    for (const QByteArray& url : {QByteArray(""), QByteArray("http://[::1")}) {
        SCOPED_TRACE(url.constData());
        UpdaterImpl updater;
        ASSERT_NO_FATAL_FAILURE(runCheck(updater, url));
        EXPECT_EQ(updater.lastResult().status, UpdaterImpl::Status::Failed);
        EXPECT_TRUE(logText().contains(QStringLiteral("  - Error code: 1\n  - Description: No valid feed URL")));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(logText().contains(QStringLiteral("Starting update check")));
}

TEST(UpdaterFeedURL, OnlyHttpsOrLocalAddressesAreAcceptable)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://updates.example.org/appcast.xml?pid=7&lang=de", true},
        {"HTTPS://updates.example.org/appcast.xml", true},
        {"http://localhost:8080/appcast.xml", true},
        {"http://127.0.0.1/appcast.xml", true},
        {"http://[::1]/appcast.xml", true},
        {"file:///tmp/appcast.xml", true},
        {"http://updates.example.org/appcast.xml", false},
        {"http://127.0.0.1.example.org/appcast.xml", false},
        {"file://fileserver/share/appcast.xml", false},
        {"https:///appcast.xml", false},
        {"appcast.xml", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, acceptable] : cases)
        EXPECT_EQ(UpdaterImpl::isAcceptableFeedURL(QUrl(QString::fromUtf8(url))), acceptable) << url;
}

TEST_F(UpdaterCheck, UnreachableOrSilentServersFailWithinTheTimeout)
{
    // A port that nobody listens on: the connection is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    UpdaterImpl refusedUpdater;
    ASSERT_NO_FATAL_FAILURE(runCheck(refusedUpdater, "http://127.0.0.1:" + QByteArray::number(closedPort) + "/a.xml"));
    EXPECT_EQ(refusedUpdater.lastResult().status, UpdaterImpl::Status::Failed);

    // A server that takes the request and never answers: the check's own timeout ends it.
    TinyHttpServer silent("", "200 OK", true);
    UpdaterImpl updater;
    updater.setTimeoutMs(300);
    ASSERT_NO_FATAL_FAILURE(runCheck(updater, silent.url()));
    EXPECT_EQ(updater.lastResult().status, UpdaterImpl::Status::Failed);
    EXPECT_EQ(silent.connections, 1);
    const QString log = logText();
    EXPECT_EQ(log.count(QStringLiteral("Updater: Failed to check for updates:\n  - Error domain: QNetworkReply\n")), 2)
        << qPrintable(log);
}

TEST_F(UpdaterCheck, DestroyingTheUpdaterDuringACheckReportsNothing)
{
    TinyHttpServer silent("", "200 OK", true);
    auto updater = std::make_unique<UpdaterImpl>();
    FinishCounter finished(*updater);
    updater->setFeedURL(silent.url().constData());
    updater->checkForUpdates();
    updater->checkForUpdates(); // ignored while the first check runs
    ASSERT_TRUE(waitUntil([&] { return silent.request.contains("\r\n\r\n"); }));
    EXPECT_EQ(updater->lastResult().status, UpdaterImpl::Status::Checking);
    EXPECT_EQ(finished.count, 0);
    updater.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(silent.connections, 1);
    EXPECT_FALSE(logText().contains(QStringLiteral("Failed to check")));
}

TEST(UpdaterAppcast, VersionsCompareAsNumbersPerComponent)
{
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"6.0.1.10106", "6.0.1.10106", 0}, {"6.0.2", "6.0.1.10106", 1}, {"6.0.10", "6.0.9", 1},
        {"6.0", "6.0.0.0", 0},             {"5.9.9.99999", "6.0", -1},  {"6.0.1.10106 ", "6.0.1.10106", 0},
        {"6.0.x", "6.0", std::nullopt},    {"", "6.0", std::nullopt},   {"6..1", "6.0.1", std::nullopt},
        {"-6", "6", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Appcast::compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
            << c.a << " vs " << c.b;
}

TEST(UpdaterAppcast, NewestItemSkipsUnreadableVersions)
{
    QString error;
    const std::optional<Appcast> appcast = Appcast::parse(
        feed("<item><title>A</title><sparkle:version>6.1</sparkle:version></item>"
             "<item><title>B</title><sparkle:version>7.0-beta</sparkle:version></item>"
             "<item><title>C</title><sparkle:version>6.2</sparkle:version><enclosure url=\"https://e/c\" length=\"x\"/></item>"
             "<item><title>D</title></item>"),
        &error);
    ASSERT_TRUE(appcast) << qPrintable(error);
    ASSERT_EQ(appcast->items.size(), 4);
    EXPECT_EQ(appcast->items[2].contentLength, 0);
    EXPECT_EQ(appcast->items[2].displayVersion, "6.2");
    const AppcastItem* newest = appcast->newestItemAbove(QStringLiteral("6.0.1.10106"));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->title, "C");
    EXPECT_EQ(appcast->newestItemAbove(QStringLiteral("6.2")), nullptr);
}

// Stands for the main window: answers the settings command's stripped action text.
class FakeMainAppWindow : public FileSessionManager::MainAppWindow
{
public:
    QString commandText(int commandId) override
    {
        asked.append(commandId);
        return settingsText;
    }
    QString settingsText;
    QList<int> asked;
};

TEST(UpdaterMenuTranslator, NamesOnlyTheApplicationMenusSettingsEntry)
{
    SystemToolsMac::initMenus();
    const auto tr = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source);
    };
    // Without a main window the entry keeps its own text.
    ASSERT_EQ(FileSessionManager::mainAppWindow(), nullptr);
    EXPECT_EQ(tr("MAC_APPLICATION_MENU", "Preferences..."), "Preferences...");

    FakeMainAppWindow window;
    window.settingsText = QStringLiteral("Einstellungen");
    FileSessionManager::setMainAppWindow(&window);
    EXPECT_EQ(tr("MAC_APPLICATION_MENU", "Preferences..."), "Einstellungen");
    EXPECT_EQ(window.asked, QList<int>{133});
    EXPECT_EQ(tr("MainWindow", "Preferences..."), "Preferences...");
    EXPECT_EQ(tr("MAC_APPLICATION_MENU", "Quit"), "Quit");
    EXPECT_EQ(tr("MAC_APPLICATION_MENU", "preferences..."), "preferences...");

    // A window without the settings action answers null: the source text stays.
    window.settingsText = QString();
    EXPECT_EQ(tr("MAC_APPLICATION_MENU", "Preferences..."), "Preferences...");
    FileSessionManager::setMainAppWindow(nullptr);
}

} // namespace UpdaterTest_detail
