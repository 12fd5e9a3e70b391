// Finding ffmpeg and ffprobe (the program's tools folder first, then the system's) and the version
// report written at start-up.
#include "FFmpegTestSupport.h"

using namespace FFmpegTestSupport;

TEST(FFmpegTools, TheToolsFolderComesBeforeTheSystemFolder)
{
    ToolFolder tools;
    EXPECT_TRUE(FFmpegProcessConverter::toolPath(false).isEmpty());
    EXPECT_TRUE(FFmpegProcessConverter::toolPath(true).isEmpty());

    tools.writeStub(QStringLiteral("ffmpeg"), "exit 0\n", tools.systemPath);
    tools.writeStub(QStringLiteral("ffprobe"), "exit 0\n", tools.systemPath);
    EXPECT_EQ(FFmpegProcessConverter::toolPath(false), tools.systemPath + QStringLiteral("/ffmpeg"));
    EXPECT_EQ(FFmpegProcessConverter::toolPath(true), tools.systemPath + QStringLiteral("/ffprobe"));

    tools.writeStub(QStringLiteral("ffmpeg"), "exit 0\n");
    EXPECT_EQ(FFmpegProcessConverter::toolPath(false), tools.path + QStringLiteral("/ffmpeg"));
    EXPECT_EQ(FFmpegProcessConverter::toolPath(true), tools.systemPath + QStringLiteral("/ffprobe"));

    // A folder of that name is not a tool.
    ASSERT_TRUE(QDir().mkpath(tools.path + QStringLiteral("/ffprobe")));
    EXPECT_EQ(FFmpegProcessConverter::toolPath(true), tools.systemPath + QStringLiteral("/ffprobe"));
}

TEST(FFmpegTools, WithoutFfprobeProbesFailWithoutAProcessWhileFfmpegStillRuns)
{
    ToolFolder tools;
    tools.linkReal(QStringLiteral("ffmpeg"));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("media"));
    const QString wav = folder + QStringLiteral("/tone.wav");
    makeMedia({"-f", "lavfi", "-i", "sine=duration=0.5", wav});

    double duration = -1;
    bool hasVideo = true;
    int width = 7;
    int height = 7;
    EXPECT_FALSE(FFmpegProcessConverter::probeVideo(wav, duration, hasVideo, width, height));
    EXPECT_EQ(duration, 0.0);
    EXPECT_FALSE(hasVideo);
    EXPECT_EQ(width, 7);
    int rate = 1;
    int channels = 1;
    int bits = 1;
    EXPECT_FALSE(FFmpegProcessConverter::probeAudioStream(wav, rate, channels, bits));
    EXPECT_EQ(rate + channels + bits, 0);
    EXPECT_TRUE(FFmpegProcessConverter::mediaInfoText(wav, true).isEmpty());
    EXPECT_TRUE(FFmpegProcessConverter::videoStreamReport(wav).isEmpty());
    double degrees = 5;
    EXPECT_FALSE(FFmpegProcessConverter::probeRotation(wav, degrees));
    EXPECT_EQ(degrees, 5.0);

    EXPECT_TRUE(FFmpegProcessConverter::convertAudioFile(wav, folder + QStringLiteral("/copy.flac"), nullptr, {}, 0.5));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/copy.flac")));
}

TEST(FFmpegTools, VersionReport)
{
    ToolFolder tools;
    EXPECT_EQ(FFmpegProcessConverter::versionReport(), QStringLiteral("ERROR: could not find ffmpeg exe"));

    const QString quoted = QLatin1Char('"') + tools.path + QStringLiteral("/ffmpeg\"\n");
    tools.writeStub(QStringLiteral("ffmpeg"), "exit 1\n");
    EXPECT_EQ(FFmpegProcessConverter::versionReport(), quoted);
    EXPECT_EQ(tools.arguments(QStringLiteral("ffmpeg")), QStringList{QStringLiteral("-nostdin")});

    tools.writeStub(QStringLiteral("ffmpeg"), "echo 'ffmpeg version 9.9 stub' >&2\necho '  built by a test' >&2\nexit 1\n");
    EXPECT_EQ(FFmpegProcessConverter::versionReport(), quoted + QStringLiteral("ffmpeg version 9.9 stub\n  built by a test\n\n"));

    tools.writeStub(QStringLiteral("ffmpeg"), "kill -9 $$\n");
    EXPECT_TRUE(FFmpegProcessConverter::versionReport().startsWith(quoted + QStringLiteral("ERROR: ffmpeg failed to start: ")));

    FFmpegProcessConverter::probeTimeoutMs = 300;
    tools.writeStub(QStringLiteral("ffmpeg"), "exec sleep 30\n");
    EXPECT_TRUE(FFmpegProcessConverter::versionReport().startsWith(quoted + QStringLiteral("ERROR: ffmpeg failed to start: ")));

    QFile::remove(tools.path + QStringLiteral("/ffmpeg"));
    tools.linkReal(QStringLiteral("ffmpeg"));
    FFmpegProcessConverter::probeTimeoutMs = 30000;
    const QString real = FFmpegProcessConverter::versionReport();
    EXPECT_TRUE(real.startsWith(quoted + QStringLiteral("ffmpeg version "))) << real.toStdString();
    EXPECT_FALSE(real.contains(QStringLiteral("ERROR")));
}
