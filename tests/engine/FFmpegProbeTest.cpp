// Probing with ffprobe: the argument lists, the reading of its JSON (from a stub that prints a
// given answer), the summary text, rotation, and real probes of media made in the test.
#include "FFmpegTestSupport.h"

#include "Engine/media/FFmpegProbeText.h"
#include "common/LogCapture.h"

using namespace FFmpegTestSupport;

namespace {

// A tools folder whose ffprobe prints `json` and exits with `exitCode`; `input` is an existing file.
struct AnsweringProbe
{
    ToolFolder tools;
    QString input = TestEnv::makeTempDir(QStringLiteral("in")) + QStringLiteral("/clip.mov");

    AnsweringProbe() { writeFile(input, "x"); }
    void answer(const QByteArray& json, int exitCode = 0)
    {
        tools.writeStub(QStringLiteral("ffprobe"),
                        "cat <<'JSON'\n" + json + "\nJSON\nexit " + QByteArray::number(exitCode) + "\n");
    }
};

} // namespace

TEST(FFmpegProbe, ArgumentListsOfTheProbes)
{
    AnsweringProbe probe;
    probe.answer("{}");
    const QString in = probe.input;
    double d = 0;
    bool v = false;
    int a = 0, b = 0, c = 0;
    FFmpegProcessConverter::probeVideo(in, d, v, a, b);
    EXPECT_EQ(probe.tools.arguments("ffprobe"),
              QStringList({"-v", "error", "-select_streams", "v:0", "-show_entries", "format=duration", "-show_entries",
                           "stream=codec_type,width,height", "-of", "json", in}));
    FFmpegProcessConverter::probeAudioStream(in, a, b, c);
    EXPECT_EQ(probe.tools.arguments("ffprobe"),
              QStringList({"-v", "error", "-hide_banner", "-select_streams", "a:0", "-show_entries",
                           "stream=sample_rate,channels,bits_per_sample,bits_per_raw_sample", "-of", "json", in}));
    qint64 frames = 0;
    FFmpegProcessConverter::probeDeclaredAudioFrames(in, frames);
    EXPECT_EQ(probe.tools.arguments("ffprobe"),
              QStringList({"-v", "error", "-hide_banner", "-select_streams", "a", "-show_entries",
                           "format=format_name:stream=sample_rate,time_base,duration_ts", "-of", "json", in}));
    FFmpegProcessConverter::videoStreamReport(in);
    EXPECT_EQ(probe.tools.arguments("ffprobe"),
              QStringList({"-v", "error", "-hide_banner", "-select_streams", "v:0", "-show_entries",
                           "format=format_name,format_long_name,duration,bit_rate,size:stream=codec_name,"
                           "codec_long_name,profile,codec_tag_string,width,height,coded_width,coded_height,pix_fmt,"
                           "bits_per_raw_sample,color_range,color_space,color_transfer,color_primaries,field_order,"
                           "r_frame_rate,avg_frame_rate,bit_rate,nb_frames",
                           "-of", "default", in}));
    FFmpegProcessConverter::mediaInfoText(in, true);
    EXPECT_EQ(probe.tools.arguments("ffprobe"),
              QStringList({"-v", "error", "-hide_banner", "-show_entries",
                           "format=format_name,format_long_name,duration,size,bit_rate:stream=codec_type,codec_name,"
                           "codec_long_name,profile,width,height,avg_frame_rate,pix_fmt,bit_rate,sample_rate,channels,"
                           "channel_layout",
                           "-of", "json", in}));
    FFmpegProcessConverter::probeRotation(in, d);
    EXPECT_EQ(probe.tools.arguments("ffprobe"), QStringList({"-v", "error", "-hide_banner", "-select_streams", "v:0",
                                                             "-show_streams", "-of", "json", in}));
}

