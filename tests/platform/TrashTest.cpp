// Moving files to the desktop trash (below the test's private XDG data folder).
#include "platform/Trash.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TrashTest_detail {

TEST(TrashMove, ExistingEntriesGoToTheTrashMissingOnesAreRefused)
{
    const QString dir = TestEnv::makeTempDir();
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
    {
        QFile f(dir + "/take.wav");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    QDir().mkpath(dir + "/folder/inner");

    EXPECT_FALSE(Trash::moveToTrash(dir + "/missing.wav"));
    EXPECT_FALSE(Trash::moveToTrash(QString()));

    ASSERT_TRUE(Trash::moveToTrash(dir + "/take.wav"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/take.wav"));
    EXPECT_TRUE(QFileInfo::exists(trash + "/files/take.wav"));
    EXPECT_TRUE(QFileInfo::exists(trash + "/info/take.wav.trashinfo"));

    ASSERT_TRUE(Trash::moveToTrash(dir + "/folder"));
    EXPECT_TRUE(QFileInfo(trash + "/files/folder/inner").isDir());
    EXPECT_FALSE(QFileInfo::exists(dir + "/folder"));
}

} // namespace TrashTest_detail
