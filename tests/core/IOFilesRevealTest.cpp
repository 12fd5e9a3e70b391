// IO::revealInFinder hands absolute paths of existing entries to the file manager, and nothing else.
#include "core/IOFiles.h"
#include "common/TestMain.h"
#include "fakes/FakeFileManager.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace IOFilesRevealTest_detail {

TEST(IOFilesReveal, OnlyExistingEntriesReachTheFileManager)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !QDBusConnection::sessionBus().isConnected())
        SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "no session bus";
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.start());

    const QString dir = TestEnv::makeTempDir();
    {
        QFile f(dir + "/take.wav");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));

    IO::revealInFinder("sub/../take.wav"); // relative and unclean: made absolute first
    IO::revealInFinder(std::string("missing.wav"));
    IO::revealInFinder(QString());
    QDir::setCurrent(previous);
    IO::revealInFinder(dir + "/take.wav");

    const QString uri = QUrl::fromLocalFile(dir + "/take.wav").toString(QUrl::FullyEncoded);
    EXPECT_EQ(fileManager.shownUris(), (QStringList{uri, uri}));
}

} // namespace IOFilesRevealTest_detail