TEST(FFmpegProbe, VideoAndAudioStreamAnswers)
{
    struct VideoCase
    {
        const char* name;
        QByteArray json;
        int exitCode;
        bool ok;
        double duration;
        bool hasVideo;
        int width; // 99 when the caller's value must stay
    };
    const std::vector<VideoCase> videoCases = {
        {"video", R"({"streams":[{"codec_type":"video","width":640,"height":360}],"format":{"duration":"12.5"}})", 0, true,
         12.5, true, 640},
        {"duration as a number", R"({"streams":[],"format":{"duration":12.5}})", 0, true, 0, false, 99},
        {"no width", R"({"streams":[{"codec_type":"video","height":360}],"format":{}})", 0, true, 0, true, 99},
        {"width not integral", R"({"streams":[{"codec_type":"video","width":640.5}]})", 0, true, 0, true, 99},
        {"audio only", R"({"programs":[],"streams":[],"format":{"duration":"3.000000"}})", 0, true, 3, false, 99},
        {"not JSON", "Invalid data found when processing input", 0, false, 0, false, 99},
        {"top level not an object", "[]", 0, false, 0, false, 99},
        {"ffprobe failed", "{}", 1, false, 0, false, 99},
    };
    AnsweringProbe probe;
    for (const VideoCase& c : videoCases) {
        SCOPED_TRACE(c.name);
        probe.answer(c.json, c.exitCode);
        double duration = -1;
        bool hasVideo = !c.hasVideo;
        int width = 99;
        int height = 99;
        EXPECT_EQ(FFmpegProcessConverter::probeVideo(probe.input, duration, hasVideo, width, height), c.ok);
        EXPECT_EQ(duration, c.duration);
        EXPECT_EQ(hasVideo, c.hasVideo);
        EXPECT_EQ(width, c.width);
    }

    struct AudioCase
    {
        const char* name;
        QByteArray json;
        bool ok;
        int rate, channels, bits;
    };
    const std::vector<AudioCase> audioCases = {
        {"strings and numbers", R"({"streams":[{"sample_rate":"44100","channels":2,"bits_per_sample":16}]})", true,
         44100, 2, 16},
        {"raw bits as text", R"({"streams":[{"sample_rate":"48000","channels":1,"bits_per_sample":0,"bits_per_raw_sample":"24"}]})",
         true, 48000, 1, 24},
        {"no bits", R"({"streams":[{"sample_rate":"22050"}]})", true, 22050, 0, 0},
        {"text that is not a number", R"({"streams":[{"sample_rate":"fast","channels":"2x"}]})", false, 0, 0, 0},
        {"no audio stream", R"({"streams":[]})", false, 0, 0, 0},
    };
    for (const AudioCase& c : audioCases) {
        SCOPED_TRACE(c.name);
        probe.answer(c.json);
        int rate = -1, channels = -1, bits = -1;
        EXPECT_EQ(FFmpegProcessConverter::probeAudioStream(probe.input, rate, channels, bits), c.ok);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(bits, c.bits);
    }
}

