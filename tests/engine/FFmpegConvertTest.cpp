// Audio conversion with ffmpeg: the exact argument lists (recorded by a stub ffmpeg), real
// conversions both ways checked with ffprobe and libsndfile, and failing, stalling and cancelled
// runs, none of which may touch an existing target or leave anything behind.
#include "FFmpegTestSupport.h"

#include "common/LogCapture.h"

#include <QFileInfo>

#include <sndfile.h>

using namespace FFmpegTestSupport;

namespace {

const QStringList fixedFlags{"-hide_banner", "-progress", "-", "-nostats", "-map_metadata", "-1",
                             "-fflags", "+bitexact"};

// The stub's body for a run that succeeds: progress on standard output, then the output written.
const QByteArray succeedingBody = "echo out_time_ms=500000\necho out_time_ms=1000000\nprintf converted > \"$out\"\n";

} // namespace

TEST(FFmpegConvert, ArgumentListsOfTheConversionsAndTheOutputReplacedOnSuccess)
{
    struct Case
    {
        const char* output;
        QStringList extra;
    };
    const QStringList mp3Quality = FFmpegProcessConverter::mp3QualityArgument(3).split(QLatin1Char(' '));
    const std::vector<Case> cases = {
        {"plain.wav", {}},
        {"export.m4a", {"-c:a", "aac", "-b:a", "192k"}},
        {"export.mp3", QStringList{"-c:a", "libmp3lame"} + mp3Quality},
        {"export.ogg", {"-c:a", "libvorbis", "-q:a", "5"}},
        {"export.opus", {"-c:a", "libopus", "-b:a", "96k"}},
    };
    ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), succeedingBody);
    const QString folder = TestEnv::makeTempDir(QStringLiteral("out"));
    const QString input = folder + QStringLiteral("/in put.wav");
    writeFile(input, "input");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const QString output = folder + QLatin1Char('/') + QLatin1String(c.output);
        writeFile(output, "old content");
        ASSERT_TRUE(FFmpegProcessConverter::convertAudioFile(input, output, nullptr, c.extra, 3.0));

        const QStringList args = tools.arguments(QStringLiteral("ffmpeg"));
        ASSERT_FALSE(args.isEmpty());
        EXPECT_EQ(args.mid(0, args.size() - 1), QStringList({"-nostdin", "-i", input}) + c.extra + fixedFlags);
        // ffmpeg writes a file of the output's own name in a private folder beside the output.
        const QFileInfo written(args.last());
        EXPECT_EQ(written.fileName(), QLatin1String(c.output));
        EXPECT_EQ(QFileInfo(written.absolutePath()).absolutePath(), folder);
        EXPECT_EQ(contents(output), QByteArray("converted"));
    }
    EXPECT_EQ(entries(folder).size(), static_cast<qsizetype>(cases.size()) + 1) << entries(folder).join(' ').toStdString();

    // A relative file name that ffmpeg would take for one of its protocols ("pipe:") or an option
    // reaches it as an absolute path.
    ASSERT_TRUE(QDir::setCurrent(folder));
    for (const QString& name : {QStringLiteral("pipe:1"), QStringLiteral("-y")}) {
        ASSERT_TRUE(FFmpegProcessConverter::convertAudioFile(name, QStringLiteral("relative.wav"), nullptr, {}, 1.0));
        EXPECT_EQ(tools.arguments(QStringLiteral("ffmpeg")).mid(1, 2), QStringList({"-i", folder + '/' + name}));
    }
    EXPECT_EQ(contents(folder + QStringLiteral("/relative.wav")), QByteArray("converted"));
}

TEST(FFmpegConvert, Mp3QualityOption)
{
    EXPECT_EQ(FFmpegProcessConverter::mp3QualityArgument(5), QStringLiteral("-q:a 4"));
    EXPECT_EQ(FFmpegProcessConverter::mp3QualityArgument(-1), QStringLiteral("-q:a -2"));
    EXPECT_EQ(FFmpegProcessConverter::mp3QualityArgument(0), QStringLiteral("-b:a 320k"));
}

