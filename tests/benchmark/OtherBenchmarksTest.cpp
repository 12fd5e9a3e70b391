// The random-number, pitch recalculation and video-generation benchmarks in short runs.
#include "BenchmarkTestSupport.h"
#include "Engine/analysis/PitchCacheThread.h"
#include "Engine/audio/ClockDriftGeneratorBase.h"
#include "Engine/audio/ClockDriftSettings.h"
#include "Engine/settings/CreatorSlots.h"
#include "benchmark/RngBenchmark.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using BenchmarkTestSupport::RecordingClient;
using BenchmarkTestSupport::countOf;
using BenchmarkTestSupport::makeShort;

namespace CreatorSlotsDetail {
extern ClockDriftGeneratorBase::Creator* clockDriftGeneratorCreator;
}

namespace {

// A generator that records the settings of every run and fails the runs with `failing` threads.
struct FakeVideo
{
    std::vector<ClockDriftSettings> runs;
    std::vector<QString> paths;
    int failing = -1;
};

class FakeGenerator : public ClockDriftGeneratorBase
{
public:
    explicit FakeGenerator(FakeVideo& video) : video(video) {}
    bool generate(const QString& path, const ClockDriftSettings& settings, WaveViewLoadListener*) override
    {
        video.runs.push_back(settings);
        video.paths.push_back(path);
        return settings.renderThreads != video.failing;
    }
    FakeVideo& video;
};

class FakeCreator : public ClockDriftGeneratorBase::Creator
{
public:
    explicit FakeCreator(FakeVideo& video) : video(video) {}
    ClockDriftGeneratorBase* create(const std::string&, double, int, double, int) override
    {
        return new FakeGenerator(video);
    }
    FakeVideo& video;
};

} // namespace

TEST(RngBenchmark, TimesEachKindPerSizeInBothPrecisions)
{
    CpuBenchmark benchmark;
    RecordingClient client;
    benchmark.client = &client;
    RngBenchmark rng(&benchmark);
    EXPECT_EQ(rng.kinds, (std::vector<int>{3, 2, 1}));
    rng.sizes = {64, 256, 1024};
    rng.totalSamples = 4096;
    rng.run();
    const QString text = client.text();
    const QString number = "[0-9]+\\.[0-9]{2}";
    const QString block = QString("RNG Benchmark for 256 samples \\(16 iterations\\):\nSingle precision:\n"
                                  "  Std-float: %1 ns/sample\n  MTRand-float: %1 ns/sample\n  IPP-float: %1 ns/sample\n"
                                  "Double precision:\n"
                                  "  Std-double: %1 ns/sample\n  MTRand-double: %1 ns/sample\n  IPP-double: %1 ns/sample\n\n")
                              .arg(number);
    EXPECT_EQ(countOf(text, block), 1) << text.toStdString();
    EXPECT_TRUE(text.startsWith("RNG Benchmark for 64 samples (64 iterations):\n"));
    EXPECT_EQ(rng.table.title, "Random Number Generator Performance");
    EXPECT_EQ(rng.table.valueLabel, "Time per sample (ns)");
    EXPECT_EQ(rng.table.numberFormat, "0.00000");
    EXPECT_EQ(rng.table.columnNames, (std::vector<std::string>{"", "Std-float", "MTRand-float", "IPP-float",
                                                               "Std-double", "MTRand-double", "IPP-double"}));
    EXPECT_EQ(rng.table.xValues, (std::vector<double>{64, 256, 1024}));
    for (const auto& series : rng.table.series)
        for (double v : series)
            EXPECT_GT(v, 0.0);
    EXPECT_STREQ(RngBenchmark::rngTypeName(7), "Unknown");
}

TEST(RngBenchmark, CancellingEndsAfterTheCurrentSize)
{
    CpuBenchmark benchmark;
    RecordingClient client;
    client.allowedChecks = 1;
    benchmark.client = &client;
    RngBenchmark rng(&benchmark);
    rng.sizes = {64, 256, 1024, 4096};
    rng.totalSamples = 4096;
    rng.run();
    EXPECT_EQ(countOf(client.text(), "RNG Benchmark for"), 2);
    for (const auto& series : rng.table.series) {
        EXPECT_GT(series[1], 0.0);
        EXPECT_EQ(series[2], 0.0);
        EXPECT_EQ(series[3], 0.0);
    }
}