// Only a length that the MP4 family declares for its one audio stream, counted in that stream's
// own frames, is taken as exact: other containers may estimate theirs, and with other time bases
// or several audio streams it would not be the decoded stream's frame count.
TEST(FFmpegProbe, DeclaredAudioFramesAnswers)
{
    AnsweringProbe probe;
    constexpr const char* mp4 = R"("format":{"format_name":"mov,mp4,m4a,3gp,3g2,mj2"})";
    struct Case
    {
        const char* name;
        QByteArray json;
        qint64 frames; // 0: none declared
    };
    const auto with = [&](const char* streams) { return QByteArray("{") + mp4 + ",\"streams\":[" + streams + "]}"; };
    const std::vector<Case> cases = {
        {"an M4A", with(R"({"sample_rate":"44100","time_base":"1/44100","duration_ts":441000})"), 441000},
        {"beyond 32 bits", with(R"({"sample_rate":"48000","time_base":"1/48000","duration_ts":5000000000})"),
         5000000000},
        {"an MP3 (an estimate without its header)",
         R"({"format":{"format_name":"mp3"},)"
         R"("streams":[{"sample_rate":"44100","time_base":"1/44100","duration_ts":441000}]})",
         0},
        {"another time base", with(R"({"sample_rate":"44100","time_base":"1/1000","duration_ts":10000})"), 0},
        {"two audio streams",
         with(R"({"sample_rate":"44100","time_base":"1/44100","duration_ts":441000},)"
              R"({"sample_rate":"44100","time_base":"1/44100","duration_ts":441000})"),
         0},
        {"no length", with(R"({"sample_rate":"44100","time_base":"1/44100"})"), 0},
        {"a length as text", with(R"({"sample_rate":"44100","time_base":"1/44100","duration_ts":"441000"})"), 0},
        {"no length to speak of", with(R"({"sample_rate":"44100","time_base":"1/44100","duration_ts":0})"), 0},
        {"a fraction", with(R"({"sample_rate":"44100","time_base":"1/44100","duration_ts":4410.5})"), 0},
        {"no rate", with(R"({"time_base":"1/44100","duration_ts":441000})"), 0},
        {"no audio stream", with(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.answer(c.json);
        qint64 frames = -1;
        EXPECT_EQ(FFmpegProcessConverter::probeDeclaredAudioFrames(probe.input, frames), c.frames > 0);
        EXPECT_EQ(frames, c.frames);
    }
    probe.answer(with(R"({"sample_rate":"44100","time_base":"1/44100","duration_ts":441000})"), 1);
    qint64 frames = -1;
    EXPECT_FALSE(FFmpegProcessConverter::probeDeclaredAudioFrames(probe.input, frames)) << "ffprobe failed";
    EXPECT_EQ(frames, 0);
}

TEST(FFmpegProbe, MediaInfoText)
{
    AnsweringProbe probe;
    probe.answer(R"({"streams":[
        {"codec_type":"video","codec_name":"h264","codec_long_name":"H.264 / AVC","profile":"High","width":1920,
         "height":1080,"avg_frame_rate":"30000/1001","pix_fmt":"yuv420p","bit_rate":"4500000"},
        {"codec_type":"audio","codec_name":"aac","codec_long_name":"","profile":"unknown","sample_rate":"48000",
         "channels":2,"channel_layout":"stereo","bit_rate":"128000"},
        {"codec_type":"audio","codec_name":"opus","profile":"Unknown","channels":0},
        {"codec_type":"video","codec_name":"png","avg_frame_rate":"0/0"},
        {"codec_type":"data","codec_name":"bin_data"}],
      "format":{"format_name":"mov,mp4","format_long_name":"QuickTime / MOV","duration":"83.5",
                "size":"1048576","bit_rate":"999999"}})");
    EXPECT_EQ(FFmpegProcessConverter::mediaInfoText(probe.input, true),
              QStringLiteral("Container: QuickTime / MOV\nDuration: 1m 24s\nFile size: 1.0 MB\nOverall bitrate: 1000 kbit/s\n"
                             "\nVideo: H.264 / AVC (High)\n  Resolution: 1920 x 1080\n  Frame rate: 29.97 fps\n"
                             "  Pixel format: yuv420p\n  Bitrate: 4.5 Mbit/s\n"
                             "\nAudio: aac\n  Sample rate: 48000 Hz\n  Channels: 2 (stereo)\n  Bitrate: 128 kbit/s\n"
                             "\nAudio: opus (Unknown)\n"
                             "\nVideo: png"));

    // Without video sections a video-only file gives only the container lines.
    probe.answer(R"({"streams":[{"codec_type":"video","codec_name":"h264"}],"format":{"format_name":"matroska,webm"}})");
    EXPECT_EQ(FFmpegProcessConverter::mediaInfoText(probe.input, false), QStringLiteral("Container: matroska,webm"));
    probe.answer("not json");
    EXPECT_TRUE(FFmpegProcessConverter::mediaInfoText(probe.input, true).isEmpty());
}

