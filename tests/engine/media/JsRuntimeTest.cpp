// The JavaScript runtime beside yt-dlp: its argument for yt-dlp, the remembered installation, its
// version report run in the sandbox (a stand-in deno), and the comparison with the latest release
// served by a local server.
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

namespace JsRuntimeTest_detail {

void writeRuntime(const QByteArray& body)
{
    const QString path = JsRuntime::executablePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A deno release as the GitHub API would serve it.
struct DenoRelease : ReleaseServer
{
    explicit DenoRelease(const QString& tag)
        : ReleaseServer(tag, {"deno-x86_64-unknown-linux-gnu.zip", "deno-aarch64-unknown-linux-gnu.zip"})
    {
    }
};

} // namespace JsRuntimeTest_detail

using namespace JsRuntimeTest_detail;

class JsRuntimeTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(getToolDownloadFolder()).removeRecursively();
        QSettings().remove("JsRuntime");
        JsRuntime::resetRunState();
        setToolRunLimits(ToolRunLimits());
    }
    void TearDown() override
    {
        QDir(getToolDownloadFolder()).removeRecursively();
        QSettings().remove("JsRuntime");
        JsRuntime::resetRunState();
        setToolRunLimits(ToolRunLimits());
    }
};

TEST_F(JsRuntimeTool, WithoutARuntimeNothingIsOfferedOrRun)
{
    EXPECT_EQ(JsRuntime::executablePath(), getToolDownloadFolder() + "/deno");
    EXPECT_EQ(JsRuntime::installFolder(), getToolDownloadFolder());
    EXPECT_FALSE(JsRuntime::isInstalled());
    EXPECT_EQ(JsRuntime::ytdlpArgument(), "");
    EXPECT_TRUE(JsRuntime::needsVerification());
    EXPECT_EQ(JsRuntime::installedVersion(), "");
    EXPECT_FALSE(JsRuntime::verifyAndRemember());
}

TEST_F(JsRuntimeTool, AVerifiedRuntimeIsRememberedUntilItsFileChanges)
{
    DenoRelease release("v2.1.4");
    ASSERT_TRUE(release.server.isRunning());
    writeRuntime("echo 'deno 2.1.4 (stable, release, x86_64-unknown-linux-gnu)'\necho 'v8 13.0.245.12'\n");
    EXPECT_EQ(JsRuntime::ytdlpArgument(), "deno:" + QDir::toNativeSeparators(JsRuntime::executablePath()));
    EXPECT_TRUE(JsRuntime::needsVerification());
    EXPECT_EQ(JsRuntime::installedVersion(), "deno 2.1.4 (stable, release, x86_64-unknown-linux-gnu)\nv8 13.0.245.12");
    LogCapture log;
    ASSERT_TRUE(JsRuntime::verifyAndRemember());
    EXPECT_TRUE(log.text().contains("JavaScript runtime ready: deno 2.1.4"));
    EXPECT_FALSE(JsRuntime::needsVerification());

    // Touched: checked again.
    QFile file(JsRuntime::executablePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(JsRuntime::needsVerification());
    // Another size: checked again.
    ASSERT_TRUE(JsRuntime::verifyAndRemember());
    writeRuntime("echo 'deno 2.1.4'\n");
    EXPECT_TRUE(JsRuntime::needsVerification());
}

TEST_F(JsRuntimeTool, TheReleaseDecidesWhetherTheRuntimeIsCurrent)
{
    struct Case
    {
        const char* tag; // empty: the lookup fails
        bool accepted;
    };
    const Case cases[] = {{"v2.1.4", true}, {"2.1.4", true}, {"v2.1", false}, {"v2.2.0", false}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        JsRuntime::resetRunState();
        QSettings().remove("JsRuntime");
        DenoRelease release(c.tag);
        ASSERT_TRUE(release.server.isRunning());
        writeRuntime("echo 'deno 2.1.4 (stable)'\n");
        LogCapture log;
        EXPECT_EQ(JsRuntime::verifyAndRemember(), c.accepted);
        EXPECT_EQ(JsRuntime::needsVerification(), !c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(log.text().contains(
                QString("The installed JavaScript runtime is 'deno 2.1.4 (stable)', the current release is '%1'.").arg(c.tag)));
        }
    }
    // The release is looked up once per run.
    DenoRelease later("v9.9.9");
    EXPECT_EQ(JsRuntime::latestRelease().version, "");
}

TEST_F(JsRuntimeTool, AFailingOrHangingRuntimeGivesNoVersion)
{
    writeRuntime("echo 'cannot load' >&2\nexit 1\n");
    {
        LogCapture log;
        EXPECT_EQ(JsRuntime::installedVersion(), "");
        EXPECT_TRUE(log.text().contains("The JavaScript runtime could not be run (exit code 1): cannot load"));
    }
    writeRuntime("exec sleep 600\n");
    ToolRunLimits limits;
    limits.runtimeVersionMs = 1000;
    setToolRunLimits(limits);
    LogCapture log;
    EXPECT_EQ(JsRuntime::installedVersion(), "");
    EXPECT_TRUE(log.text().contains("The JavaScript runtime did not answer within 1 seconds and was stopped."));
    EXPECT_FALSE(JsRuntime::verifyAndRemember());
}