TEST(PitchBenchmark, RecalculatesWithOneToNThreadsFromMemoryAndFromTheFileStore)
{
    for (int allowed : {1, 0}) {
        CpuBenchmark benchmark;
        RecordingClient client;
        makeShort(benchmark, client);
        benchmark.threadCount = 3;
        client.allowedChecks = allowed;
        benchmark.runPitchBenchmark();
        const QStringList lines = client.text().split('\n', Qt::SkipEmptyParts);
        const QStringList pitchLines = lines.filter("Recalculated pitch");
        if (allowed == 0) {
            // Stopped before the first recalculation.
            EXPECT_TRUE(pitchLines.isEmpty());
            continue;
        }
        // Cancelling after the start does not shorten it: 3 in memory, then 3 through the store.
        ASSERT_EQ(pitchLines.size(), 6) << client.text().toStdString();
        const QRegularExpression line("^Recalculated pitch with ([1-3]) threads in [0-9.e+-]+s \\(Speed=[0-9]+\\.[0-9]{2}x\\)\\.$");
        for (int i = 0; i < 6; ++i) {
            const auto match = line.match(pitchLines[i]);
            ASSERT_TRUE(match.hasMatch()) << pitchLines[i].toStdString();
            EXPECT_EQ(match.captured(1).toInt(), i % 3 + 1);
        }
        EXPECT_TRUE(pitchLines[0].endsWith("(Speed=1.00x)."));
        EXPECT_TRUE(pitchLines[3].endsWith("(Speed=1.00x)."));
        EXPECT_TRUE(PitchCacheThread::perWorkerReadCache.load());
    }
}

TEST(VideoBenchmark, SkipsWithoutAGeneratorAndTimesEachThreadCountWithOne)
{
    {
        CpuBenchmark benchmark;
        RecordingClient client;
        makeShort(benchmark, client);
        benchmark.runVideoGenerationBenchmark();
        EXPECT_EQ(client.pieces, QStringList{"Video generation benchmark skipped: no ClockDriftGenerator creator registered.\n"});
    }

    FakeVideo video;
    video.failing = 2;
    FakeCreator creator(video);
    registerClockDriftGeneratorCreator(&creator);
    {
        CpuBenchmark benchmark;
        RecordingClient client;
        makeShort(benchmark, client);
        benchmark.threadCount = 4;
        benchmark.videoSeconds = 60.0;
        benchmark.runVideoGenerationBenchmark();
        ASSERT_EQ(video.runs.size(), 5u);
        const QStringList suffixes = {"_serial", "_1threads", "_2threads", "_3threads", "_4threads"};
        for (int l = 0; l < 5; ++l) {
            EXPECT_EQ(video.runs[size_t(l)].renderThreads, l);
            EXPECT_EQ(video.runs[size_t(l)].nameSuffix, suffixes[l]);
            EXPECT_EQ(video.runs[size_t(l)].videoHeight, 720);
            EXPECT_EQ(video.runs[size_t(l)].frameRate, 60.0);
            EXPECT_DOUBLE_EQ(video.runs[size_t(l)].durationHours, 1.0 / 60.0);
            EXPECT_EQ(video.paths[size_t(l)], benchmark.outputFolder + "/VideoGeneration");
        }
        const QString text = client.text();
        EXPECT_TRUE(text.startsWith("Rendered 3600 frames with no render pool (serial) in ")) << text.toStdString();
        EXPECT_EQ(countOf(text, "Rendered 3600 frames with [134] render threads in [0-9]+\\.[0-9]{2}s \\([0-9]+\\.[0-9] fps, "
                                "Speed=[0-9]+\\.[0-9]{2}x\\)\\.\n"),
                  3);
        EXPECT_EQ(countOf(text, "Video generation with 2 render threads FAILED after [0-9]+\\.[0-9]{2}s\\.\n"), 1);
    }
    // Cancelled before the first run: nothing rendered.
    video.runs.clear();
    {
        CpuBenchmark benchmark;
        RecordingClient client;
        makeShort(benchmark, client);
        client.allowedChecks = 0;
        benchmark.runVideoGenerationBenchmark();
        EXPECT_TRUE(video.runs.empty());
    }
    CreatorSlotsDetail::clockDriftGeneratorCreator = nullptr;
}