TEST(FFmpegProbe, SizeAndBitRateTexts)
{
    using namespace FFmpegProbeText;
    const std::vector<std::pair<double, const char*>> sizes = {
        {0, "0 Bytes"}, {1023, "1023 Bytes"}, {1024, "1.0 kB"}, {1048576, "1.0 MB"}, {1.5 * 1073741824.0, "1.5 GB"},
        {2048.0 * 1073741824.0, "2048.0 GB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(sizeText(bytes), QLatin1String(text)) << bytes;
    EXPECT_EQ(bitRateText(999999), QStringLiteral("1000 kbit/s"));
    EXPECT_EQ(bitRateText(1000000), QStringLiteral("1.0 Mbit/s"));
    EXPECT_EQ(bitRateText(128000), QStringLiteral("128 kbit/s"));
}

TEST(FFmpegProbe, RotationFromTheDisplayMatrixOrTheTag)
{
    const char* matrix = R"({"streams":[{"side_data_list":[{"side_data_type":"Display Matrix","rotation":%1}]}]})";
    const char* tag = R"({"streams":[{"tags":{"rotate":"%1"}}]})";
    const std::vector<std::pair<QString, double>> cases = {
        {QString::fromLatin1(matrix).arg(-90), 90},
        {QString::fromLatin1(matrix).arg(90), 270},
        {QString::fromLatin1(matrix).arg(180), 180},
        {QString::fromLatin1(matrix).arg(-180), 180},
        {QString::fromLatin1(tag).arg(44), 0},
        {QString::fromLatin1(tag).arg(45), 90},
        {QString::fromLatin1(tag).arg(315), 0},
        {QString::fromLatin1(tag).arg(-90), 270},
        {R"({"streams":[{"side_data_list":[{"side_data_type":"Display Matrix"},{"side_data_type":"Other","rotation":90}],
             "tags":{"rotate":"180"}}]})",
         180},
    };
    AnsweringProbe probe;
    LogCapture log;
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json.toStdString());
        probe.answer(json.toUtf8());
        double degrees = -1;
        ASSERT_TRUE(FFmpegProcessConverter::probeRotation(probe.input, degrees));
        EXPECT_EQ(degrees, expected);
    }
    EXPECT_TRUE(log.lines(QStringLiteral("(Message)"))
                    .contains(QStringLiteral("Video orientation from container: 90 deg clockwise ('%1')").arg(probe.input)));

    for (const char* json : {R"({"streams":[{"tags":{"rotate":"up"}}]})", R"({"streams":[{}]})", R"({"streams":[]})"}) {
        SCOPED_TRACE(json);
        probe.answer(json);
        double degrees = -1;
        EXPECT_FALSE(FFmpegProcessConverter::probeRotation(probe.input, degrees));
        EXPECT_EQ(degrees, -1.0);
    }
}

TEST(FFmpegProbe, FailingProbes)
{
    AnsweringProbe probe;
    double duration = 0;
    // A missing input file never starts the tool.
    probe.answer(R"({"format":{"duration":"1.0"}})");
    EXPECT_FALSE(FFmpegProcessConverter::probeDuration(probe.input + QStringLiteral(".missing"), duration));
    EXPECT_FALSE(probe.tools.ran("ffprobe"));

    FFmpegProcessConverter::probeTimeoutMs = 300;
    for (const char* body : {"exec sleep 30\n", "echo '{}'\nkill -9 $$\n"}) {
        SCOPED_TRACE(body);
        probe.tools.writeStub(QStringLiteral("ffprobe"), body);
        EXPECT_FALSE(FFmpegProcessConverter::probeDuration(probe.input, duration));
        EXPECT_TRUE(FFmpegProcessConverter::videoStreamReport(probe.input).isEmpty());
    }
}

