// The ffmpeg version query against fake tools in a temporary folder.
#include "Engine/media/FFmpegProcessConverter.h"

#include "Engine/media/FFmpegToolFolder.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace FFmpegProcessConverterTest_detail {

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
    void TearDown() override
    {
        ffmpegToolFolder().clear();
        ffmpegSystemToolFolder() = "/usr/bin";
    }
};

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
    ffmpegSystemToolFolder() = TestEnv::makeTempDir(QStringLiteral("nosystem")).toStdString();
    const QString missing = FFmpegProcessConverter::versionText();
    EXPECT_TRUE(missing.startsWith(QStringLiteral("ffmpeg could not be started"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(empty + QStringLiteral("/ffmpeg"))) << missing.toStdString();

    const QString silent = TestEnv::makeTempDir(QStringLiteral("silent"));
    writeTool(silent, "exit 1\n");
    ffmpegToolFolder() = silent.toStdString();
    EXPECT_TRUE(FFmpegProcessConverter::versionText().startsWith(QStringLiteral("ffmpeg printed no version")));
}

// The version text and the conversions find the same ffmpeg: at start-up the program's own folder
// holds none, and the version line must come from the system's tool, not an error.
TEST_F(FFmpegProcessConverterVersion, WithoutAToolInTheToolFolderTheSystemToolAnswers)
{
    const QString own = TestEnv::makeTempDir(QStringLiteral("own"));
    const QString system = TestEnv::makeTempDir(QStringLiteral("system"));
    writeTool(system, "echo 'ffmpeg version from-system'\n");
    ffmpegSystemToolFolder() = system.toStdString();
    for (const std::string& folder : {std::string(), own.toStdString()}) {
        ffmpegToolFolder() = folder;
        EXPECT_EQ(FFmpegProcessConverter::programPath(), FFmpegProcessConverter::toolPath(false));
        EXPECT_EQ(FFmpegProcessConverter::programPath(), system + QStringLiteral("/ffmpeg"));
        EXPECT_EQ(FFmpegProcessConverter::versionText(), QStringLiteral("ffmpeg version from-system"));
    }
}

} // namespace FFmpegProcessConverterTest_detail
