// The wave summary: level sizes and partial blocks after a build, growth by appending and by a
// recorded take (equal to a build of the same audio), the level a column is answered from, edits
// (block-aligned removals read nothing), frames past the source's end summarised as silence, and the peaks.
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/session/WaveViewData.h"
#include "fakes/FakeWaveSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace WaveViewDataTests {

// Block b of 256 frames holds the constant (b + 1) / 1000: every level entry tells which blocks
// it covers.
float blockValue(int frame, int)
{
    return static_cast<float>(frame / 256 + 1) / 1000.0f;
}

// A signal whose blocks have distinct extremes, RMS and zero crossings.
float wave(int frame, int channel)
{
    return 0.8f * std::sin(0.013f * frame + channel) * (0.5f + 0.5f * std::sin(0.0007f * frame));
}

std::vector<int> levelSizes(const WaveViewData& data, int channel = 0)
{
    std::vector<int> sizes;
    for (const WaveSummaryLevel& level : data.channel(channel).levels)
        sizes.push_back(level.size());
    return sizes;
}

std::vector<int> tailFrames(const WaveViewData& data, int channel = 0)
{
    std::vector<int> frames;
    for (const WaveSummaryAccumulator& acc : data.channel(channel).accumulators)
        frames.push_back(acc.frames);
    return frames;
}

// Every level entry and partial block of the two summaries agrees (sums within float rounding).
void expectSameSummary(const WaveViewData& a, const WaveViewData& b)
{
    ASSERT_EQ(a.getNumLanes(), b.getNumLanes());
    EXPECT_EQ(a.getFrameCount(), b.getFrameCount());
    for (int c = 0; c < a.getNumLanes(); ++c) {
        for (int l = 0; l < WaveViewData::numLevels; ++l) {
            const WaveSummaryLevel& x = a.channel(c).levels[static_cast<size_t>(l)];
            const WaveSummaryLevel& y = b.channel(c).levels[static_cast<size_t>(l)];
            ASSERT_EQ(x.size(), y.size()) << "level " << l;
            for (int k = 0; k < x.size(); ++k) {
                const size_t i = static_cast<size_t>(k);
                EXPECT_EQ(x.max[i], y.max[i]) << "level " << l << " entry " << k;
                EXPECT_EQ(x.min[i], y.min[i]) << "level " << l << " entry " << k;
                EXPECT_NEAR(x.sumSquares[i], y.sumSquares[i], 1e-4 * (1.0 + x.sumSquares[i]));
                EXPECT_NEAR(x.rms[i], y.rms[i], 1e-5);
            }
        }
        for (int l = 0; l < WaveViewData::numLevels; ++l) {
            const WaveSummaryAccumulator& x = a.channel(c).accumulators[static_cast<size_t>(l)];
            const WaveSummaryAccumulator& y = b.channel(c).accumulators[static_cast<size_t>(l)];
            EXPECT_EQ(x.frames, y.frames) << "tail of level " << l;
            if (x.frames > 0) {
                EXPECT_EQ(x.max, y.max);
                EXPECT_EQ(x.min, y.min);
                EXPECT_NEAR(x.sumSquares, y.sumSquares, 1e-4 * (1.0 + x.sumSquares));
            }
        }
    }
}

class Progress : public WaveViewLoadListener
{
public:
    void onLoadStartedId(int id) override { titles.push_back(id); }
    bool onLoadProgress(double percent) override
    {
        ++calls;
        last = percent;
        return calls < cancelAfter;
    }
    std::vector<int> titles;
    int calls = 0;
    int cancelAfter = 1 << 30;
    double last = -1.0;
};