TEST(FFmpegProbe, RealMediaMadeInTheTest)
{
    ToolFolder tools;
    tools.linkReal(QStringLiteral("ffprobe"));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("media"));
    const QString plain = folder + QStringLiteral("/plain.mp4");
    makeMedia({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-f", "lavfi", "-i",
               "sine=duration=2:sample_rate=44100", "-c:v", "mpeg4", "-c:a", "aac", "-shortest", plain});

    double duration = 0;
    bool hasVideo = false;
    int width = 0, height = 0;
    ASSERT_TRUE(FFmpegProcessConverter::probeVideo(plain, duration, hasVideo, width, height));
    EXPECT_NEAR(duration, 2.0, 0.1);
    EXPECT_TRUE(hasVideo);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    int rate = 0, channels = 0, bits = 0;
    ASSERT_TRUE(FFmpegProcessConverter::probeAudioStream(plain, rate, channels, bits));
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 1);
    EXPECT_TRUE(FFmpegProcessConverter::videoStreamReport(plain).contains(QStringLiteral("\nwidth=64\n")));
    EXPECT_TRUE(FFmpegProcessConverter::mediaInfoText(plain, true).contains(QStringLiteral("  Resolution: 64 x 48\n")));
    double degrees = -1;
    EXPECT_FALSE(FFmpegProcessConverter::probeRotation(plain, degrees)) << "no rotation recorded";

    // A phone's portrait clip: the container says the picture turns 90 degrees clockwise.
    const QString portrait = folder + QStringLiteral("/portrait.mp4");
    makeMedia({"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=270", portrait});
    ASSERT_TRUE(FFmpegProcessConverter::probeRotation(portrait, degrees));
    EXPECT_EQ(degrees, 90.0);
    // A rotation kept only as a stream tag.
    const QString metadata = folder + QStringLiteral("/meta.txt");
    writeFile(metadata, ";FFMETADATA1\n[STREAM]\nrotate=180\n");
    const QString tagged = folder + QStringLiteral("/tagged.nut");
    makeMedia({"-i", plain, "-f", "ffmetadata", "-i", metadata, "-map", "0:v", "-c", "copy", "-map_metadata:s:v:0", "1:s:0",
               tagged});
    ASSERT_TRUE(FFmpegProcessConverter::probeRotation(tagged, degrees));
    EXPECT_EQ(degrees, 180.0);

    // A file ffprobe cannot read.
    const QString text = folder + QStringLiteral("/notes.mp4");
    writeFile(text, "not a media file");
    EXPECT_FALSE(FFmpegProcessConverter::probeVideo(text, duration, hasVideo, width, height));
}

// A file whose name begins with "-" (or is "-" itself, ffprobe's standard input) is probed as the
// file it is, also when the caller names it relative to the working folder.
TEST(FFmpegProbe, NamesThatLookLikeOptionsAreProbedAsFiles)
{
    ToolFolder tools;
    tools.linkReal(QStringLiteral("ffprobe"));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("dash"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    struct Restore
    {
        QString path;
        ~Restore() { QDir::setCurrent(path); }
    } restore{previous};
    for (const QString& name : {QStringLiteral("-clip.wav"), QStringLiteral("-"), QStringLiteral("-i"),
                               QStringLiteral("-show_format")}) {
        SCOPED_TRACE(name.toStdString());
        makeMedia({"-f", "lavfi", "-i", "sine=duration=1:sample_rate=22050", "-f", "wav", folder + '/' + name});
        int rate = 0, channels = 0, bits = 0;
        EXPECT_TRUE(FFmpegProcessConverter::probeAudioStream(name, rate, channels, bits));
        EXPECT_EQ(rate, 22050);
        EXPECT_EQ(channels, 1);
        double duration = 0;
        bool hasVideo = true;
        int width = 0, height = 0;
        EXPECT_TRUE(FFmpegProcessConverter::probeVideo(name, duration, hasVideo, width, height));
        EXPECT_NEAR(duration, 1.0, 0.05);
        EXPECT_FALSE(hasVideo);
    }
}
