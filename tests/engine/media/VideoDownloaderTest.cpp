// yt-dlp's location, install states, daily update check, bounded runs, self-update, the version gate
// of the JavaScript runtime option and its probe, and the machine-wide web-link switch. yt-dlp is a
// stand-in shell script in the tool folder (run in the sandbox); releases come from a local server.
#include "Engine/media/VideoDownloader.h"

#include "Engine/audio/SettingsCreator.h"
#include "Engine/media/JsRuntime.h"
#include "Engine/media/ToolRunLimits.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/network/LocalHttpServer.h"
#include "engine/media/ReleaseServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <cstdio>
#include <unistd.h>

namespace VideoDownloaderTest_detail {

void writeStandIn(const QString& path, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

// A stand-in yt-dlp that answers --version with `version`, notes each run in the tool folder's
// "runs" file and runs `extra` for other arguments.
QByteArray ytDlpScript(const QString& version, const QByteArray& extra = "exit 0\n")
{
    return QString("echo \"$@\" >> \"$(dirname \"$0\")/runs\"\n"
                   "if [ \"$1\" = --version ]; then echo '%1'; exit 0; fi\n")
               .arg(version)
               .toUtf8() +
           extra;
}

QStringList runsOf(const QString& folder)
{
    QFile file(folder + "/runs");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void rememberCurrent()
{
    const QFileInfo file(VideoDownloader::toolFolderExecutablePath());
    VideoDownloader::rememberInstallation(file.size(), file.fileTime(QFileDevice::FileModificationTime));
}

void setLastCheck(const QDateTime& when)
{
    QSettings settings;
    settings.setValue("VideoDownloader/LastUpdateCheck", when);
}

// A yt-dlp release as the GitHub API would serve it.
struct YtDlpRelease : ReleaseServer
{
    explicit YtDlpRelease(const QString& tag) : ReleaseServer(tag, {"yt-dlp_linux", "yt-dlp_linux_aarch64"}) {}
};

} // namespace VideoDownloaderTest_detail

using namespace VideoDownloaderTest_detail;

class VideoDownloaderTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tools = getToolDownloadFolder();
        QDir(tools).removeRecursively();
        QDir().mkpath(tools);
        QSettings().remove("VideoDownloader");
        VideoDownloader::setSystemExecutablePath(TestEnv::root() + "/no-system-yt-dlp");
        VideoDownloader::resetRunState();
        setToolRunLimits(ToolRunLimits());
    }
    void TearDown() override
    {
        QDir(tools).removeRecursively();
        QSettings().remove("VideoDownloader");
        VideoDownloader::setSystemExecutablePath(QString());
        VideoDownloader::resetRunState();
        setToolRunLimits(ToolRunLimits());
    }
    QString ytDlp() const { return tools + "/yt-dlp"; }

    QString tools;
};

TEST_F(VideoDownloaderTool, InstallStatesFollowTheRememberedFile)
{
    YtDlpRelease release("2025.12.01");
    ASSERT_TRUE(release.server.isRunning());
    EXPECT_EQ(VideoDownloader::executablePath(), ytDlp());
    EXPECT_EQ(VideoDownloader::installState(), VideoDownloader::InstallRequired);
    EXPECT_EQ(VideoDownloader::version(), "ERROR: could not find yt-dlp exe");

    writeStandIn(ytDlp(), ytDlpScript("2025.12.01"));
    EXPECT_FALSE(VideoDownloader::isKnownInstallation()) << "only a remembered file is known";
    EXPECT_EQ(VideoDownloader::installState(), VideoDownloader::InstallRequired);

    rememberCurrent();
    EXPECT_TRUE(VideoDownloader::isKnownInstallation());
    // Remembering counts as today's check: Ready without running yt-dlp or asking the network.
    EXPECT_FALSE(VideoDownloader::isUpdateCheckDue());
    EXPECT_EQ(VideoDownloader::installState(), VideoDownloader::Ready);
    EXPECT_TRUE(runsOf(tools).isEmpty());

    // The same size but another modification time is another file.
    const QDateTime modified = QFileInfo(ytDlp()).lastModified();
    QFile file(ytDlp());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified.addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(VideoDownloader::isKnownInstallation());
    EXPECT_EQ(VideoDownloader::installState(), VideoDownloader::InstallRequired);
}

