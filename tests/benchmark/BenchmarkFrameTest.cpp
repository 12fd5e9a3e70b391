// The benchmark frame: the result table's resizing, the sound-test placeholder and the entries'
// silence without a client.
#include "BenchmarkTestSupport.h"
#include "benchmark/BenchmarkTable.h"
#include "benchmark/CpuBenchmark.h"
#include "benchmark/RngBenchmark.h"

#include <gtest/gtest.h>

#include <QDir>

using BenchmarkTestSupport::RecordingClient;

TEST(BenchmarkTable, ResizeKeepsTheXNameAndTheFirstSeriesNames)
{
    BenchmarkTable<double> table({"x", "a", "b", "c", "d", "e", "f", "g", "h"}, 2);
    ASSERT_EQ(table.series.size(), 8u);
    EXPECT_EQ(table.numberFormat, "0.00");
    table.series[0][1] = 5.0;

    table.resize(4, 7, false);

    EXPECT_EQ(table.columnNames, (std::vector<std::string>{"x", "a", "b", "c", "d"}));
    ASSERT_EQ(table.series.size(), 4u);
    EXPECT_EQ(table.series[0], (std::vector<double>{0, 5, 0, 0, 0, 0, 0}));
    for (size_t s = 1; s < 4; ++s)
        EXPECT_EQ(table.series[s], std::vector<double>(7, 0.0));
    EXPECT_EQ(table.xValues, std::vector<double>(7, 0.0));
    EXPECT_TRUE(table.firstSpare.empty());
}

TEST(BenchmarkTable, RowNumberingGivesTheRowIndexAsX)
{
    BenchmarkTable<float> table;
    table.resize(2, 3, true);
    EXPECT_EQ(table.xValues, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(table.firstSpare, "0");
    EXPECT_EQ(table.columnNames.size(), 3u);
}

TEST(CpuBenchmark, StartsEmpty)
{
    CpuBenchmark benchmark;
    EXPECT_TRUE(benchmark.slowVibratoFile.isEmpty());
    EXPECT_TRUE(benchmark.fftFile.isEmpty());
    EXPECT_EQ(benchmark.client, nullptr);
    EXPECT_EQ(benchmark.testSource, nullptr);
    EXPECT_EQ(benchmark.sampleRate, 44100);
    EXPECT_EQ(benchmark.fftTable.numberFormat, "0.00");
    EXPECT_TRUE(benchmark.fftTable.series.empty());
}

TEST(CpuBenchmark, GenerateSoundTestPrintsItsPlaceholderWithoutLineBreak)
{
    CpuBenchmark benchmark;
    RecordingClient client;
    benchmark.client = &client;
    benchmark.runGenerateSoundTest();
    EXPECT_EQ(client.pieces, QStringList{"The generate sound test is not yet implemented."});
}

TEST(CpuBenchmark, EntriesDoNothingWithoutAClient)
{
    CpuBenchmark benchmark;
    benchmark.outputFolder = TestEnv::makeTempDir(QStringLiteral("noclient"));
    benchmark.threadCount = 1;
    benchmark.runFftBenchmark();
    benchmark.runFftDoubleBenchmark();
    benchmark.runPitchBenchmark();
    benchmark.runVideoGenerationBenchmark();
    RngBenchmark rng(&benchmark);
    rng.run();
    // Nothing generated, nothing loaded, no figures.
    EXPECT_TRUE(QDir(benchmark.outputFolder).isEmpty());
    EXPECT_EQ(benchmark.testSource, nullptr);
    EXPECT_TRUE(benchmark.fftTable.series.empty());
    EXPECT_TRUE(rng.table.series.empty());
}
