// The spectrum analysis state: column geometry (uncentred and centred), the spectrum at a frame,
// and the long-term average kept incrementally: moves of the column range, fresh starts, the
// average against a fresh sum after many moves, normalisation and the per-column values.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/ColumnGeometry.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectrumAnalysisState.h"
#include "Engine/analysis/WindowFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace SpectrumAnalysisStateTests {

constexpr int rate = 44100;

TEST(ColumnGeometry, FramesToColumnsAndBack)
{
    ColumnGeometry g;
    g.set(1024, 512);
    struct Case
    {
        const char* name;
        FrameRange frames;
        int total;
        bool roundUp, centred;
        FrameRange columns, covered;
    };
    const Case cases[] = {
        {"uncentred", {0, 4096}, 10000, false, false, {2, 9}, {0, 4096}},
        {"centred", {0, 4096}, 10000, false, true, {1, 8}, {0, 4096}},
        // The range reaches past the end: the last column is limited by the total, rounded down
        // or (an incomplete last column counts) up.
        {"to the end, rounded down", {0, 20000}, 10000, false, false, {2, 20}, {0, 9728}},
        {"to the end, rounded up", {0, 20000}, 10000, true, false, {2, 21}, {0, 10240}},
        {"before the first window", {-3000, -600}, 10000, false, false, {}, {}},
        {"reversed", {5000, 4000}, 10000, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        const FrameRange columns = g.frameRangeToColumns(c.frames, c.total, c.roundUp, c.centred);
        EXPECT_EQ(columns, c.columns) << c.name;
        EXPECT_EQ(g.framesOfColumns(columns, c.centred), c.covered) << c.name;
    }
    // The columns whose windows overlap [1024, 2048): uncentred windows [512 i - 1024, 512 i),
    // centred ones [512 i - 512, 512 i + 512).
    EXPECT_EQ(g.coveringColumns(FrameRange(1024, 2048), false), FrameRange(3, 6));
    EXPECT_EQ(g.coveringColumns(FrameRange(1024, 2048), true), FrameRange(2, 5));
    EXPECT_EQ(g.coveringColumns(FrameRange(1000, 2048), false), FrameRange(2, 6));
}

// A state over `samples` with an analyzer of `points` points and a window of `window` frames.
struct Rig
{
    Rig(std::vector<float> samples, int window, bool convertToDb, bool normalize = false)
        : source(std::move(samples), rate)
    {
        analyzer.init(4096, window, WindowFunction::Hann, rate, 0.0);
        state.setup(&source, &analyzer, nullptr, window, normalize, true, convertToDb);
        state.setOutput(&output);
    }
    MemorySampleSource source;
    FrequencyAnalyzer analyzer;
    SpectrumAnalysisState state;
    aligned_vector<float> output;
};

std::vector<float> noisyTone(double seconds)
{
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 0.05);
    return MemorySampleSource::generate(seconds, rate, [&](double t) { return 0.4 * std::sin(2 * M_PI * 440.0 * t) + noise(random); });
}

TEST(SpectrumAnalysisState, TheSpectrumAtAFrame)
{
    Rig rig(MemorySampleSource::sine(1000.0, 1.0, rate), 1024, true, true);
    int firstRead = 1;
    rig.source.onRead = [&](int start, int) { firstRead = start; };
    rig.state.computeAt(100, rig.source.getFrameCount());
    EXPECT_EQ(firstRead, -924) << "the window ends at the frame";
    EXPECT_EQ(rig.state.getFrameRange(), FrameRange(-924, 100));
    EXPECT_TRUE(rig.state.getHasResult());
    ASSERT_EQ(rig.output.size(), 2048u);
    EXPECT_FLOAT_EQ(*std::max_element(rig.output.begin(), rig.output.end()), 0.0f) << "normalised to 0 dB";

    rig.state.computeAt(22050, rig.source.getFrameCount());
    const auto peakBin = std::max_element(rig.output.begin(), rig.output.end()) - rig.output.begin();
    EXPECT_NEAR(peakBin * rate / 4096.0, 1000.0, rate / 4096.0);
    EXPECT_NEAR(rig.state.getPeak(), 0.5f, 0.001f);

    rig.state.computeAt(22050, 0);
    EXPECT_FALSE(rig.state.getHasResult()) << "no frames, no result";
}

// The average of the columns [a, b) summed afresh (power).
std::vector<double> freshAverage(Rig& rig, int a, int b)
{
    std::vector<double> sum(2048, 0.0);
    std::vector<float> samples(1024);
    std::vector<float> power(2048);
    for (int c = a; c < b; ++c) {
        rig.source.readFrames(samples.data(), c * rig.state.getDefaultHop() - 1024, 1024, true, false);
        rig.analyzer.computePowerSpectrum(samples.data(), power.data());
        for (size_t k = 0; k < sum.size(); ++k)
            sum[k] += power[k];
    }
    for (double& v : sum)
        v /= (b - a);
    return sum;
}

