// ffmpeg's progress turned into listener calls: from "-progress -" output on standard output and
// from "-debug_ts" time stamps on standard error. Only rises of the rounded percentage reach the
// listener, each with its unrounded value, clamped to 0..100.
#include "FFmpegTestSupport.h"

#include "Engine/media/FFmpegTimeStampProgress.h"

using namespace FFmpegTestSupport;

namespace {

// Two progress blocks as ffmpeg 5.1 writes them for a 3-second file.
const QByteArray realBlocks = "bitrate=N/A\ntotal_size=3982\nout_time_us=0\nout_time_ms=0\n"
                              "out_time=00:00:00.000000\ndup_frames=0\ndrop_frames=0\nspeed=N/A\n"
                              "progress=continue\n"
                              "bitrate=  32.3kbits/s\ntotal_size=12042\nout_time_us=2986667\n"
                              "out_time_ms=2986667\nout_time=00:00:02.986667\ndup_frames=0\n"
                              "drop_frames=0\nspeed=52.5x\nprogress=end\n";

struct ProgressCase
{
    const char* name;
    double duration;
    std::vector<QByteArray> chunks;
    std::vector<double> expected;
};

} // namespace

TEST(FFmpegProgress, OnlyRisesOfTheRoundedPercentageReachTheListener)
{
    const std::vector<ProgressCase> cases = {
        {"real blocks of a 3 s file measured against 6 s", 6.0, {realBlocks}, {2.986667 / 6 * 100}},
        {"several lines in one chunk, in order", 10.0,
         {"out_time_ms=1000000\nout_time_ms=1040000\nout_time_ms=1060000\nout_time_ms=2500000\n"},
         {10.0, 10.6, 25.0}},
        {"a value that is not a number parses as 0", 10.0, {"out_time_ms=N/A\nout_time_ms=abc\n"}, {}},
        {"duration 0 reports nothing", 0.0, {"out_time_ms=5000000\n"}, {}},
        {"other keys, case and extra '=' are ignored", 10.0,
         {"out_time_us=5000000\nOUT_TIME_MS=5000000\nout_time_ms=5000000=1\nout_time=00:00:05.0\n"}, {}},
        {"a line cut between chunks is completed by the next", 10.0, {"out_time_ms=50", "00000\n"}, {50.0}},
        {"media longer than the duration stops at 100", 2.0, {"out_time_ms=1000000\nout_time_ms=4000000\n"},
         {50.0, 100.0}},
        {"negative start times stay at 0", 10.0, {"out_time_ms=-9223372036854775807\nout_time_ms=-500000\n"}, {}},
        {"a falling value is not reported", 10.0, {"out_time_ms=3000000\nout_time_ms=1000000\nout_time_ms=3100000\n"},
         {30.0, 31.0}},
        {"an endless line is dropped, later lines count", 10.0,
         {"out_time_ms=" + QByteArray(10000, '1'), "\nout_time_ms=6000000\n"}, {60.0}},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingListener listener;
        FFmpegProcessConverter converter(&listener, c.duration);
        for (const QByteArray& chunk : c.chunks)
            converter.takeProgressOutput(chunk);
        ASSERT_EQ(listener.percents.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(listener.percents[i], c.expected[i], 1e-9);
    }
}

TEST(FFmpegProgress, EncoderTimeStampsOfAMuxRun)
{
    const auto stampLine = [](const char* seconds) {
        return QStringLiteral("encoder <- type:audio frame_pts:1024 frame_pts_time:%1 time_base:1/48000\n").arg(seconds);
    };
    struct Case
    {
        const char* name;
        double duration;
        QStringList chunks;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        // 12.5 % (falling back) is not reported, and the next rise is compared with it, not 25 %.
        {"falling back lowers the mark", 4.0,
         {stampLine("1.000000"), stampLine("0.500000"), stampLine("0.750000"), stampLine("4.400000")},
         {25.0, 18.75, 100.0}},
        {"the last stamp of a chunk counts", 10.0, {stampLine("1.0") + stampLine("5.0") + stampLine("2.0")}, {20.0}},
        {"whole seconds and other lines do not match", 10.0,
         {stampLine("3"), QStringLiteral("demuxer -> pkt_pts_time:5.0 time_base:1/1\n"), QString()}, {}},
        {"no duration", 0.0, {stampLine("1.0")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingListener listener;
        FFmpegTimeStampProgress progress(&listener, c.duration);
        for (const QString& chunk : c.chunks)
            progress.take(chunk);
        EXPECT_EQ(listener.percents, c.expected);
    }
}
