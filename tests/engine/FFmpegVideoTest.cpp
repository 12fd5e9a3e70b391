// Video operations: a new soundtrack for a video (argument lists, a real run, failures that leave
// nothing), crop detection (filter text, its answer, a real padded clip)
// and the extensions offered for import.
#include "FFmpegTestSupport.h"

#include "common/LogCapture.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <optional>

using namespace FFmpegTestSupport;

namespace {

struct Media
{
    QString folder = TestEnv::makeTempDir(QStringLiteral("media"));
    QString video = folder + QStringLiteral("/video.mp4");
    QString audio = folder + QStringLiteral("/voice.wav");
    QString output = folder + QStringLiteral("/with voice.mp4");
    Media()
    {
        writeFile(video, "v");
        writeFile(audio, "a");
    }
};

// Runs crop detection and waits (in this thread's event loop) for its callback.
std::optional<QRect> detect(const QString& path, int limit, int rounding, double maxSeconds)
{
    std::optional<QRect> result;
    QEventLoop loop;
    FFmpegProcessConverter::detectCrop(
        path,
        [&](QRect rect) {
            result = rect;
            loop.quit();
        },
        limit, rounding, maxSeconds);
    if (!result) {
        QTimer::singleShot(120000, &loop, &QEventLoop::quit); // only against a hang
        loop.exec();
    }
    return result;
}

} // namespace

TEST(FFmpegVideo, AddAudioTrackArgumentLists)
{
    ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), "printf muxed > \"$out3\"\n");
    Media m;
    const auto expected = [&](const QString& codec, const QStringList& bitRate) {
        return QStringList({"-nostdin", "-i", m.video, "-i", m.audio, "-vcodec", "copy", "-acodec", codec}) + bitRate;
    };
    const auto check = [&](const QStringList& head) {
        const QStringList args = tools.arguments(QStringLiteral("ffmpeg"));
        ASSERT_EQ(args.size(), head.size() + 3);
        EXPECT_EQ(args.mid(0, head.size()), head);
        EXPECT_EQ(QFileInfo(args[head.size()]).fileName(), QStringLiteral("with voice.mp4"));
        EXPECT_EQ(args.mid(head.size() + 1), QStringList({"-debug_ts", "-hide_banner"}));
        EXPECT_EQ(contents(m.output), QByteArray("muxed"));
    };
    ASSERT_TRUE(FFmpegProcessConverter::addAudioTrack(m.video, m.audio, "libopus", m.output, nullptr, 0, 5.0));
    check(expected("libopus", {}));
    ASSERT_TRUE(FFmpegProcessConverter::addAudioTrack(m.video, m.audio, m.output, nullptr, 128, 5.0));
    check(expected("aac", {"-b:a", "128k"}));
    // The codec's own bit rate; no ffprobe, so no duration and no progress, and still done.
    RecordingListener listener;
    ASSERT_TRUE(FFmpegProcessConverter::addAudioTrack(m.video, m.audio, m.output, "ac3", &listener));
    check(expected("ac3", {}));
    EXPECT_EQ(listener.titles, QStringList{QStringLiteral("Adding audio track")});
    EXPECT_TRUE(listener.percents.empty());
}

TEST(FFmpegVideo, AddAudioTrackFailuresLeaveNoOutput)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        int cancelAfter;
    };
    const std::vector<Case> cases = {
        {"non-zero exit", "printf partial > \"$out3\"\nexit 1\n", -1},
        {"killed by a signal", "printf partial > \"$out3\"\nkill -9 $$\n", -1},
        {"cancelled", "printf partial > \"$out3\"\necho 'frame_pts_time:1.000000 time_base:1/1' >&2\nexec sleep 30\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolFolder tools;
        tools.writeStub(QStringLiteral("ffmpeg"), c.body);
        for (const bool existedBefore : {false, true}) {
            Media m;
            if (existedBefore)
                writeFile(m.output, "the user's file");
            RecordingListener listener;
            listener.cancelAfterProgress = c.cancelAfter;
            EXPECT_FALSE(FFmpegProcessConverter::addAudioTrack(m.video, m.audio, m.output, &listener, 0, 10.0));
            EXPECT_EQ(contents(m.output), existedBefore ? QByteArray("the user's file") : QByteArray());
            EXPECT_EQ(entries(m.folder).size(), existedBefore ? 3 : 2) << entries(m.folder).join(' ').toStdString();
        }
    }

    // An output that cannot be replaced (here a folder) is refused before the tool starts.
    ToolFolder tools;
    tools.writeStub(QStringLiteral("ffmpeg"), "exit 0\n");
    Media m;
    ASSERT_TRUE(QDir().mkpath(m.output));
    LogCapture log;
    EXPECT_FALSE(FFmpegProcessConverter::addAudioTrack(m.video, m.audio, m.output, nullptr, 0, 1.0));
    EXPECT_FALSE(tools.ran(QStringLiteral("ffmpeg")));
    EXPECT_TRUE(log.lines(QStringLiteral("(Error)")).contains(QStringLiteral(
        "ffmpeg mux: cannot replace the existing output file '%1'. It is most likely still open - in this application's "
        "video player, or in another program - so it can be neither deleted nor overwritten.").arg(m.output)));
}

