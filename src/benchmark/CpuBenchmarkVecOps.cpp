// The vector-operation runner: the tester for three vector lengths in single and double precision,
// its report printed per block, its figures kept per test and per length.
#include "benchmark/CpuBenchmark.h"
#include "benchmark/VecOpsTestResult.h"
#include "benchmark/VecOpsTesterDouble.h"
#include "benchmark/VecOpsTesterFloat.h"

#include <QTextStream>

namespace {

template <typename Tester>
std::vector<VecOpsTestResult> runTester(int length, int seed, int repetitions)
{
    Tester tester;
    tester.repetitionsPerRun = repetitions;
    tester.run(length, seed, 1e-6);
    return tester.results;
}

} // namespace

void CpuBenchmark::runVecOpsTests()
{
    std::map<std::string, BenchmarkTable<float>> charts;
    std::vector<BenchmarkTable<float>> lengthTables;
    int seed = 42;
    for (size_t i = 0; i < vecOpsLengths.size(); ++i, seed += 2) {
        const int length = vecOpsLengths[i];
        lengthTables.emplace_back();
        for (const bool isFloat : {true, false}) {
            QString text;
            QTextStream out(&text);
            out << (isFloat ? "Running float tests for length " : "Running double tests for length ") << length << ":"
                << "\n";
            const std::vector<VecOpsTestResult> results =
                isFloat ? runTester<VecOpsTesterFloat>(length, seed, vecOpsRepetitions)
                        : runTester<VecOpsTesterDouble>(length, seed | 1, vecOpsRepetitions);
            if (isFloat)
                VecOpsTesterFloat::printResults(results, out);
            else
                VecOpsTesterDouble::printResults(results, out);
            for (const VecOpsTestResult& result : results) {
                addVecOpsChart(result, charts, int(i), length, isFloat);
                addVecOpsRow(length, result, lengthTables.back(), isFloat);
            }
            out << "\n";
            out.flush();
            client->print(text);
        }
    }
}

void CpuBenchmark::addVecOpsChart(const VecOpsTestResult& result, std::map<std::string, BenchmarkTable<float>>& charts,
                                  int lengthIndex, int length, bool isFloat)
{
    BenchmarkTable<float>& table = charts[result.name];
    if (table.columnNames.empty()) {
        table.columnNames = {"Length", "C-float", "Vec-float", "C-double", "Vec-double"};
        table.valueLabel = "time (ms)";
        table.title = result.name;
        table.series.resize(4);
    }
    const size_t rows = size_t(lengthIndex) + 1;
    if (table.xValues.size() < rows)
        table.xValues.resize(rows, 0.0f);
    for (auto& values : table.series)
        if (values.size() < rows)
            values.resize(rows, 0.0f);
    table.xValues[size_t(lengthIndex)] = float(length);
    const size_t first = isFloat ? 0 : 2;
    table.series[first][size_t(lengthIndex)] = float(result.plainMs);
    table.series[first + 1][size_t(lengthIndex)] = float(result.libraryMs);
}

double CpuBenchmark::addVecOpsRow(int length, const VecOpsTestResult& result, BenchmarkTable<float>& table,
                                  bool isFloat)
{
    if (table.columnNames.empty()) {
        table.columnNames = {"length: " + std::to_string(length), "C-float", "Vec-float", "ratio-float",
                             "C-double", "Vec-double", "ratio-double"};
        table.valueLabel = "time (ms)";
        table.series.resize(6);
    }
    size_t row = 0;
    while (row < table.rowLabels.size() && table.rowLabels[row] != result.name)
        ++row;
    if (row == table.rowLabels.size()) {
        table.rowLabels.push_back(result.name);
        for (auto& values : table.series)
            values.push_back(0.0f);
    }
    const double ratio = result.libraryMs > 0.0 ? result.plainMs / result.libraryMs : 0.0;
    const size_t first = isFloat ? 0 : 3;
    table.series[first][row] = float(result.plainMs);
    table.series[first + 1][row] = float(result.libraryMs);
    table.series[first + 2][row] = float(ratio);
    return ratio;
}
