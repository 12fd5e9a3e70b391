// The spectrogram model's steps: what is read and analysed at each dirty level, read sizes and
// buffer offsets of the column runs, a store generation change, new analysis parameters, and no
// read or analysis outside the sample buffer for any window, hop, width or scroll position.
#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"

#include "fakes/FakeColumnAnalyzer.h"
#include "fakes/FakeSampleSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace FreqViewModelSpectrogramTests {

// Each sample holds its frame index (exact in float below 2^24), so a column's first input
// sample tells which frame its window starts at.
std::vector<float> frameIndices(int frames, int channels = 1, float rightFactor = 1.0f)
{
    std::vector<float> v(std::size_t(frames) * channels);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            v[std::size_t(f) * channels + c] = c == 0 ? float(f) : rightFactor * float(f);
    return v;
}

SpectrogramColumnSettings columnSettings()
{
    SpectrogramColumnSettings s;
    s.pixelRows = 30;
    s.bins = 512;
    s.sampleRate = 44100.0;
    s.axis.setNumPixels(30);
    return s;
}

struct Rig
{
    FakeSampleSource source;
    FakeColumnAnalyzer analyzer;
    FreqViewModelSpectrogram model;
    FreqViewModelInput input;

    Rig(int window, int hop, int width, int frames, int channels = 1, float rightFactor = 1.0f)
        : source(44100, channels)
    {
        source.append(frameIndices(frames, channels, rightFactor));
        source.watch(&model.getSamples());
        source.watch(&model.getSubWindowSamples());
        analyzer.watch(&model.getSamples(), window, &model.getSubWindowSamples());
        analyzer.firstSampleInLast = true;
        model.analyzer = &analyzer;
        model.setDataSource(&source);
        model.setColumnSettings(columnSettings(), true);
        input.setDisplayMode(2, 0);
        input.setWindow(window, window / 2);
        input.setHop(hop);
        input.setTotalFrames(frames);
        input.width = width;
        input.visibleColumns = width;
        input.setColumnRange(FrameRange(0, width));
    }

    // One step as the update thread makes it, then the painter takes the columns.
    void step()
    {
        model.update(input, true);
        input.clearDirty();
        model.getColumnStore().publish();
        model.getColumnStore().acquireDisplaySlot();
        model.getColumnStore().releaseDisplaySlot();
    }

    void forget()
    {
        source.takeReads();
        analyzer.calls.clear();
    }
};

TEST(FreqViewModelSpectrogramSteps, NothingNewReadsNothingUntilTheStoreChanges)
{
    Rig rig(1024, 256, 40, 100000);
    rig.step();
    EXPECT_EQ(rig.analyzer.calls.size(), 40u);
    rig.forget();

    rig.input.markDirty(8);
    rig.step();
    EXPECT_TRUE(rig.source.takeReads().empty());
    EXPECT_TRUE(rig.analyzer.calls.empty());

    // A new axis (a new generation of the store): the whole visible range, in one read.
    rig.model.getColumnStore().setAxis(columnSettings().axis);
    rig.step();
    const auto reads = rig.source.takeReads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].start, -512);
    EXPECT_EQ(reads[0].count, 768 + 40 * 256);
    EXPECT_TRUE(reads[0].mono);
    EXPECT_EQ(rig.analyzer.calls.size(), 40u);
}

TEST(FreqViewModelSpectrogramSteps, ScrollingReadsOnlyTheNewColumnsInOneRead)
{
    Rig rig(2048, 512, 10, 1000000);
    rig.step();
    rig.forget();
    rig.input.setColumnRange(FrameRange(4, 14));
    rig.input.applyPendingRange();
    rig.step();
    const auto reads = rig.source.takeReads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].start, 4096); // 10 * 512 - 1024
    EXPECT_EQ(reads[0].count, 3584); // 1536 + 4 * 512
    ASSERT_EQ(rig.analyzer.calls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.analyzer.calls[i].column, 10 + i);
        EXPECT_EQ(rig.analyzer.calls[i].firstSample, float((10 + i) * 512 - 1024));
    }
    EXPECT_EQ(rig.model.ringOffset, 4);
}