TEST(FFmpegConvert, ProgressTitleAndLogOfAMonitoredRun)
{
    ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), succeedingBody);
    const QString folder = TestEnv::makeTempDir(QStringLiteral("out"));
    writeFile(folder + QStringLiteral("/in.wav"), "x");
    LogCapture log;
    RecordingListener listener;
    ASSERT_TRUE(FFmpegProcessConverter::convertAudioFile(folder + QStringLiteral("/in.wav"),
                                                         folder + QStringLiteral("/out.wav"), &listener, {}, 2.0));
    EXPECT_EQ(listener.titles, QStringList{QStringLiteral("Converting audio file")});
    EXPECT_EQ(listener.steps, std::vector<bool>{true});
    EXPECT_EQ(listener.percents, (std::vector<double>{25.0, 50.0}));
    const QStringList lines = log.lines(QStringLiteral("(Message)"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Decoding file '%1/in.wav' of length 0:02.").arg(folder)))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Audio file conversion completed after ")).size() == 1);

    // Duration 0: progress is measured against one second, and stays within 100.
    RecordingListener unknown;
    ASSERT_TRUE(FFmpegProcessConverter::convertAudioFile(folder + QStringLiteral("/in.wav"),
                                                         folder + QStringLiteral("/out.wav"), &unknown, {}, 0.0));
    EXPECT_EQ(unknown.percents, (std::vector<double>{50.0, 100.0}));
}