TEST_F(VideoDownloaderTool, TheDailyCheckComparesWithTheLatestReleaseOncePerRun)
{
    struct Case
    {
        const char* name;
        const char* releaseTag; // empty: the lookup fails
        VideoDownloader::InstallState expected;
    };
    const Case cases[] = {{"newer release", "2025.12.01", VideoDownloader::UpdateRequired},
                          {"same release", "2025.11.12", VideoDownloader::Ready},
                          {"lookup fails", "", VideoDownloader::UpdateRequired}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoDownloader::resetRunState();
        QFile::remove(tools + "/runs");
        YtDlpRelease release(c.releaseTag);
        ASSERT_TRUE(release.server.isRunning());
        writeStandIn(ytDlp(), ytDlpScript("2025.11.12"));
        rememberCurrent();
        setLastCheck(QDateTime::currentDateTime().addDays(-1));
        ASSERT_TRUE(VideoDownloader::isUpdateCheckDue());
        EXPECT_EQ(VideoDownloader::installState(), c.expected);
        EXPECT_EQ(runsOf(tools), QStringList({"--version"}));
        EXPECT_FALSE(VideoDownloader::isUpdateCheckDue()) << "the check is written before the lookup";
        // A second due check in the same run (past midnight) does not look again.
        setLastCheck(QDateTime::currentDateTime().addDays(-1));
        EXPECT_TRUE(VideoDownloader::isUpdateAvailable());
        EXPECT_EQ(runsOf(tools).size(), 1);
    }
}

TEST_F(VideoDownloaderTool, LatestReleaseIsLookedUpOnceAndAdoptsAMatchingFile)
{
    YtDlpRelease release("2025.12.01");
    ASSERT_TRUE(release.server.isRunning());
    writeStandIn(ytDlp(), ytDlpScript("2025.11.12"));
    EXPECT_FALSE(VideoDownloader::adoptExistingInstallation());
    EXPECT_FALSE(VideoDownloader::isKnownInstallation());
    EXPECT_EQ(VideoDownloader::latestReleaseVersion(), "2025.12.01");
    EXPECT_EQ(VideoDownloader::latestRelease().downloadUrl.isEmpty(), false);

    writeStandIn(ytDlp(), ytDlpScript("2025.12.01"));
    EXPECT_TRUE(VideoDownloader::adoptExistingInstallation());
    EXPECT_TRUE(VideoDownloader::isKnownInstallation());
    // A lookup was made already in this run: a due check reports an update without asking again.
    QFile(release.root + "/latest").remove();
    setLastCheck(QDateTime::currentDateTime().addDays(-2));
    EXPECT_TRUE(VideoDownloader::isUpdateAvailable());
}

TEST_F(VideoDownloaderTool, BoundedRunsStopAHangingYtDlp)
{
    writeStandIn(ytDlp(), "echo \"$@\" >> \"$(dirname \"$0\")/runs\"\nexec sleep 600\n");
    ToolRunLimits limits;
    limits.versionCheckMs = 1000;
    limits.runtimeProbeMs = 1000;
    limits.stopGraceMs = 10000;
    setToolRunLimits(limits);
    LogCapture log;
    EXPECT_EQ(VideoDownloader::version(), "");
    EXPECT_TRUE(log.text().contains("The yt-dlp version check did not finish within 1 seconds and was stopped."));
    EXPECT_EQ(VideoDownloader::probeJsRuntimes(), "");
    EXPECT_TRUE(log.text().contains("The JavaScript runtime probe did not finish within 1 seconds and was stopped."));
}

