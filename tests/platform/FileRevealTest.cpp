// Showing a file in the file manager through the freedesktop.org FileManager1 service, against a
// fake service on the session bus that the test script provides.
#include "platform/FileReveal.h"
#include "common/TestMain.h"
#include "fakes/FakeFileManager.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QFile>
#include <QUrl>

namespace FileRevealTest_detail {

bool sessionBusReachable()
{
    // Without an address libdbus would try to launch a bus of its own.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && QDBusConnection::sessionBus().isConnected();
}

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(FileRevealBus, TheFileManagerGetsTheFileAsOneUri)
{
    if (!sessionBusReachable())
        SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "no session bus";
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.start());

    // Quotes, backslashes, blanks and non-ASCII letters must arrive unchanged, never as script text.
    const QString dir = TestEnv::makeTempDir();
    const QString file = dir + QString::fromUtf8("/it's \"odd\" \\ $(name) ü.wav");
    touch(file);

    EXPECT_EQ(FileReveal::showInFileManager(file), FileReveal::Result::ShownByFileManager);
    const QStringList uris = fileManager.shownUris();
    ASSERT_EQ(uris.size(), 1);
    EXPECT_TRUE(uris[0].startsWith("file:///")) << uris[0].toStdString();
    EXPECT_EQ(QUrl(uris[0]).toLocalFile(), file);

    EXPECT_EQ(FileReveal::showInFileManager(dir), FileReveal::Result::ShownByFileManager);
    EXPECT_EQ(QUrl(fileManager.shownUris().value(1)).toLocalFile(), dir);

    EXPECT_EQ(FileReveal::showInFileManager(dir + "/missing.wav"), FileReveal::Result::NotFound);
    EXPECT_EQ(FileReveal::showInFileManager(QString()), FileReveal::Result::NotFound);
    EXPECT_EQ(fileManager.calls(), 2);
}

TEST(FileRevealBus, WithoutAFileManagerNothingClaimsSuccess)
{
    if (!sessionBusReachable())
        SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "no session bus";
    // Holding the name (without serving it) keeps a real or fake file manager from answering.
    FakeFileManager nameHolder;
    ASSERT_TRUE(nameHolder.start(false));

    const QString dir = TestEnv::makeTempDir();
    touch(dir + "/take.wav");
    // A console process cannot hand the folder to the desktop either.
    EXPECT_EQ(FileReveal::showInFileManager(dir + "/take.wav"), FileReveal::Result::Failed);
    EXPECT_EQ(nameHolder.calls(), 0);
}

} // namespace FileRevealTest_detail
