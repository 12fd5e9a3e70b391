// The wave summary of a real hour of 48 kHz audio through the media cache: built once from the
// file (its peak file written under a name made from the program's own parts in the cache folder),
// then opened again from the peak file without reading the audio at all.
#include "FileManagerTestSupport.h"
#include "MarkerDBOpenTestSupport.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/WaveViewData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/TestMain.h"
#include "common/TestWav.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <vector>

using namespace FileManagerTestSupport;
using namespace MarkerDBTestSupport;

namespace WaveViewDataHourTests {

constexpr int rate = 48000;
constexpr int hourFrames = 3600 * rate;

// Writes an hour of a 16-bit mono tone whose level rises and falls once a minute, in steps of a
// second (the writer goes block by block: the whole file would not fit in memory as one buffer).
bool writeHour(const std::string& path)
{
    double level = 0.0;
    return TestWav::write(path, {.rate = rate}, hourFrames, [&level](int frame, int) {
        const int i = frame % rate;
        if (i == 0)
            level = 0.2 + 0.7 * std::fabs(std::sin(frame / rate * 3.14159265 / 60.0));
        return static_cast<short>(32767 * level * std::sin(2 * 3.14159265 * 220.0 * i / rate));
    });
}

// The file store, counting what the summary reads of it.
class CountingSource : public WaveViewModelDataSource
{
public:
    explicit CountingSource(FileManager& store) : store(store) {}
    int getFrameCount() override { return store.getFrameCount(); }
    int getReadChannelCount() override { return store.getReadChannelCount(); }
    int getSampleRate() override { return store.getSampleRate(); }
    void readFrames(float* destination, int start, int count, bool mono, bool alternate) override
    {
        ++reads;
        store.readFrames(destination, start, count, mono, alternate);
    }
    FileManager& store;
    long long reads = 0;
};

TEST(WaveSummaryOfAnHour, IsBuiltOnceThenReadFromItsPeakFileWithoutTouchingTheAudio)
{
    const QString sources = TestEnv::makeTempDir(QStringLiteral("hour"));
    const std::string wav = (sources + QStringLiteral("/An Hour.wav")).toStdString();
    ASSERT_TRUE(writeHour(wav));
    Store store(RecordingFormat::Mono);
    ASSERT_TRUE(store.fm->openForReading(wav, true, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(store.fm->getFrameCount(), hourFrames);

    MarkerDB db;
    ASSERT_TRUE(db.openOrCreateFileMarkerDB(freshPath().c_str()));
    Options::SkarnelOptions options;
    MediaFileCache cache(&options, &db);
    cache.setFolder(TestEnv::makeTempDir(QStringLiteral("cachebase")));

    CountingSource first(*store.fm);
    WaveViewData built(&first);
    MediaCacheEntry entry(wav, &cache, &db);
    ASSERT_TRUE(cache.loadOrBuild(entry, built, nullptr));
    EXPECT_EQ(first.reads, hourFrames / 256) << "the audio is read once, a block of 256 frames at a time";
    ASSERT_TRUE(entry.hasPeakFile());
    const QFileInfo peakFile(entry.peakFilePath());
    EXPECT_EQ(peakFile.absolutePath() + QLatin1Char('/'), cache.folder());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^An Hour\\.[A-Za-z0-9]{6}\\.%1\\.pf\\.bin$").arg(entry.fileId))
                    .match(peakFile.fileName())
                    .hasMatch())
        << peakFile.fileName().toStdString();
    const std::vector<int> sizes = {675000, 168750, 42187, 10546, 2636};
    for (int l = 0; l < WaveViewData::numLevels; ++l)
        EXPECT_EQ(built.channel(0).levels[static_cast<size_t>(l)].size(), sizes[static_cast<size_t>(l)]);

    CountingSource second(*store.fm);
    WaveViewData reopened(&second);
    MediaCacheEntry again(wav, &cache, &db);
    ASSERT_TRUE(cache.loadOrBuild(again, reopened, nullptr));
    EXPECT_EQ(second.reads, 0) << "nothing of the audio is read";
    EXPECT_EQ(reopened.getFrameCount(), hourFrames);
    for (int l = 0; l < WaveViewData::numLevels; ++l) {
        const WaveSummaryLevel& a = built.channel(0).levels[static_cast<size_t>(l)];
        const WaveSummaryLevel& b = reopened.channel(0).levels[static_cast<size_t>(l)];
        EXPECT_EQ(a.max, b.max) << "level " << l;
        EXPECT_EQ(a.min, b.min) << "level " << l;
        EXPECT_EQ(a.rms, b.rms) << "level " << l;
    }

    // A column of a minute answers the same from either summary: the loudest minute peaks near 0.9.
    std::vector<WaveColumnSummary> columns(60), reread(60);
    built.fillColumns(60 * rate, FrameRange(0, 60), 0, columns, {60, 0}, 0);
    reopened.fillColumns(60 * rate, FrameRange(0, 60), 0, reread, {60, 0}, 0);
    EXPECT_EQ(second.reads, 0);
    EXPECT_EQ(columns[30].max, reread[30].max);
    EXPECT_NEAR(columns[30].max, 0.9, 0.01);
}

} // namespace WaveViewDataHourTests