TEST_F(VideoDownloaderTool, AFailedVersionCheckIsEmptyAndLogged)
{
    writeStandIn(ytDlp(), "echo broken >&2\nexit 2\n");
    LogCapture log;
    EXPECT_EQ(VideoDownloader::version(), "");
    EXPECT_TRUE(log.text().contains("YtDlp Version check returned error"));
}

TEST_F(VideoDownloaderTool, SelfUpdateRemembersTheUpdatedFile)
{
    // -U rewrites the stand-in (another size) as yt-dlp replaces itself.
    writeStandIn(ytDlp(), ytDlpScript("2025.11.12", "if [ \"$1\" = -U ]; then echo '# updated' >> \"$0\"; exit 0; fi\n"));
    QString error;
    ASSERT_TRUE(VideoDownloader::selfUpdate(error)) << error.toStdString();
    EXPECT_TRUE(VideoDownloader::isKnownInstallation());
    EXPECT_EQ(runsOf(tools).last(), "-U");

    writeStandIn(ytDlp(), ytDlpScript("2025.11.12", "echo 'ERROR: Unable to write to the file' >&2\nexit 1\n"));
    EXPECT_FALSE(VideoDownloader::selfUpdate(error));
    EXPECT_TRUE(error.contains("Unable to write to the file"));
    EXPECT_FALSE(VideoDownloader::isKnownInstallation());
}

TEST_F(VideoDownloaderTool, TheSystemYtDlpIsKnownAndNeverSelfUpdated)
{
    const QString system = TestEnv::makeTempDir("usr-bin") + "/yt-dlp";
    writeStandIn(system, "echo \"$@\" >> \"$(dirname \"$0\")/runs\"\necho 2023.03.04\n");
    VideoDownloader::setSystemExecutablePath(system);
    setLastCheck(QDateTime());
    EXPECT_EQ(VideoDownloader::executablePath(), system);
    EXPECT_TRUE(VideoDownloader::isSystemInstallation());
    EXPECT_TRUE(VideoDownloader::isKnownInstallation());
    EXPECT_FALSE(VideoDownloader::isUpdateAvailable());
    EXPECT_EQ(VideoDownloader::installState(), VideoDownloader::Ready);
    EXPECT_EQ(VideoDownloader::version(), "2023.03.04");
    QString error;
    EXPECT_FALSE(VideoDownloader::selfUpdate(error));
    EXPECT_TRUE(error.contains("system"));
    EXPECT_EQ(runsOf(QFileInfo(system).absolutePath()), QStringList({"--version"}));

    // A release in the tool folder takes precedence.
    writeStandIn(ytDlp(), ytDlpScript("2025.12.01"));
    EXPECT_EQ(VideoDownloader::executablePath(), ytDlp());
    EXPECT_FALSE(VideoDownloader::isSystemInstallation());
}

