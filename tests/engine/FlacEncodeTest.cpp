// Encoding FLAC: the depth and compression-level rules, the sample conversion at the edges of the
// range, the COMMENT tag and padding as the reference tool sees them, exact round trips of 16- and
// 24-bit audio through libsndfile, and failures and cancels that leave the previous file alone.
#include "Engine/filestore/FlacCodec.h"

#include "CodecTestSupport.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "fakes/FakeFileManagerReader.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sndfile.h>

#include <algorithm>
#include <limits>
#include <thread>

using namespace CodecTestSupport;

namespace FlacEncodeTest_detail {

// The samples of a file as integers of its own depth (libsndfile reads them left-aligned in 32 bits).
std::vector<int32_t> readIntegers(const QString& path, int bits, SF_INFO* infoOut = nullptr)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path8(path).c_str(), SFM_READ, &info);
    if (!file)
        return {};
    std::vector<int32_t> data(size_t(info.frames * info.channels));
    sf_readf_int(file, data.data(), info.frames);
    sf_close(file);
    for (int32_t& v : data)
        v >>= 32 - bits;
    if (infoOut)
        *infoOut = info;
    return data;
}

std::vector<float> sine(int64_t frames, int channels)
{
    std::vector<float> s(size_t(frames * channels));
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s[size_t(f * channels + c)] = float(0.5 * std::sin(0.03 * double(f) * (c + 1)));
    return s;
}

QStringList dirEntries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace FlacEncodeTest_detail

using namespace FlacEncodeTest_detail;

TEST(FlacEncode, DepthFollowsTheRequestOrTheSource)
{
    struct Case
    {
        int requested;
        int sourceBits;
        int expected;
    };
    const Case cases[] = {{20, 16, 24}, {8, 16, 24}, {0, 16, 16}, {0, 24, 24}, {0, 0, 24},
                          {16, 24, 16}, {32, 16, 32}, {40, 16, 32}, {24, 32, 24}};
    const QString dir = TestEnv::makeTempDir("flacdepth");
    for (const Case& c : cases) {
        FakeFileManagerReader reader(sine(1000, 2), 48000, 2, c.sourceBits);
        const std::string out = path8(dir + "/depth.flac");
        ASSERT_TRUE(encodeFlac(out, reader, 1000, nullptr, nullptr, c.requested, -1)) << c.requested;
        int rate = 0, channels = 0, bits = 0;
        ASSERT_TRUE(readFlacInfo(out, rate, channels, bits));
        EXPECT_EQ(bits, c.expected) << "requested " << c.requested << ", source " << c.sourceBits;
        EXPECT_EQ(rate, 48000);
        EXPECT_EQ(channels, 2);
    }
}

TEST(FlacEncode, CompressionLevelDefaultsToFiveAndStopsAtEight)
{
    const QString dir = TestEnv::makeTempDir("flaclevel");
    const std::vector<float> signal = sine(30000, 2);
    auto encodeAt = [&](int level) {
        FakeFileManagerReader reader(signal, 44100, 2);
        const QString out = dir + QStringLiteral("/level%1.flac").arg(level);
        EXPECT_TRUE(encodeFlac(path8(out), reader, 30000, nullptr, nullptr, 16, level));
        return readBytes(out);
    };
    // The level is not stored in the file; the same input at the same settings gives the same bytes.
    EXPECT_EQ(encodeAt(-1), encodeAt(5));
    EXPECT_EQ(encodeAt(12), encodeAt(8));
    EXPECT_NE(encodeAt(0), encodeAt(8));
}

TEST(FlacEncode, SamplesAreClippedAndTruncatedTowardZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> in = {1.0f, -1.0f, 2.0f, -2.0f, 0.5f, -0.5f, 0.99999f, -0.99999f,
                                1.75f / 32768, -1.75f / 32768, 1.75f / 8388608, -1.75f / 8388608, nan};
    struct Case
    {
        int bits;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {16, {32767, -32768, 32767, -32768, 16384, -16384, 32767, -32767, 1, -1, 0, 0, 0}},
        {24, {8388607, -8388608, 8388607, -8388608, 4194304, -4194304, 8388524, -8388524, 448, -448, 1, -1, 0}},
    };
    const QString dir = TestEnv::makeTempDir("flacclip");
    for (const Case& c : cases) {
        FakeFileManagerReader reader(in, 44100, 1);
        const QString out = dir + "/clip.flac";
        ASSERT_TRUE(encodeFlac(path8(out), reader, int64_t(in.size()), nullptr, nullptr, c.bits, 5));
        EXPECT_EQ(readIntegers(out, c.bits), c.expected) << c.bits << " bits";
    }
}

