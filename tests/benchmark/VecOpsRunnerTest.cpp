// The vector-operation runner of the system check: one report block per length and precision,
// and its figures per test and per length.
#include "BenchmarkTestSupport.h"
#include "benchmark/VecOpsTestResult.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using BenchmarkTestSupport::RecordingClient;
using BenchmarkTestSupport::makeShort;

TEST(VecOpsRunner, PrintsOneBlockPerLengthAndPrecision)
{
    CpuBenchmark benchmark;
    RecordingClient client;
    makeShort(benchmark, client);
    client.allowedChecks = 0; // the runner never asks
    benchmark.runVecOpsTests();

    ASSERT_EQ(client.pieces.size(), 6);
    const char* headings[] = {"Running float tests for length 77:\n", "Running double tests for length 77:\n",
                              "Running float tests for length 128:\n", "Running double tests for length 128:\n",
                              "Running float tests for length 512:\n", "Running double tests for length 512:\n"};
    for (int i = 0; i < 6; ++i) {
        const QString& piece = client.pieces[i];
        EXPECT_TRUE(piece.startsWith(headings[i])) << piece.left(60).toStdString();
        EXPECT_TRUE(piece.endsWith("\n\n"));
        // Heading, 67 result lines, the empty line.
        EXPECT_EQ(piece.count('\n'), 1 + 67 + 1) << i;
        EXPECT_TRUE(piece.contains(QRegularExpression("\nmove forward +: C: +[0-9]+\\.[0-9]{3}ms Vec: ")));
    }
    EXPECT_TRUE(client.pieces[1].contains("\nmean std dev"));
    EXPECT_FALSE(client.pieces[0].contains("mean std dev"));
    EXPECT_EQ(client.checks, 0);
}

TEST(VecOpsRunner, KeepsFiguresPerTestAndPerLength)
{
    CpuBenchmark benchmark;
    std::map<std::string, BenchmarkTable<float>> charts;
    BenchmarkTable<float> lengthTable;
    const VecOpsTestResult floatResult{"sum", 4.0, 2.0, 0.0, 0.0};
    const VecOpsTestResult doubleResult{"sum", 3.0, 0.0, 0.0, 0.0};
    benchmark.addVecOpsChart(floatResult, charts, 1, 128, true);
    benchmark.addVecOpsChart(doubleResult, charts, 1, 128, false);
    const BenchmarkTable<float>& chart = charts.at("sum");
    EXPECT_EQ(chart.columnNames, (std::vector<std::string>{"Length", "C-float", "Vec-float", "C-double", "Vec-double"}));
    EXPECT_EQ(chart.title, "sum");
    EXPECT_EQ(chart.valueLabel, "time (ms)");
    EXPECT_EQ(chart.xValues, (std::vector<float>{0, 128}));
    EXPECT_EQ(chart.series[0], (std::vector<float>{0, 4}));
    EXPECT_EQ(chart.series[3], (std::vector<float>{0, 0}));
    EXPECT_EQ(chart.series[2], (std::vector<float>{0, 3}));

    EXPECT_EQ(benchmark.addVecOpsRow(128, floatResult, lengthTable, true), 2.0);
    EXPECT_EQ(benchmark.addVecOpsRow(128, doubleResult, lengthTable, false), 0.0);
    EXPECT_EQ(benchmark.addVecOpsRow(128, {"abs inline", 1.0, 4.0, 0, 0}, lengthTable, true), 0.25);
    EXPECT_EQ(lengthTable.columnNames[0], "length: 128");
    EXPECT_EQ(lengthTable.rowLabels, (std::vector<std::string>{"sum", "abs inline"}));
    EXPECT_EQ(lengthTable.series[2], (std::vector<float>{2.0f, 0.25f}));
    EXPECT_EQ(lengthTable.series[3], (std::vector<float>{3.0f, 0.0f}));
    EXPECT_TRUE(lengthTable.xValues.empty());
}