TEST(FFmpegConvert, RealConversionsBothWays)
{
    ToolFolder tools;
    tools.linkReal(QStringLiteral("ffmpeg"));
    tools.linkReal(QStringLiteral("ffprobe"));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("real"));
    const QString source = folder + QStringLiteral("/source.wav");
    makeMedia({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2", "-ac", "2", "-c:a", "pcm_s16le",
               source});

    struct Case
    {
        const char* suffix;
        QStringList extra;
        const char* codec;
    };
    const std::vector<Case> cases = {
        {"m4a", {"-c:a", "aac", "-b:a", "192k"}, "aac"},
        {"mp3", QStringList{"-c:a", "libmp3lame"} + FFmpegProcessConverter::mp3QualityArgument(3).split(' '), "mp3"},
        {"ogg", {"-c:a", "libvorbis"}, "vorbis"},
        {"opus", {"-c:a", "libopus", "-b:a", "96k"}, "opus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const QString encoded = folder + QStringLiteral("/encoded.") + QLatin1String(c.suffix);
        ASSERT_TRUE(FFmpegProcessConverter::convertAudioFile(source, encoded, nullptr, c.extra, 2.0));
        int rate = 0;
        int channels = 0;
        int bits = 0;
        ASSERT_TRUE(FFmpegProcessConverter::probeAudioStream(encoded, rate, channels, bits));
        EXPECT_EQ(rate, 48000);
        EXPECT_EQ(channels, 2);
        EXPECT_TRUE(FFmpegProcessConverter::mediaInfoText(encoded, false).contains(QLatin1String(c.codec), Qt::CaseInsensitive));

        // And back to WAV, read with libsndfile: same rate and channels, about the same length
        // (encoders add priming and padding of up to a few thousand frames).
        const QString decoded = folder + QStringLiteral("/decoded-") + QLatin1String(c.suffix) + QStringLiteral(".wav");
        ASSERT_TRUE(FFmpegProcessConverter::convertAudioFile(encoded, decoded, nullptr, {}, 2.0));
        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(decoded).constData(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        sf_close(file);
        EXPECT_EQ(info.samplerate, 48000);
        EXPECT_EQ(info.channels, 2);
        EXPECT_NEAR(static_cast<double>(info.frames), 96000.0, 4000.0);
    }
}

TEST(FFmpegConvert, FailingToolsKeepTheExistingOutputAndLeaveNothingBehind)
{
    struct Case
    {
        const char* name;
        QByteArray body;       // empty: no ffmpeg at all
        bool executable;
        QStringList logged;    // the starts of the Error lines
    };
    const QString returned = QStringLiteral("Audio file conversion returned error ");
    const std::vector<Case> cases = {
        {"missing tool", {}, true, {}},
        // The reason is the tool's own: its exit code and last error line, or how it ended.
        {"non-zero exit",
         "printf partial > \"$out\"\necho 'Input #0 ...' >&2\necho 'in.wav: Invalid data found when processing input' >&2\n"
         "exit 1\n",
         true, {returned + QStringLiteral("1 (in.wav: Invalid data found when processing input) after ")}},
        {"non-zero exit, nothing said", "exit 7\n", true, {returned + QStringLiteral("7 (no error text) after ")}},
        {"killed by a signal", "printf partial > \"$out\"\nkill -9 $$\n", true, {returned + QStringLiteral("1 (")}},
        {"cannot be started", "exit 0\n", false, {returned + QStringLiteral("0 (")}},
        {"stalls", "printf partial > \"$out\"\nexec sleep 30\n", true, {"ffmpeg wrote nothing for ", returned + QStringLiteral("1 (")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolFolder tools;
        if (!c.body.isEmpty())
            tools.writeStub(QStringLiteral("ffmpeg"), c.body);
        if (!c.executable)
            QFile::setPermissions(tools.path + QStringLiteral("/ffmpeg"), QFile::ReadOwner | QFile::WriteOwner);
        if (c.name == std::string("stalls"))
            FFmpegProcessConverter::stallTimeoutMs = 300; // only here: a slow start must not count as a stall
        const QString folder = TestEnv::makeTempDir(QStringLiteral("out"));
        writeFile(folder + QStringLiteral("/in.wav"), "x");
        const QString output = folder + QStringLiteral("/out.wav");
        writeFile(output, "the user's file");
        LogCapture log;
        EXPECT_FALSE(FFmpegProcessConverter::convertAudioFile(folder + QStringLiteral("/in.wav"), output, nullptr, {}, 1.0));
        EXPECT_EQ(contents(output), QByteArray("the user's file"));
        EXPECT_EQ(entries(folder), QStringList({"in.wav", "out.wav"}));
        const QStringList errors = log.lines(QStringLiteral("(Error)"));
        ASSERT_EQ(errors.size(), c.logged.size()) << errors.join('\n').toStdString();
        for (qsizetype i = 0; i < errors.size(); ++i)
            EXPECT_TRUE(errors[i].startsWith(c.logged[i])) << errors[i].toStdString();
        EXPECT_FALSE(errors.join('\n').contains(QStringLiteral("timed out"))) << "the monitoring's own waits are no reason";
    }
}

TEST(FFmpegConvert, CancellingRemovesOnlyWhatTheRunWrote)
{
    ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), "printf partial > \"$out\"\necho out_time_ms=1000000\nexec sleep 30\n");
    const QString folder = TestEnv::makeTempDir(QStringLiteral("out"));
    writeFile(folder + QStringLiteral("/in.wav"), "x");
    for (const bool existedBefore : {true, false}) {
        SCOPED_TRACE(existedBefore ? "output existed" : "new output");
        const QString output = folder + QStringLiteral("/out.wav");
        QFile::remove(output);
        if (existedBefore)
            writeFile(output, "the user's file");
        LogCapture log;
        RecordingListener listener;
        listener.cancelAfterProgress = 1;
        EXPECT_FALSE(FFmpegProcessConverter::convertAudioFile(folder + QStringLiteral("/in.wav"), output, &listener, {}, 10.0));
        EXPECT_EQ(listener.percents, std::vector<double>{10.0});
        EXPECT_EQ(QFile::exists(output), existedBefore);
        EXPECT_EQ(contents(output), existedBefore ? QByteArray("the user's file") : QByteArray());
        EXPECT_EQ(entries(folder).size(), existedBefore ? 2 : 1) << entries(folder).join(' ').toStdString();
        EXPECT_EQ(log.lines(QStringLiteral("(Error)")).filter("Audio file conversion cancelled by user after ").size(), 1);
    }
}

TEST(FFmpegConvert, AnOutputThatCannotBeReplacedFailsBeforeTheToolStarts)
{
    ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), succeedingBody);
    const QString folder = TestEnv::makeTempDir(QStringLiteral("out"));
    writeFile(folder + QStringLiteral("/in.wav"), "x");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a folder.wav")));
    for (const QString& output : {folder + QStringLiteral("/a folder.wav"), folder + QStringLiteral("/missing/out.wav")}) {
        SCOPED_TRACE(output.toStdString());
        EXPECT_FALSE(FFmpegProcessConverter::convertAudioFile(folder + QStringLiteral("/in.wav"), output, nullptr, {}, 1.0));
        EXPECT_FALSE(tools.ran(QStringLiteral("ffmpeg")));
    }
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/a folder.wav")).isDir());
}