TEST(FlacEncode, CommentTagAndPaddingAsMetaflacSeesThem)
{
    const QString dir = TestEnv::makeTempDir("flactags");
    const std::string comment = "<Harvelin releaseVersion=\"7\" build=\"10106\"><Options name=\"Säng\"/></Harvelin>";
    struct Case
    {
        const std::string* comment;
        bool tagged;
    };
    const std::string empty;
    for (const Case& c : {Case{&comment, true}, Case{&empty, false}, Case{nullptr, false}}) {
        FakeFileManagerReader reader(sine(5000, 1), 22050, 1);
        const QString out = dir + "/tags.flac";
        ASSERT_TRUE(encodeFlac(path8(out), reader, 5000, nullptr, c.comment, 16, 5));

        const ToolRun tag = runTool("metaflac", {"--show-tag=COMMENT", out});
        ASSERT_EQ(tag.exitCode, 0);
        EXPECT_EQ(tag.out, c.tagged ? QString::fromStdString("COMMENT=" + comment + "\n") : QString());

        const ToolRun list = runTool("metaflac", {"--list", "--except-block-type=STREAMINFO,SEEKTABLE", out});
        ASSERT_EQ(list.exitCode, 0);
        // libFLAC writes a comment block with its vendor string in any case; only ours holds an entry.
        EXPECT_TRUE(list.out.contains(c.tagged ? "comments: 1" : "comments: 0")) << list.out.toStdString();
        EXPECT_TRUE(list.out.contains("type: 1 (PADDING)")) << list.out.toStdString();
        EXPECT_TRUE(list.out.contains("length: 4096")) << list.out.toStdString();
        // The comment block comes first, the padding last.
        EXPECT_LT(list.out.indexOf("VORBIS_COMMENT"), list.out.indexOf("PADDING"));
    }
}

TEST(FlacEncode, SixteenAndTwentyFourBitRoundTripThroughLibsndfile)
{
    const QString dir = TestEnv::makeTempDir("flacround");
    for (const int bits : {16, 24}) {
        std::vector<int32_t> expected;
        const int64_t frames = 50000; // several blocks, the last one short
        FakeFileManagerReader reader(exactSamples(bits, size_t(frames * 2), expected), 96000, 2, bits);
        const QString out = dir + QStringLiteral("/round%1.flac").arg(bits);
        ASSERT_TRUE(encodeFlac(path8(out), reader, frames, nullptr, nullptr, 0, 8));
        SF_INFO info{};
        EXPECT_EQ(readIntegers(out, bits, &info), expected) << bits << " bits";
        EXPECT_EQ(info.format, SF_FORMAT_FLAC | (bits == 16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_24));
        EXPECT_EQ(info.samplerate, 96000);
        EXPECT_EQ(info.frames, frames);
    }
}

TEST(FlacEncode, ProgressAndCancelLeaveThePreviousFile)
{
    LogCapture log;
    const QString dir = TestEnv::makeTempDir("flaccancel");
    const QString out = dir + "/take.flac";
    writeBytes(out, "the previous take");

    CodecTestSupport::RecordingListener cancelling(50.0);
    FakeFileManagerReader reader(sine(40960, 2), 44100, 2);
    EXPECT_FALSE(encodeFlac(path8(out), reader, 40960, &cancelling, nullptr, 16, 5));
    EXPECT_EQ(cancelling.titles, std::vector<int>{67});
    EXPECT_EQ(cancelling.percents, (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_TRUE(log.lines("(Message)").contains("FLAC encoding cancelled by user."));
    EXPECT_EQ(readBytes(out), "the previous take");
    EXPECT_EQ(dirEntries(dir), QStringList{"take.flac"});

    CodecTestSupport::RecordingListener following;
    reader.rewind();
    ASSERT_TRUE(encodeFlac(path8(out), reader, 40960, &following, nullptr, 16, 5));
    EXPECT_EQ(following.percents.back(), 100.0);
    EXPECT_EQ(following.percents.size(), 10u);
    EXPECT_TRUE(readBytes(out).startsWith("fLaC"));
    EXPECT_EQ(dirEntries(dir), QStringList{"take.flac"});
}

TEST(FlacEncode, RefusalsAndFailuresLeaveThePreviousFile)
{
    LogCapture log;
    const QString dir = TestEnv::makeTempDir("flacfail");
    const QString out = dir + "/take.flac";
    writeBytes(out, "the previous take");
    const std::vector<float> signal = sine(1000, 1);

    FakeFileManagerReader reader(signal, 44100, 1);
    EXPECT_FALSE(encodeFlac(path8(out), reader, 0, nullptr, nullptr, 16, 5));
    FakeFileManagerReader noRate(signal, 0, 1);
    EXPECT_FALSE(encodeFlac(path8(out), noRate, 1000, nullptr, nullptr, 16, 5));
    // The reader ends before the frame count: a read failure, not a short file passed as complete.
    EXPECT_FALSE(encodeFlac(path8(out), reader, 5000, nullptr, nullptr, 16, 5));
    EXPECT_TRUE(log.lines("(Error)").contains("FLAC encode: failed to read from input file"));
    EXPECT_EQ(readBytes(out), "the previous take");
    EXPECT_EQ(dirEntries(dir), QStringList{"take.flac"});

    // A folder that does not exist.
    EXPECT_FALSE(encodeFlac(path8(dir + "/missing/take.flac"), reader, 1000, nullptr, nullptr, 16, 5));
    EXPECT_TRUE(log.lines("(Error)").contains("Failed to open FLAC output file"));
}

TEST(FlacEncode, ThreadCountZeroMeansEveryHardwareThread)
{
    EXPECT_EQ(flacEncoderThreads(), 3);
    setFlacEncoderThreads(0);
    EXPECT_EQ(flacEncoderThreads(), int(std::max(1u, std::thread::hardware_concurrency())));
    setFlacEncoderThreads(2);
    EXPECT_EQ(flacEncoderThreads(), 2);
    setFlacEncoderThreads(3);
}
