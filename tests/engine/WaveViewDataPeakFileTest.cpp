// The wave summary's peak file: its byte layout, a read that needs no audio, the refusal of damaged,
// hostile and foreign files (the summary then stays as it was), the atomic replace, and the partial
// blocks rebuilt before a summary read from a file grows.
#include "Engine/session/WaveViewData.h"
#include "common/TestMain.h"
#include "fakes/FakeWaveSource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>
#include <functional>

namespace WaveViewDataPeakFileTests {

float wave(int frame, int channel)
{
    return 0.6f * std::sin(0.021f * frame + 2.0f * channel);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

int32_t intAt(const QByteArray& bytes, int offset)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

float floatAt(const QByteArray& bytes, int offset)
{
    float v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

void putInt(QByteArray& bytes, int offset, int32_t v)
{
    std::memcpy(bytes.data() + offset, &v, 4);
}

struct PeakFile : ::testing::Test
{
    QString dir = TestEnv::makeTempDir(QStringLiteral("peaks"));
    QString path = dir + QStringLiteral("/take.1.pf.bin");
    FakeWaveSource stereo{wave, 1300, 2};
};

TEST_F(PeakFile, LayoutIsHeaderThenFiveLevelRecordsPerChannel)
{
    WaveViewData data(&stereo);
    data.resizeLevels(2);
    ASSERT_TRUE(data.initCache(nullptr));
    data.saveCacheFile(path);
    const QByteArray bytes = readAll(path);

    // Per channel: level 0 holds 5 entries, level 1 one, the others none; each record is a count
    // and four arrays of that many floats.
    const int section = (4 + 16 * 5) + (4 + 16 * 1) + 3 * 4;
    ASSERT_EQ(bytes.size(), 20 + 2 * section);
    EXPECT_EQ(bytes.left(4), QByteArray("\xE9\xFF\xFF\xFF", 4));
    EXPECT_EQ(intAt(bytes, 4), 2);
    EXPECT_EQ(intAt(bytes, 8), 2);
    EXPECT_EQ(intAt(bytes, 12), 1300);
    EXPECT_FLOAT_EQ(floatAt(bytes, 16), data.getPeak());
    for (int c = 0; c < 2; ++c) {
        const int at = 20 + c * section;
        const WaveSummaryLevel& level0 = data.channel(c).levels[0];
        EXPECT_EQ(intAt(bytes, at), 5);
        EXPECT_FLOAT_EQ(floatAt(bytes, at + 4), level0.max[0]);
        EXPECT_FLOAT_EQ(floatAt(bytes, at + 4 + 20), level0.min[0]) << "arrays follow one another";
        EXPECT_FLOAT_EQ(floatAt(bytes, at + 4 + 40 + 16), level0.rms[4]);
        EXPECT_FLOAT_EQ(floatAt(bytes, at + 4 + 60), level0.sumSquares[0]);
        EXPECT_EQ(intAt(bytes, at + 84), 1);
        EXPECT_EQ(intAt(bytes, at + 104), 0);
    }

    // An empty track: the header and five zero counts per channel.
    FakeWaveSource nothing(wave, 0, 2);
    WaveViewData empty(&nothing);
    empty.resizeLevels(2);
    ASSERT_TRUE(empty.initCache(nullptr));
    empty.saveCacheFile(path);
    EXPECT_EQ(readAll(path).size(), 20 + 2 * 5 * 4);
}

TEST_F(PeakFile, AReadNeedsNoAudioAndRebuildsThePartialBlocksBeforeGrowing)
{
    FakeWaveSource source(wave, 1300);
    WaveViewData built(&source);
    ASSERT_TRUE(built.initCache(nullptr));
    built.saveCacheFile(path);

    source.reads = 0;
    WaveViewData read(&source);
    ASSERT_TRUE(read.loadCacheFile(path));
    EXPECT_EQ(source.reads, 0);
    EXPECT_EQ(read.getFrameCount(), 1300);
    for (int l = 0; l < WaveViewData::numLevels; ++l)
        EXPECT_EQ(read.channel(0).levels[static_cast<size_t>(l)].max, built.channel(0).levels[static_cast<size_t>(l)].max);

    // The take goes on: both summaries take the same frames and end alike, partial blocks
    // included (the one read from the file takes its last 20 frames from the audio first).
    source.frames = 1800;
    std::vector<float> more(500);
    source.readFrames(more.data(), 1300, 500, true, false);
    built.appendFrames(more.data(), 500, true);
    read.appendFrames(more.data(), 500, true);
    for (int l = 0; l < WaveViewData::numLevels; ++l) {
        EXPECT_EQ(read.channel(0).levels[static_cast<size_t>(l)].max, built.channel(0).levels[static_cast<size_t>(l)].max);
        EXPECT_EQ(read.channel(0).accumulators[static_cast<size_t>(l)].frames,
                  built.channel(0).accumulators[static_cast<size_t>(l)].frames);
    }
    EXPECT_EQ(read.channel(0).levels[0].size(), 7);
}

TEST_F(PeakFile, DamagedHostileAndForeignFilesAreRefusedAndTheSummaryStays)
{
    WaveViewData data(&stereo);
    data.resizeLevels(2);
    ASSERT_TRUE(data.initCache(nullptr));
    data.saveCacheFile(path);
    const QByteArray good = readAll(path);
    const int firstCount = 20;

    FakeWaveSource shorter(wave, 1024, 2);
    const struct
    {
        const char* name;
        std::function<void(QByteArray&)> damage;
        FakeWaveSource* source;
    } cases[] = {
        {"wrong magic", [](QByteArray& b) { putInt(b, 0, -22); }, &stereo},
        {"version 1", [](QByteArray& b) { putInt(b, 4, 1); }, &stereo},
        {"five channels", [](QByteArray& b) { putInt(b, 8, 5); }, &stereo},
        {"no channel", [](QByteArray& b) { putInt(b, 8, 0); }, &stereo},
        {"one channel where the track shows two", [](QByteArray& b) { putInt(b, 8, 1); }, &stereo},
        {"negative frame count", [](QByteArray& b) { putInt(b, 12, -1300); }, &stereo},
        {"frame count of other audio", [](QByteArray& b) { putInt(b, 12, 1301); }, &stereo},
        {"levels that do not fit the frame count", [](QByteArray& b) { putInt(b, 12, 1024); }, &shorter},
        {"count beyond the bytes left", [&](QByteArray& b) { putInt(b, firstCount, 0x7fffffff); }, &stereo},
        {"count read as negative", [&](QByteArray& b) { putInt(b, firstCount, static_cast<int32_t>(0x80000000u)); }, &stereo},
        {"cut in a level", [](QByteArray& b) { b.chop(3); }, &stereo},
        {"header only", [](QByteArray& b) { b.truncate(20); }, &stereo},
        {"cut in the header", [](QByteArray& b) { b.truncate(13); }, &stereo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = good;
        c.damage(bytes);
        writeAll(path, bytes);
        WaveViewData target(c.source);
        target.resizeLevels(2);
        ASSERT_TRUE(target.initCache(nullptr));
        const std::vector<float> before(target.channel(1).levels[0].max.begin(), target.channel(1).levels[0].max.end());
        EXPECT_FALSE(target.loadCacheFile(path));
        EXPECT_EQ(target.getFrameCount(), c.source->frames);
        EXPECT_EQ(std::vector<float>(target.channel(1).levels[0].max.begin(), target.channel(1).levels[0].max.end()),
                  before);
    }
    WaveViewData target(&stereo);
    target.resizeLevels(2);
    EXPECT_FALSE(target.loadCacheFile(dir + QStringLiteral("/missing.pf.bin")));
}

TEST_F(PeakFile, WritingReplacesTheFileWholeOrLeavesNone)
{
    WaveViewData data(&stereo);
    data.resizeLevels(2);
    ASSERT_TRUE(data.initCache(nullptr));

    writeAll(path, QByteArray("junk"));
    data.saveCacheFile(path);
    WaveViewData back(&stereo);
    back.resizeLevels(2);
    EXPECT_TRUE(back.loadCacheFile(path));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("take.1.pf.bin")})
        << "no temporary file stays behind";

    const QString nowhere = dir + QStringLiteral("/gone/take.2.pf.bin");
    data.saveCacheFile(nowhere);
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace WaveViewDataPeakFileTests
