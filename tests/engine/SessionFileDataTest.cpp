// The session file record and the script-runtime folder: a record keeps the whole path it was
// given; the script runtime lives in the tool-download folder, which asking for never creates.
#include "Engine/filestore/SessionFileData.h"
#include "Engine/media/JsRuntime.h"
#include "Engine/network/OutsideTool.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(SessionFileData, KeepsTheWholePathAndItsFlags)
{
    const std::string longPath = "/" + std::string(70000, 'a') + "/take.wav";
    const SessionFileData record(7, longPath, true);
    EXPECT_EQ(record.fileNumber, 7);
    EXPECT_EQ(record.fullPath, longPath);
    EXPECT_TRUE(record.isTemp);

    std::vector<SessionFileData> list{{3, std::string(), false}};
    list.push_back(record);
    EXPECT_TRUE(list.front().fullPath.empty());
    EXPECT_EQ(list.back().fullPath.size(), longPath.size());
    const SessionFileData moved = std::move(list.back());
    EXPECT_EQ(moved.fullPath, longPath);
}

TEST(ToolDownloadFolder, IsTheDataLocationsDownloaderFolderAndIsNeverCreated)
{
    const QString expected =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath() +
        QStringLiteral("/Downloader");
    ASSERT_FALSE(QFileInfo::exists(expected)) << "the test home starts without it";
    EXPECT_EQ(getToolDownloadFolder(), expected);
    EXPECT_TRUE(QFileInfo(getToolDownloadFolder()).isAbsolute());
    EXPECT_EQ(JsRuntime::getFolder(), expected);
    EXPECT_EQ(JsRuntime::getFolder(), JsRuntime::getFolder());
    EXPECT_FALSE(QFileInfo::exists(expected)) << "asking for the folder does not make it";
}