TEST_F(VideoDownloaderTool, TheRuntimeOptionNeedsARuntimeAndANewEnoughYtDlp)
{
    struct Case
    {
        const char* version; // what the stand-in reports; empty: --version fails
        bool runtime;
        bool expectOption;
        const char* warning;
    };
    const Case cases[] = {
        {"2025.11.12", true, true, nullptr},
        {"v2025.12.01", true, true, nullptr},
        {"2025.11.11", true, false, "The installed yt-dlp predates --js-runtimes"},
        {"2024.12.31", true, false, "The installed yt-dlp predates --js-runtimes"},
        {"", true, false, "The installed yt-dlp predates --js-runtimes"},
        {"2025.12.01", false, false, "No JavaScript runtime is installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VideoDownloader::resetRunState();
        QFile::remove(JsRuntime::executablePath());
        if (c.runtime)
            writeStandIn(JsRuntime::executablePath(), "echo deno 2.1.4\n");
        writeStandIn(ytDlp(), *c.version ? ytDlpScript(c.version) : QByteArray("exit 1\n"));
        LogCapture log;
        const QStringList args = VideoDownloader::jsRuntimeArguments();
        if (c.expectOption)
            EXPECT_EQ(args, QStringList({"--js-runtimes", "deno:" + QDir::toNativeSeparators(JsRuntime::executablePath())}));
        else
            EXPECT_TRUE(args.isEmpty());
        if (c.warning)
            EXPECT_TRUE(log.text().contains(c.warning));
        else
            EXPECT_TRUE(log.lines("(Warning)").isEmpty());
    }
    // The version is asked once and kept until an installation is remembered.
    VideoDownloader::resetRunState();
    writeStandIn(JsRuntime::executablePath(), "echo deno 2.1.4\n");
    writeStandIn(ytDlp(), ytDlpScript("2025.11.12"));
    QFile::remove(tools + "/runs");
    VideoDownloader::jsRuntimeArguments();
    VideoDownloader::jsRuntimeArguments();
    EXPECT_EQ(runsOf(tools).size(), 1);
    rememberCurrent();
    VideoDownloader::jsRuntimeArguments();
    EXPECT_EQ(runsOf(tools).size(), 2);
}

TEST_F(VideoDownloaderTool, TheProbeReadsTheRuntimesFromTheVerboseHeader)
{
    writeStandIn(JsRuntime::executablePath(), "echo deno 2.1.4\n");
    struct Case
    {
        const char* header;
        const char* expected;
    };
    const Case cases[] = {{"[debug] JS runtimes:   deno-2.1.4  ", "deno-2.1.4"},
                          {"[debug] JS runtimes: NONE", ""},
                          {"[debug] JS runtimes: none", ""},
                          {"[debug] Python 3.11", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        VideoDownloader::resetRunState();
        QFile::remove(tools + "/runs");
        writeStandIn(ytDlp(), ytDlpScript("2025.12.01", QString("echo '%1' >&2\necho 'ERROR: Unsupported URL' >&2\nexit 1\n")
                                                            .arg(c.header)
                                                            .toUtf8()));
        EXPECT_EQ(VideoDownloader::probeJsRuntimes(), c.expected);
        const QStringList runs = runsOf(tools);
        ASSERT_EQ(runs.size(), 2);
        const QString probe = runs.last();
        EXPECT_TRUE(probe.startsWith("-v --js-runtimes deno:")) << probe.toStdString();
        EXPECT_TRUE(probe.contains(" --simulate -- lumarel-probe://")) << probe.toStdString();
    }
    QFile::remove(ytDlp());
    EXPECT_EQ(VideoDownloader::probeJsRuntimes(), "");
}

TEST(VideoDownloaderSwitch, SetWebLinksEnabledOnAWritableAndAReadOnlyStore)
{
    const QString writable = TestEnv::makeTempDir("etc-xdg");
    // A file where the store's folder would be: nothing can be written there, not even by root.
    const QString blocked = TestEnv::makeTempDir("etc-ro") + "/file";
    QFile(blocked).open(QIODevice::WriteOnly);

    auto captured = [](bool enabled) {
        const QString path = TestEnv::makeTempDir("out") + "/stdout";
        fflush(stdout);
        const int saved = dup(1);
        FILE* out = std::fopen(QFile::encodeName(path).constData(), "w");
        dup2(fileno(out), 1);
        VideoDownloader::setWebLinksEnabled(enabled);
        fflush(stdout);
        dup2(saved, 1);
        close(saved);
        std::fclose(out);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    };

    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, writable);
    EXPECT_EQ(captured(false), "Opening weblinks was disabled\n");
    VideoDownloader::resetRunState();
    EXPECT_FALSE(VideoDownloader::webLinksEnabled());
    EXPECT_EQ(captured(true), "Opening weblinks was enabled\n");
    EXPECT_FALSE(VideoDownloader::webLinksEnabled()) << "read once per run";
    VideoDownloader::resetRunState();
    EXPECT_TRUE(VideoDownloader::webLinksEnabled());

    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, blocked + "/sub");
    EXPECT_EQ(captured(false), "Enabling/disabling weblinks requires admin rights.\n");
    VideoDownloader::resetRunState();
    EXPECT_TRUE(VideoDownloader::webLinksEnabled()) << "nothing stored: the default";
    VideoDownloader::resetRunState();
}
