// The spectrum analysis state: column geometry (uncentred and centred), the spectrum at a frame,
// and the long-term average kept incrementally: moves of the column range, fresh starts, the
// average against a fresh sum after many moves, normalisation and the per-column values; a long
// average (summed on several threads) against a double-precision reference of its definition.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/ColumnGeometry.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectrumAnalysisState.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/settings/AnalyzerData.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <cfloat>
#include <complex>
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

// In-place radix-2 transform of a power-of-two length, in double: the reference's own FFT, so the
// reference shares nothing with the program's single-precision transform.
void referenceFft(std::vector<std::complex<double>>& x)
{
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * M_PI / double(len);
        for (size_t i = 0; i < n; i += len) {
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> w = std::polar(1.0, angle * double(k));
                const std::complex<double> u = x[i + k];
                const std::complex<double> v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
}

// The long-term average spectrum of frames [0, total) by its definition: the columns the state
// averaged, each window of frames [c hop - W, c hop) (zeros outside the signal) times the
// symmetric Blackman-Nuttall window, zero-padded to the transform size; the mean of the powers
// |X_k|^2, in dB with the analyzer's reference.
std::vector<double> referenceLtasDb(const std::vector<float>& x, const FrameRange& columns, int hop, int window,
                                    int points, double dbReference)
{
    std::vector<double> w(static_cast<size_t>(window));
    for (int k = 0; k < window; ++k) {
        const double t = 2.0 * M_PI * k / (window - 1);
        w[static_cast<size_t>(k)] = 0.3635819 - 0.4891775 * std::cos(t) + 0.1365995 * std::cos(2 * t) - 0.0106411 * std::cos(3 * t);
    }
    std::vector<double> sum(static_cast<size_t>(points / 2), 0.0);
    std::vector<std::complex<double>> frame(static_cast<size_t>(points));
    for (int c = columns.start; c < columns.end; ++c) {
        std::fill(frame.begin(), frame.end(), 0.0);
        for (int k = 0; k < window; ++k) {
            const long f = long(c) * hop - window + k;
            if (f >= 0 && f < long(x.size()))
                frame[static_cast<size_t>(k)] = double(x[static_cast<size_t>(f)]) * w[static_cast<size_t>(k)];
        }
        referenceFft(frame);
        for (size_t k = 0; k < sum.size(); ++k)
            sum[k] += std::norm(frame[k]);
    }
    for (double& v : sum)
        v = 10.0 * std::log10(std::max(v / columns.length(), double(FLT_MIN))) + dbReference;
    return sum;
}

TEST(ColumnAverage, ALongAverageAgreesWithItsDefinitionWhateverTheThreads)
{
    // 13 s at the program's default analysis (8192 points, a Blackman-Nuttall window of 3680
    // frames, 60 columns a second as the session sets the spectrum pane up): about 780 columns,
    // so the range is summed in blocks on the thread pool. Bins within 100 dB of the peak agree
    // with the double-precision reference to 0.001 dB (single precision leaves about 1e-5), and
    // the pool's size changes nothing beyond rounding.
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<float> x = MemorySampleSource::harmonicTone(196.0, 13.0, rate);
    for (float& v : x)
        v += static_cast<float>(noise(random));
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();

    std::vector<std::vector<float>> levels;
    FrameRange columns;
    std::vector<double> reference;
    for (int poolSize : {std::max(threads, 4), 1}) {
        pool->setMaxThreadCount(poolSize);
        MemorySampleSource source(x, rate);
        const Options::AnalyzerData settings;
        FrequencyAnalyzer analyzer;
        analyzer.configure(settings, 1, rate);
        ASSERT_EQ(analyzer.getPoints(), 8192);
        FreqViewModelSpectrum model;
        model.setup(&source, &analyzer, nullptr, false, 60.0, settings.ltasDuration, 0.0, false);
        model.averageRangeInto(FrameRange(0, source.getFrameCount()), source.getFrameCount());
        const SpectrumAnalysisState& state = model.getPrimaryState();
        ASSERT_TRUE(state.getHasResult());
        columns = state.getAverage().currentRange;
        ASSERT_GE(columns.length(), ColumnAverage::bulkColumns) << "long enough to be summed in blocks";
        EXPECT_EQ(state.getAverage().columnCount, columns.length());
        EXPECT_EQ(source.readCount.load(), columns.length()) << "each column read once";
        float loudest = 0.0f;
        for (float v : x)
            loudest = std::max(loudest, std::fabs(v));
        EXPECT_EQ(state.getPeak(), loudest) << "the columns cover the whole signal";
        levels.emplace_back(state.getOutput()->begin(), state.getOutput()->end());
        if (reference.empty())
            reference = referenceLtasDb(x, columns, state.geometry().hop, state.getWindowLength(), analyzer.getPoints(),
                                        analyzer.getDBReference());
    }
    pool->setMaxThreadCount(threads);

    ASSERT_EQ(levels[0].size(), reference.size());
    const double peak = *std::max_element(reference.begin(), reference.end());
    int compared = 0;
    for (size_t k = 0; k < reference.size(); ++k) {
        if (reference[k] < peak - 100.0)
            continue;
        ++compared;
        ASSERT_NEAR(levels[0][k], reference[k], 1e-3) << "bin " << k;
        ASSERT_NEAR(levels[1][k], levels[0][k], 1e-5) << "bin " << k << ": one thread against several";
    }
    EXPECT_GT(compared, 1000);
}

} // namespace SpectrumAnalysisStateTests