TEST(FreqViewModelSpectrogramSteps, ShortWindowsAreReadColumnByColumnInTwoRuns)
{
    // Window 512 below the hop 2048: each column's window is its own block. Scrolling back by 90
    // columns while the file grows by 9 columns gives runs of 90 (backwards) and 9 columns.
    Rig rig(512, 2048, 100, 181 * 2048);
    rig.input.setColumnRange(FrameRange(180, 280));
    rig.step();
    rig.forget();
    rig.source.append(frameIndices(200 * 2048)); // the sample values no longer matter
    rig.input.setTotalFrames(200 * 2048);
    rig.input.setColumnRange(FrameRange(90, 190));
    rig.input.applyPendingRange();
    rig.step();

    EXPECT_EQ(rig.model.secondRangeOffset, 90 * 512);
    // The buffer takes each column's first window; the three more windows that cover its hop are
    // read one by one while it is analysed.
    const auto reads = rig.source.takeReads();
    ASSERT_EQ(reads.size(), 99u * 4);
    EXPECT_EQ(reads[0].start, 90 * 2048 - 256);
    EXPECT_EQ(reads[90].start, 181 * 2048 - 256);
    EXPECT_EQ(reads[99 + 3 * 90 + 2].start, 181 * 2048 - 256 + 3 * 512);
    for (const auto& read : reads)
        EXPECT_EQ(read.count, 512);
    EXPECT_EQ(rig.source.outOfBounds, 0);
    EXPECT_EQ(rig.analyzer.outOfBounds, 0);
    ASSERT_EQ(rig.analyzer.calls.size(), 99u * 4);
    EXPECT_EQ(rig.analyzer.calls[90 * 4].column, 181);
    EXPECT_EQ(rig.analyzer.calls[90 * 4].window, FrameRange(181 * 2048 - 256, 181 * 2048 + 256));
    EXPECT_LE(std::size_t(99 * 512), rig.model.getSamples().size());
}

TEST(FreqViewModelSpectrogramSteps, NewAnalysisParametersReachTheAnalyzer)
{
    Rig rig(2048, 441, 50, 100000);
    rig.input.setLevelRange(-80.0, -10.0); // lowest and highest level
    rig.step();
    EXPECT_EQ(rig.analyzer.levelTop, -10.0);
    EXPECT_EQ(rig.analyzer.levelRange, 70.0);
    EXPECT_EQ(rig.analyzer.resets, 1);
    EXPECT_EQ(rig.analyzer.averagingCount, 441);
    EXPECT_EQ(rig.model.ringSize, 50);

    rig.forget();
    rig.input.markDirty(4); // only the selection
    rig.input.selection = FrameRange(441 * 10, 441 * 20);
    rig.step();
    EXPECT_EQ(rig.analyzer.resets, 1);
    EXPECT_TRUE(rig.analyzer.calls.empty());
    EXPECT_EQ(rig.model.selectionColumns, FrameRange(10, 20));
}

// Zoomed out until a column's hop is longer than its window, one window would show one moment of
// each column's stretch (a vibrato aliases into slow waves): every stretch of the hop is analysed
// and the column keeps the largest level of each value.
TEST(FreqViewModelSpectrogramSteps, ALongHopIsCoveredByWindowsAndKeepsTheirLargestLevels)
{
    struct Case
    {
        int window, hop, windows;
    };
    for (const Case& c : {Case{512, 2048, 4}, Case{512, 1900, 4}, Case{1024, 1024, 1}, Case{64, 8192, 64}}) {
        Rig rig(c.window, c.hop, 12, 40 * c.hop);
        rig.model.update(rig.input, true);
        const std::string what = std::to_string(c.window) + "/" + std::to_string(c.hop);
        ASSERT_EQ(rig.analyzer.calls.size(), std::size_t(12 * c.windows)) << what;
        EXPECT_EQ(rig.analyzer.outOfBounds, 0) << what;
        EXPECT_EQ(rig.source.outOfBounds, 0) << what;
        ColumnSlot& slot = *rig.model.getColumnStore().writeSlot();
        const int values = slot.valuesPerColumn();
        ASSERT_GT(values, 1);
        for (int column = 1; column < 12; ++column) {
            const int first = column * c.hop - c.window / 2;
            for (int k = 0; k < c.windows; ++k) {
                const auto& call = rig.analyzer.calls[std::size_t(column * c.windows + k)];
                const int start = first + int(std::llround(double(k) * c.hop / c.windows));
                EXPECT_EQ(call.window, FrameRange(start, start + c.window)) << what << " column " << column << " window " << k;
                EXPECT_EQ(call.firstSample, float(start)) << what << " column " << column << " window " << k;
            }
            // Each window's first frame lands in the last value: the largest is the last window's.
            const int last = first + int(std::llround(double(c.windows - 1) * c.hop / c.windows));
            EXPECT_EQ(slot.columnData(column)[values - 1], float(last)) << what << " column " << column;
            EXPECT_EQ(slot.columnData(column)[0], float(column)) << what << " column " << column;
        }
    }
}