TEST(ColumnAverage, MovesFreshStartsAndColumnCosts)
{
    struct Case
    {
        const char* name;
        FrameRange to;
        int columnsComputed;
    };
    const Case cases[] = {
        {"a move by two columns removes two and adds two", {12, 22}, 4},
        {"nine removed for one kept: a fresh sum of one column", {15, 16}, 1},
        {"no overlap: a fresh sum", {30, 40}, 10},
        {"growing to the right adds only the new columns", {10, 25}, 5},
    };
    for (const Case& c : cases) {
        Rig rig(noisyTone(1.0), 1024, false);
        ColumnAverage& average = rig.state.getAverage();
        average.setRange(FrameRange(10, 20));
        average.removeColumns();
        average.addColumns(false);
        const int before = rig.source.readCount;
        average.setRange(c.to);
        EXPECT_EQ(average.pendingUpdates, 1) << c.name;
        average.removeColumns();
        average.addColumns(false);
        EXPECT_EQ(rig.source.readCount - before, c.columnsComputed) << c.name;
        EXPECT_EQ(average.currentRange, c.to) << c.name;
        EXPECT_EQ(average.columnCount, c.to.length()) << c.name;
        const std::vector<double> fresh = freshAverage(rig, c.to.start, c.to.end);
        for (size_t k = 0; k < fresh.size(); k += 7)
            EXPECT_NEAR(average.work[k], fresh[k], 1e-9 * std::max(fresh[k], 1e-20)) << c.name << " bin " << k;
    }
}

TEST(ColumnAverage, StaysTheFreshSumAfterManyMoves)
{
    // Dragging a selection about: hundreds of incremental moves, each checked against a fresh sum.
    // Sums are kept in double: after all the additions and subtractions the average still equals
    // the fresh one to about 1e-9 of each bin.
    Rig rig(noisyTone(3.0), 1024, false);
    ColumnAverage& average = rig.state.getAverage();
    std::mt19937 random(5);
    std::uniform_int_distribution<int> step(-6, 6);
    int a = 40;
    int b = 80;
    for (int move = 0; move < 300; ++move) {
        a = std::clamp(a + step(random), 0, 200);
        b = std::clamp(b + step(random), a + 8, 240);
        average.setRange(FrameRange(a, b));
        if (average.pendingUpdates != 0) {
            average.removeColumns();
            average.addColumns(false);
        }
        if (move % 25 != 24)
            continue;
        const std::vector<double> fresh = freshAverage(rig, a, b);
        for (size_t k = 0; k < fresh.size(); k += 5)
            ASSERT_NEAR(average.work[k], fresh[k], 1e-9 * std::max(fresh[k], 1e-20)) << "move " << move << " bin " << k;
        for (size_t k = 0; k < fresh.size(); k += 5)
            ASSERT_NEAR(rig.output[k], fresh[k], 1e-6 * std::max(fresh[k], 1e-20)) << "the float output";
    }
}

TEST(ColumnAverage, NormalisationValuesAndPeaks)
{
    Rig rig(noisyTone(1.0), 1024, true);
    ColumnAverage& average = rig.state.getAverage();
    const IntensityConverter& levels = rig.analyzer.getIntensityConverter();
    struct Case
    {
        double topDb;
        double afterDb;
    };
    // Below -150 dB there is nothing worth normalising.
    for (const Case& c : {Case{-20.0, 0.0}, Case{-160.0, -160.0}, Case{12.0, 0.0}}) {
        average.init(2048, true);
        std::fill(average.sum.begin(), average.sum.end(), levels.toPower(c.topDb - 30.0));
        average.sum[100] = levels.toPower(c.topDb);
        average.columnCount = 1;
        average.finish(true, true);
        EXPECT_NEAR(average.work[100], c.afterDb, 1e-6) << c.topDb;
        EXPECT_NEAR(average.work[5], c.afterDb - 30.0, 1e-6) << c.topDb;
        EXPECT_NEAR(rig.output[100], c.afterDb, 1e-4) << c.topDb;
    }

    average.columnValues = {0.0, 220.0, 230.0};
    average.columnPeaks = {0.1f, 0.7f, 0.3f};
    average.finish(false, false);
    EXPECT_DOUBLE_EQ(average.averageValue, 225.0) << "the unvoiced column does not count";
    EXPECT_EQ(average.maxPeak, 0.7f);
    average.columnCount = 0;
    average.finish(false, true);
    EXPECT_EQ(rig.output[100], 0.0f) << "no columns: zeros";
}

TEST(SpectrumAnalysisState, AverageOverFramesReportsItsFramesAndHasResultOnChange)
{
    Rig rig(noisyTone(2.0), 1024, true);
    rig.state.setAveragingHop(441);
    const int total = rig.source.getFrameCount();
    rig.state.averageRange(FrameRange(0, 44100), total, true);
    EXPECT_TRUE(rig.state.getHasResult());
    // Columns [floor(1024 / 441), ceil(44100 / 441) + 1) = [2, 101): frames from the first
    // window's start to the last column.
    EXPECT_EQ(rig.state.getAverage().currentRange, FrameRange(2, 101));
    EXPECT_EQ(rig.state.getFrameRange(), FrameRange(2 * 441 - 1024, 100 * 441));
    rig.state.averageRange(FrameRange(0, 44100), total, true);
    EXPECT_FALSE(rig.state.getHasResult()) << "the same range again: nothing new";
    rig.state.averageRange(FrameRange(0, 44100), total, false);
    EXPECT_TRUE(rig.state.getHasResult()) << "not incremental: summed afresh";
}

} // namespace SpectrumAnalysisStateTests