TEST(WaveViewData, LevelSizesAndPartialBlocksAfterABuild)
{
    const struct
    {
        int frames;
        std::vector<int> sizes;
        std::vector<int> tails;
    } cases[] = {
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        // 44 frames after block 0; block 0 waits in the level-1 tail.
        {300, {1, 0, 0, 0, 0}, {44, 256, 0, 0, 0}},
        // Level 0 block 272 waits for level 1, level 2 block 16 for level 3.
        {70000, {273, 68, 17, 4, 1}, {112, 256, 0, 4096, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        FakeWaveSource source(wave, c.frames);
        WaveViewData data(&source);
        Progress progress;
        ASSERT_TRUE(data.initCache(&progress));
        EXPECT_EQ(levelSizes(data), c.sizes);
        EXPECT_EQ(tailFrames(data), c.tails);
        EXPECT_EQ(data.getFrameCount(), c.frames);
        if (c.frames < 256) {
            EXPECT_TRUE(progress.titles.empty()) << "nothing to report for an empty level 0";
        } else {
            EXPECT_EQ(progress.titles, std::vector<int>{73});
            EXPECT_EQ(progress.calls, c.frames / 256);
        }
    }

    // An entry of level L covers four of level L - 1; its RMS is over its own frames.
    FakeWaveSource source(blockValue, 70000);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    const WaveSummaryLevel& level2 = data.channel(0).levels[2];
    EXPECT_FLOAT_EQ(level2.max[3], 64.0f / 1000.0f); // blocks 48 .. 63
    EXPECT_FLOAT_EQ(level2.min[3], 49.0f / 1000.0f);
    const WaveSummaryLevel& level0 = data.channel(0).levels[0];
    EXPECT_FLOAT_EQ(level0.rms[5], 6.0f / 1000.0f);
    EXPECT_FLOAT_EQ(data.getPeak(), 274.0f / 1000.0f) << "the tail's frames count for the peak query";
}

TEST(WaveViewData, ACancelledBuildReportsIt)
{
    FakeWaveSource source(wave, 10 * 256);
    WaveViewData data(&source);
    Progress progress;
    progress.cancelAfter = 3;
    EXPECT_FALSE(data.initCache(&progress));
    EXPECT_EQ(progress.calls, 3);
    EXPECT_EQ(levelSizes(data)[1], 0) << "the upper levels are not derived";
}

TEST(WaveViewData, AppendingCompletesBlocksAndLevels)
{
    // 300 frames, then 212 more complete the second block: level 0 gets it, the level-1 tail
    // holds both blocks.
    FakeWaveSource source(blockValue, 300);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    std::vector<float> more(212);
    for (int i = 0; i < 212; ++i)
        more[static_cast<size_t>(i)] = 0.9f;
    data.appendFrames(more.data(), 212, true);
    EXPECT_EQ(data.getFrameCount(), 512);
    EXPECT_EQ(levelSizes(data), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(tailFrames(data), (std::vector<int>{0, 512, 0, 0, 0}));
    EXPECT_FLOAT_EQ(data.channel(0).levels[0].max[1], 0.9f);
    EXPECT_FLOAT_EQ(data.channel(0).levels[0].min[1], 2.0f / 1000.0f) << "the block's first 44 frames";

    // A take appended in uneven pieces ends as the same summary as a build of the whole take,
    // every level and partial block included; stereo keeps its channels apart.
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const int total = 3 * 65536 + 70000;
        FakeWaveSource whole(wave, total, channels);
        WaveViewData built(&whole);
        built.resizeLevels(channels);
        ASSERT_TRUE(built.initCache(nullptr));

        FakeWaveSource empty(wave, 0, channels);
        WaveViewData grown(&empty);
        grown.resizeLevels(channels);
        ASSERT_TRUE(grown.initCache(nullptr));
        std::vector<float> block;
        for (int start = 0, step = 1; start < total; start += step, step = step * 7 % 5003 + 1) {
            const int n = std::min(step, total - start);
            block.resize(static_cast<size_t>(n) * channels);
            whole.readFrames(block.data(), start, n, false, false);
            grown.appendFrames(block.data(), n, true);
        }
        expectSameSummary(built, grown);
    }
}

TEST(WaveViewData, ARecordedTakeEndsAsTheSummaryOfItsAudio)
{
    // The recorder hands over the mono mix while the source already holds the take's channels:
    // one summary channel takes the mix, two take the source's channels apart.
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const int total = 2 * 65536 + 9000;
        FakeWaveSource whole(wave, total, channels);
        WaveViewData built(&whole);
        built.resizeLevels(channels);
        ASSERT_TRUE(built.initCache(nullptr));

        FakeWaveSource growing(wave, 0, channels);
        WaveViewData take(&growing);
        take.resizeLevels(channels);
        ASSERT_TRUE(take.initCache(nullptr));
        std::vector<float> mono;
        for (int start = 0, step = 1; start < total; start += step, step = step * 7 % 4099 + 1) {
            const int n = std::min(step, total - start);
            mono.resize(static_cast<size_t>(n));
            whole.readFrames(mono.data(), start, n, true, false);
            growing.frames = start + n;
            take.appendTakeFrames(mono.data(), n);
        }
        expectSameSummary(built, take);
    }
}

TEST(WaveViewData, ColumnsComeFromTheCoarsestLevelThatFitsOrFromTheSamples)
{
    // 200000 frames of constant blocks: a column's extremes tell which blocks answered it.
    FakeWaveSource source(blockValue, 200000);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    const struct
    {
        int framesPerColumn;
        bool readsSamples;
        float max; // of column 0
    } cases[] = {
        {256, true, 1.0f / 1000},     // the column's own samples
        {257, false, 2.0f / 1000},    // level 0: blocks 0 and 1
        {1024, false, 4.0f / 1000},   // level 0: blocks 0 .. 3
        {1025, false, 8.0f / 1000},   // level 1: its blocks 0 and 1 (level-0 blocks 0 .. 7)
        {65536, false, 256.0f / 1000}, // level 3: blocks 0 .. 3
        {65537, false, 512.0f / 1000}, // level 4: blocks 0 and 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesPerColumn);
        std::vector<WaveColumnSummary> ring(4);
        const int before = source.reads;
        data.fillColumns(c.framesPerColumn, FrameRange(0, 1), 0, ring, {4, 0}, 0);
        EXPECT_EQ(source.reads > before, c.readsSamples);
        EXPECT_FLOAT_EQ(ring[0].max, c.max);
        EXPECT_FLOAT_EQ(ring[0].min, 1.0f / 1000);
        EXPECT_EQ(ring[0].firstFrame, 0);
        EXPECT_EQ(ring[0].endFrame, c.framesPerColumn);
    }

    // Columns land in their ring slots (column c in (c - 2 + 5) mod 8); from the first column past
    // the level's blocks on, the records are left as they were.
    std::vector<WaveColumnSummary> ring(8);
    for (WaveColumnSummary& r : ring)
        r.max = 42.0f;
    const int p = 50000; // level 3; its 12 blocks end at frame 196608
    data.fillColumns(p, FrameRange(2, 8), 2, ring, {8, 5}, 0);
    EXPECT_EQ(ring[5].firstFrame, 100000);
    EXPECT_EQ(ring[6].firstFrame, 150000);
    EXPECT_FLOAT_EQ(ring[6].max, 768.0f / 1000) << "up to the level's last block";
    for (int slot : {7, 0, 1, 2})
        EXPECT_EQ(ring[static_cast<size_t>(slot)].max, 42.0f) << "slot " << slot;
    EXPECT_FLOAT_EQ(ring[5].rms, data.channel(0).levels[3].rms[9]) << "the loudest block's RMS";

    // Peak in dB: -150 for silence, 0 at full scale.
    FakeWaveSource levels([](int frame, int) { return frame < 256 ? 0.0f : (frame < 512 ? 1.0f : -0.5f); }, 768);
    WaveViewData loud(&levels);
    std::vector<WaveColumnSummary> three(3);
    loud.fillColumns(256, FrameRange(0, 3), 0, three, {3, 0}, 0);
    EXPECT_FLOAT_EQ(three[0].peakDb, -150.0f);
    EXPECT_FLOAT_EQ(three[1].peakDb, 0.0f);
    EXPECT_NEAR(three[2].peakDb, -6.0206f, 1e-3);
}

TEST(WaveViewData, BlockAlignedRemovalShiftsTheLevelsWithoutReading)
{
    const int frames = 16 * 256;
    FakeWaveSource source(blockValue, frames);
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));

    // The audio after the edit: blocks 2 and 3 are gone.
    source.sample = [](int frame, int c) { return blockValue(frame < 512 ? frame : frame + 512, c); };
    source.frames = frames - 512;
    source.reads = 0;
    data.onFramesRemoved(FrameRange(512, 1024), frames - 512);
    EXPECT_EQ(source.reads, 0);
    EXPECT_EQ(levelSizes(data)[0], 14);
    EXPECT_FLOAT_EQ(data.channel(0).levels[0].max[2], 5.0f / 1000);
    WaveViewData fresh(&source);
    ASSERT_TRUE(fresh.initCache(nullptr));
    expectSameSummary(fresh, data);

    // Not aligned: the blocks from the edit to the end are read again.
    source.sample = [](int frame, int c) { return frame < 500 ? blockValue(frame, c) : 0.25f; };
    source.frames = frames - 512 - 500;
    source.reads = 0;
    data.onFramesRemoved(FrameRange(500, 1000), frames - 512 - 500);
    EXPECT_GT(source.reads, 0);
    WaveViewData again(&source);
    ASSERT_TRUE(again.initCache(nullptr));
    expectSameSummary(again, data);
}

