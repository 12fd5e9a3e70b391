// The FFT benchmarks on a short generated FFT test sound: report lines per size and type, the
// result tables, the double run's comparison with the float run, stopping, and a sound shorter
// than a transform.
#include "BenchmarkTestSupport.h"
#include "benchmark/CpuBenchmark.h"
#include "benchmark/SimpleAudioSource.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using BenchmarkTestSupport::RecordingClient;
using BenchmarkTestSupport::countOf;
using BenchmarkTestSupport::makeShort;

namespace {

const QString number = "[0-9.]+(e[-+][0-9]+)?";

} // namespace

TEST(FftBenchmark, SinglePrecisionTimesEachSizeAndType)
{
    CpuBenchmark benchmark;
    RecordingClient client;
    makeShort(benchmark, client);
    benchmark.runFftBenchmark();
    const QString text = client.text();

    EXPECT_EQ(benchmark.fftFile, benchmark.outputFolder + "/fftTestFile.wav");
    EXPECT_EQ(benchmark.testSource->getFrameCount(), 44100);
    EXPECT_EQ(benchmark.fftTypes, (std::vector<int>{3, 2, 7}));
    for (int size : {2048, 4096, 8192}) {
        const QString block = QString("FFT Benchmark for %1 points: \n"
                                      "iF: %2 ms / FFT\niA: %2 ms / FFT\na1: not available\n"
                                      "Round-trip FFT: \n"
                                      "iF: %2 ms / round-trip \\(ratio %2x\\)\n"
                                      "iA: %2 ms / round-trip \\(ratio %2x\\)\n"
                                      "a1: not available\n\n")
                                  .arg(size)
                                  .arg(number);
        EXPECT_EQ(countOf(text, block), 1) << size << "\n" << text.toStdString();
    }
    EXPECT_EQ(countOf(text, "FFT Benchmark for"), 3);

    const BenchmarkTable<double>& table = benchmark.fftTable;
    EXPECT_EQ(table.numberFormat, "0.00000");
    EXPECT_EQ(table.columnNames,
              (std::vector<std::string>{"", "iF-fwd", "iA-fwd", "a1-fwd", "iF-rtrip", "iA-rtrip", "a1-rtrip"}));
    EXPECT_EQ(table.xValues, (std::vector<double>{2048, 4096, 8192}));
    for (int row = 0; row < 3; ++row) {
        for (int series : {0, 1, 3, 4})
            EXPECT_GT(table.series[size_t(series)][size_t(row)], 0.0) << series << " " << row;
        EXPECT_EQ(table.series[2][size_t(row)], 0.0);
        EXPECT_EQ(table.series[5][size_t(row)], 0.0);
        const int k = 11 + row;
        EXPECT_EQ(benchmark.fftResults[3][size_t(k)].first, table.series[0][size_t(row)]);
        EXPECT_EQ(benchmark.fftResults[2][size_t(k)].second, table.series[4][size_t(row)]);
    }
    ASSERT_EQ(benchmark.fftResults.size(), 12u);
    EXPECT_EQ(benchmark.fftResults[0].size(), 18u);
}

TEST(FftBenchmark, DoublePrecisionComparesWithAFloatRunOnlyWhenOneRan)
{
    CpuBenchmark benchmark;
    RecordingClient client;
    makeShort(benchmark, client);

    benchmark.runFftDoubleBenchmark();
    QString text = client.text();
    EXPECT_EQ(countOf(text, "FFT_d Benchmark for [0-9]+ points: \n"), 3);
    EXPECT_EQ(countOf(text, QString("iF_d: %1 ms / FFT \n").arg(number)), 3) << text.toStdString();
    EXPECT_EQ(countOf(text, QString("iA_d: %1 ms / FFT \n").arg(number)), 3);
    EXPECT_EQ(countOf(text, "Round-trip FFT_d: \n"), 3);
    EXPECT_EQ(countOf(text, QString("iA_d: %1 ms / round-trip \\(ratio %1x\\)\n").arg(number)), 3);
    EXPECT_FALSE(text.contains("x float"));
    EXPECT_TRUE(benchmark.fftResults.empty());
    EXPECT_EQ(benchmark.fftTable.columnNames,
              (std::vector<std::string>{"", "iF_d-fwd", "iA_d-fwd", "iF_d-rtrip", "iA_d-rtrip"}));

    benchmark.runFftBenchmark();
    client.pieces.clear();
    benchmark.runFftDoubleBenchmark();
    text = client.text();
    EXPECT_EQ(countOf(text, QString("iF_d: %1 ms / FFT \\(%1x float\\)\n").arg(number)), 3) << text.toStdString();
    EXPECT_EQ(countOf(text, QString("iA_d: %1 ms / FFT \\(%1x float\\)\n").arg(number)), 3);
    EXPECT_EQ(CpuBenchmark::doubleToFloatFftType(4), 9);
    EXPECT_EQ(CpuBenchmark::doubleToFloatFftType(5), 12);
}

TEST(FftBenchmark, StopsAfterTheSizeDuringWhichItWasCancelled)
{
    struct Case
    {
        int allowedChecks;
        int sizesPrinted;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        CpuBenchmark benchmark;
        RecordingClient client;
        makeShort(benchmark, client);
        client.allowedChecks = c.allowedChecks;
        benchmark.runFftBenchmark();
        const QString text = client.text();
        EXPECT_TRUE(text.startsWith("Generating new test file")) << text.toStdString();
        EXPECT_EQ(countOf(text, "FFT Benchmark for"), c.sizesPrinted) << c.allowedChecks;
        // A size once begun is finished for every type in both lists.
        EXPECT_EQ(countOf(text, "a1: not available\n"), 2 * c.sizesPrinted) << c.allowedChecks;
    }
}

TEST(FftBenchmark, ASoundShorterThanATransformSaysNoTransformRan)
{
    CpuBenchmark benchmark;
    RecordingClient client;
    makeShort(benchmark, client);
    benchmark.fftTestSeconds = 0.03; // 1323 frames: shorter than 2048 points
    benchmark.fftSizeCount = 1;
    benchmark.runFftBenchmark();
    benchmark.runFftDoubleBenchmark();
    const QString text = client.text();
    EXPECT_EQ(countOf(text, "iF: no transform ran \\(the test sound is shorter than 2048 points\\)\n"), 2)
        << text.toStdString();
    EXPECT_EQ(countOf(text, "iA_d: no transform ran \\(the test sound is shorter than 2048 points\\)\n"), 2);
    EXPECT_FALSE(text.contains("inf"));
    EXPECT_FALSE(text.contains("nan"));
    EXPECT_EQ(benchmark.fftTable.series[0][0], 0.0);
}