TEST(FFmpegVideo, RealSoundtrackAndCropDetection)
{
    ToolFolder tools;
    tools.linkReal(QStringLiteral("ffmpeg"));
    tools.linkReal(QStringLiteral("ffprobe"));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("real"));
    // A 320x180 picture in a 320x240 frame: black bands of 30 lines above and below.
    const QString video = folder + QStringLiteral("/letterbox.mp4");
    makeMedia({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=10:duration=2", "-vf", "pad=320:240:0:30:black",
               "-c:v", "mpeg4", "-q:v", "2", video});
    const QString voice = folder + QStringLiteral("/voice.wav");
    makeMedia({"-f", "lavfi", "-i", "sine=duration=2:sample_rate=48000", voice});

    const QString output = folder + QStringLiteral("/with voice.mp4");
    RecordingListener listener;
    ASSERT_TRUE(FFmpegProcessConverter::addAudioTrack(video, voice, output, &listener, 96, 0));
    EXPECT_FALSE(listener.percents.empty()) << "the duration is probed and the time stamps read";
    const QString info = FFmpegProcessConverter::mediaInfoText(output, true);
    EXPECT_TRUE(info.contains(QStringLiteral("\nVideo: MPEG-4 part 2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("\nAudio: AAC"))) << info.toStdString();

    LogCapture log;
    EXPECT_EQ(detect(video, 24, 2, 0), QRect(0, 30, 320, 180));
    EXPECT_TRUE(log.lines(QStringLiteral("(Message)")).contains(QStringLiteral("cropdetect: %1 -> 320:180:0:30").arg(video)));
}

TEST(FFmpegVideo, CropDetectionArgumentsAndAnswers)
{
    ToolFolder tools;
    Media m;
    const auto filterFor = [&](int limit, int rounding, double maxSeconds) {
        tools.writeStub(QStringLiteral("ffmpeg"), "exit 0\n");
        detect(m.video, limit, rounding, maxSeconds);
        return tools.arguments(QStringLiteral("ffmpeg"));
    };
    const QStringList tail{"-an", "-vf", "cropdetect=limit=24:round=2", "-f", "null", "-"};
    EXPECT_EQ(filterFor(24, 0, 0), QStringList({"-nostdin", "-hide_banner", "-nostats", "-i", m.video}) + tail);
    EXPECT_EQ(filterFor(24, 1, 12.5), QStringList({"-nostdin", "-hide_banner", "-nostats", "-i", m.video, "-t", "12.500"}) + tail);
    EXPECT_EQ(filterFor(24, 2, -1).mid(5, 3), QStringList({"-an", "-vf", "cropdetect=limit=24:round=2"}));
    EXPECT_EQ(filterFor(24, 16, 0).mid(5, 3), QStringList({"-an", "-vf", "cropdetect=limit=24:round=16"}));

    struct Case
    {
        const char* name;
        QByteArray body;
        QRect expected;
        const char* logged;
    };
    const char* lines = "echo '[Parsed_cropdetect_0] x1:0 x2:1919 crop=1920:816:0:132' >&2\n"
                        "echo '[Parsed_cropdetect_0] x1:0 x2:1919 crop=1920:800:0:140' >&2\n";
    const std::vector<Case> cases = {
        {"last suggestion", QByteArray(lines) + "exit 0\n", QRect(0, 140, 1920, 800), "1920:800:0:140"},
        {"no suggestion", "echo 'Output #0, null' >&2\n", QRect(), "(none)"},
        {"ends without a picture", QByteArray(lines) + "echo 'crop=0:0:0:0' >&2\n", QRect(), "(none)"},
        {"a number too large", "echo 'crop=99999999999:800:0:140' >&2\n", QRect(), "(none)"},
        {"non-zero exit", QByteArray(lines) + "exit 1\n", QRect(), "(none)"},
        {"killed by a signal", QByteArray(lines) + "kill -9 $$\n", QRect(), "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools.writeStub(QStringLiteral("ffmpeg"), c.body);
        LogCapture log;
        EXPECT_EQ(detect(m.video, 24, 16, 0), c.expected);
        EXPECT_EQ(log.lines(QStringLiteral("(Message)")),
                  QStringList{QStringLiteral("cropdetect: %1 -> %2").arg(m.video, QLatin1String(c.logged))});
    }

    // A tool that cannot start, and one that stops writing, answer with an invalid rectangle.
    FFmpegProcessConverter::stallTimeoutMs = 300;
    tools.writeStub(QStringLiteral("ffmpeg"), "exec sleep 30\n");
    EXPECT_EQ(detect(m.video, 24, 16, 0), QRect());
    QFile::setPermissions(tools.path + QStringLiteral("/ffmpeg"), QFile::ReadOwner);
    EXPECT_EQ(detect(m.video, 24, 16, 0), QRect());

    // A missing video is answered before detectCrop returns.
    bool called = false;
    FFmpegProcessConverter::detectCrop(
        m.folder + QStringLiteral("/missing.mp4"),
        [&](QRect rect) {
            called = true;
            EXPECT_FALSE(rect.isValid());
        },
        24, 16, 0);
    EXPECT_TRUE(called);
}

TEST(FFmpegVideo, ImportableExtensions)
{
    std::set<QString> all;
    FFmpegProcessConverter::addImportableExtensions(all);
    EXPECT_EQ(all.size(), 67u);
    for (const char* e : {"302", "3gp", "aiff", "binka", "flac", "m4a", "mkv", "mp3", "s16be", "webm", "wve"})
        EXPECT_EQ(all.count(QLatin1String(e)), 1u) << e;

    std::set<QString> some{"mp3", "ogg", "png"};
    FFmpegProcessConverter::addSupportedSuffixes(some);
    EXPECT_EQ(some.size(), 68u);
}