// The painter spreads the ring over the pane, so the ring must be as wide as the view: a pane
// that changed width (the layout's setVisibleColumns, or a width copied in by the update thread
// after the change was merged away) gets a ring of its width with every column computed anew.
TEST(FreqViewModelSpectrogramSteps, TheRingFollowsTheViewWidth)
{
    struct Case
    {
        const char* how;
        bool throughLayout;
    };
    for (const Case& c : {Case{"setVisibleColumns", true}, Case{"width without a changed analysis", false}}) {
        Rig rig(1024, 256, 40, 100000);
        rig.step();
        ASSERT_EQ(rig.model.ringSize, 40);
        rig.forget();
        if (c.throughLayout) {
            rig.input.setVisibleColumns(56, 0);
            EXPECT_TRUE(rig.input.analysisChanged) << c.how;
        } else {
            rig.input.width = 56;
            rig.input.visibleColumns = 56;
            rig.input.setColumnRange(FrameRange(0, 56));
        }
        rig.input.applyPendingRange();
        rig.model.update(rig.input, true);
        EXPECT_EQ(rig.model.ringSize, 56) << c.how;
        EXPECT_EQ(rig.model.ringOffset, 0) << c.how;
        ColumnSlot* slot = rig.model.getColumnStore().writeSlot();
        EXPECT_EQ(slot->ringSize, 56) << c.how;
        EXPECT_TRUE(slot->fullRefresh) << c.how;
        EXPECT_EQ(rig.analyzer.calls.size(), 56u) << c.how;
    }
}

// The reads are mixed to mono, so the columns step through mono frames whatever the channel
// count of the file.
TEST(FreqViewModelSpectrogramSteps, StereoFilesAreAnalysedAtTheRightFrames)
{
    Rig rig(1024, 512, 20, 50000, 2, 3.0f); // left f, right 3f: mono 2f
    rig.step();
    ASSERT_EQ(rig.analyzer.calls.size(), 20u);
    for (int c = 1; c < 20; ++c)
        EXPECT_EQ(rig.analyzer.calls[c].firstSample, 2.0f * float(c * 512 - 512)) << c;
    EXPECT_EQ(rig.model.channels, 2);
}

TEST(FreqViewModelSpectrogramSteps, DisabledModelKeepsTheRangesButComputesNothing)
{
    Rig rig(1024, 512, 20, 50000);
    rig.model.setColumnSettings(columnSettings(), false);
    rig.step();
    EXPECT_TRUE(rig.analyzer.calls.empty());
    EXPECT_TRUE(rig.source.takeReads().empty());
    EXPECT_EQ(rig.model.columnRange, FrameRange(0, 20));
}

// Whatever the window, hop, width and the columns asked for, every read lands in the sample
// buffer, every analysed window lies inside it, no step analyses more columns than the view is
// wide, and every analysed column lies in the file.
TEST(FreqViewModelSpectrogramBounds, NoReadOrAnalysisOutsideTheBuffer)
{
    struct Case
    {
        int window, hop, width;
    };
    const Case cases[] = {
        {2048, 512, 100}, {512, 2048, 100}, {1024, 1024, 64}, {8192, 1, 50}, {4096, 100, 1},
        {2048, 4096, 3},  {256, 7, 333},    {2048, 512, 0},   {1, 1, 10},
    };
    const int frames = 300000;
    for (const Case& c : cases) {
        Rig rig(c.window, c.hop, c.width, frames);
        const int total = frames / c.hop;
        const int w = std::max(c.width, 1);
        // Scroll positions: small steps both ways, jumps, past both ends, ranges longer than the
        // view, a growing and a shrinking file, a new hop.
        const FrameRange ranges[] = {
            {0, c.width},           {3, c.width + 3},        {1, c.width + 1},     {total - w / 2, total + w / 2},
            {-40, c.width - 40},    {0, 3 * c.width + 5},    {total + 10, total + 10 + c.width},
            {w / 3, w / 3 + c.width}, {2 * w, 2 * w + c.width}, {5, 5 + 2 * c.width + 1},
        };
        int stepIndex = 0;
        for (const FrameRange& r : ranges) {
            if (stepIndex == 4)
                rig.input.setIsRecording(true);
            if (stepIndex == 6)
                rig.input.setTotalFrames(frames / 2);
            if (stepIndex == 8)
                rig.input.setHop(c.hop + 3);
            rig.input.pendingColumnRange = r; // straight in, unclamped
            rig.input.markDirty(3);
            rig.step();
            rig.input.applyPendingRange();
            EXPECT_EQ(rig.source.outOfBounds, 0) << c.window << "/" << c.hop << "/" << c.width << " step " << stepIndex;
            EXPECT_EQ(rig.analyzer.outOfBounds, 0) << c.window << "/" << c.hop << "/" << c.width << " step " << stepIndex;
            std::set<int> analysed;
            for (const auto& call : rig.analyzer.calls)
                analysed.insert(call.column);
            EXPECT_LE(analysed.size(), std::size_t(std::max(c.width, 0)))
                << c.window << "/" << c.hop << "/" << c.width << " step " << stepIndex;
            for (const auto& call : rig.analyzer.calls) {
                EXPECT_GE(call.column, 0);
                EXPECT_LT(call.column, rig.input.totalColumns);
            }
            EXPECT_GE(rig.model.ringOffset, 0);
            EXPECT_LE(rig.model.ringOffset, std::max(rig.model.ringSize - 1, 0));
            rig.forget();
            ++stepIndex;
        }
    }
}

} // namespace FreqViewModelSpectrogramTests