TEST(WaveViewData, EditsAgreeWithABuildOfTheEditedAudio)
{
    const int frames = 40 * 256 + 77;
    const auto edited = [](int delta) {
        return [delta](int frame, int c) { return wave(frame + delta, c); };
    };
    const struct
    {
        const char* name;
        std::function<void(WaveViewData&, FakeWaveSource&)> edit;
    } cases[] = {
        {"insert", [&](WaveViewData& d, FakeWaveSource& s) {
             s.sample = [](int frame, int c) { return frame < 1000 ? wave(frame, c) : (frame < 1300 ? 0.5f : wave(frame - 300, c)); };
             s.frames = frames + 300;
             d.onFramesInserted(FrameRange(1000, 1300), frames + 300);
         }},
        {"crop aligned", [&](WaveViewData& d, FakeWaveSource& s) {
             s.sample = edited(512);
             s.frames = 4096 - 512;
             d.onCropped(FrameRange(512, 4096), 4096 - 512);
         }},
        {"crop", [&](WaveViewData& d, FakeWaveSource& s) {
             s.sample = edited(300);
             s.frames = 5000 - 300;
             d.onCropped(FrameRange(300, 5000), 5000 - 300);
         }},
        {"modify", [&](WaveViewData& d, FakeWaveSource& s) {
             s.sample = [](int frame, int c) { return frame >= 2000 && frame < 2100 ? -0.7f : wave(frame, c); };
             d.onFramesModified(FrameRange(2000, 2100));
         }},
        {"replace aligned", [&](WaveViewData& d, FakeWaveSource& s) {
             s.sample = [](int frame, int c) { return frame >= 1024 && frame < 1536 ? 0.3f : wave(frame < 1024 ? frame : frame + 256, c); };
             s.frames = frames - 256;
             d.onFramesReplaced(FrameRange(1024, 1792), 512, frames - 256);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWaveSource source(wave, frames);
        WaveViewData data(&source);
        ASSERT_TRUE(data.initCache(nullptr));
        c.edit(data, source);
        WaveViewData fresh(&source);
        ASSERT_TRUE(fresh.initCache(nullptr));
        expectSameSummary(fresh, data);
    }
}

TEST(WaveViewData, FramesPastTheSourcesEndAreSilence)
{
    // A source that leaves 9.0 where a read runs past its end: the summary never shows it.
    FakeWaveSource source(blockValue, 1000);
    source.untidyPastEnd = true;
    WaveViewData data(&source);
    ASSERT_TRUE(data.initCache(nullptr));
    EXPECT_FLOAT_EQ(data.channel(0).accumulators[0].max, 4.0f / 1000);

    std::vector<WaveColumnSummary> ring(2);
    data.fillColumns(200, FrameRange(4, 6), 4, ring, {2, 0}, 0);
    EXPECT_FLOAT_EQ(ring[0].max, 4.0f / 1000);
    EXPECT_FLOAT_EQ(ring[1].max, 0.0f) << "column 5 lies wholly past the audio";
    EXPECT_FLOAT_EQ(ring[1].peakDb, -150.0f);
    std::vector<float> samples;
    data.readChannelRange(FrameRange(990, 1010), samples, 0);
    EXPECT_FLOAT_EQ(samples[9], 4.0f / 1000);
    EXPECT_FLOAT_EQ(samples[10], 0.0f);

    // A take appended beyond what the source can read yet, then recomputed.
    std::vector<float> take(600, 0.5f);
    data.appendFrames(take.data(), 600, true);
    data.onFramesModified(FrameRange(0, 1600));
    EXPECT_FLOAT_EQ(data.channel(0).levels[0].max[5], 0.0f);
    EXPECT_LT(data.computeMinMax(FrameRange(0, 1600)), 1.0f);
}

TEST(WaveViewData, PeaksOverRangesAndChannels)
{
    FakeWaveSource stereo([](int frame, int c) { return c == 0 ? (frame == 10 ? 0.5f : 0.1f) : -0.75f; }, 50000, 2);
    WaveViewData data(&stereo);
    float left = -1.0f;
    float right = -1.0f;
    EXPECT_FLOAT_EQ(data.computeChannelMinMax(FrameRange(0, 50000), &left, &right), 0.75f);
    EXPECT_FLOAT_EQ(left, 0.5f);
    EXPECT_FLOAT_EQ(right, 0.75f);
    EXPECT_FLOAT_EQ(data.computeMinMax(FrameRange(11, 50000)), 0.75f);
    EXPECT_FLOAT_EQ(data.computeChannelMinMax(FrameRange(5, 5), &left, &right), 0.0f);
    EXPECT_FLOAT_EQ(left, 0.0f);

    // Two summary channels keep the channels apart; one mixes them.
    data.resizeLevels(2);
    ASSERT_TRUE(data.initCache(nullptr));
    EXPECT_FLOAT_EQ(data.channel(0).levels[0].max[0], 0.5f);
    EXPECT_FLOAT_EQ(data.channel(1).levels[0].min[0], -0.75f);
    data.resizeLevels(1);
    ASSERT_TRUE(data.initCache(nullptr));
    EXPECT_FLOAT_EQ(data.channel(0).levels[0].min[0], -0.325f);
    EXPECT_FLOAT_EQ(data.getPeak(), 0.325f);
}

} // namespace WaveViewDataTests
