// The ffmpeg version query against fake tools in a temporary folder.
#include "Engine/media/FFmpegProcessConverter.h"

#include "Engine/media/FFmpegToolFolder.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Makes `folder` (created when missing) hold an executable "ffmpeg" shell script with `body`.
void writeTool(const QString& folder, const QByteArray& body)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(folder + QStringLiteral("/ffmpeg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class FFmpegProcessConverterVersion : public ::testing::Test
{
protected:
    void TearDown() override { ffmpegToolFolder().clear(); }
};

} // namespace

TEST_F(FFmpegProcessConverterVersion, ReturnsTheFirstLineOfTheToolInTheToolFolder)
{
    // A folder name that a shell would split or expand: the tool must still be found and given
    // exactly one argument.
    const QString folder = TestEnv::makeTempDir() + QStringLiteral("/tools $(touch pwned); x");
    writeTool(folder, "echo \"ffmpeg version 9.9-fake args=$#:$1\"\necho 'built with sh'\n");
    ffmpegToolFolder() = folder.toStdString();

    EXPECT_EQ(FFmpegProcessConverter::programPath(), folder + QStringLiteral("/ffmpeg"));
    EXPECT_EQ(FFmpegProcessConverter::versionText(), QStringLiteral("ffmpeg version 9.9-fake args=1:-version"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST_F(FFmpegProcessConverterVersion, ErrorTextsWhenTheToolIsMissingOrSilent)
{
    const QString empty = TestEnv::makeTempDir(QStringLiteral("empty"));
    ffmpegToolFolder() = empty.toStdString() + "/";
    const QString missing = FFmpegProcessConverter::versionText();
    EXPECT_TRUE(missing.startsWith(QStringLiteral("ffmpeg could not be started"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(empty + QStringLiteral("/ffmpeg"))) << missing.toStdString();

    const QString silent = TestEnv::makeTempDir(QStringLiteral("silent"));
    writeTool(silent, "exit 1\n");
    ffmpegToolFolder() = silent.toStdString();
    EXPECT_TRUE(FFmpegProcessConverter::versionText().startsWith(QStringLiteral("ffmpeg printed no version")));
}

TEST_F(FFmpegProcessConverterVersion, WithoutAToolFolderTheNameIsLookedUpOnThePath)
{
    EXPECT_EQ(FFmpegProcessConverter::programPath(), QStringLiteral("ffmpeg"));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("path"));
    writeTool(folder, "echo 'ffmpeg version from-path'\n");
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", folder.toUtf8() + ":" + oldPath);
    const QString text = FFmpegProcessConverter::versionText();
    qputenv("PATH", oldPath);
    EXPECT_EQ(text, QStringLiteral("ffmpeg version from-path"));
}
