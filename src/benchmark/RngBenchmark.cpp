#include "benchmark/RngBenchmark.h"

#include "Engine/generator/RandomGenerator.h"
#include "benchmark/CpuBenchmark.h"
#include "platform/vector/aligned_allocator.h"

#include <algorithm>
#include <chrono>

RngBenchmark::RngBenchmark(CpuBenchmark* benchmark) : benchmark(benchmark)
{
}

const char* RngBenchmark::rngTypeName(int kind)
{
    switch (kind) {
    case 3:
        return "Std";
    case 2:
        return "MTRand";
    case 1:
        return "IPP";
    default:
        return "Unknown";
    }
}

void RngBenchmark::run()
{
    if (!benchmark || !benchmark->client)
        return;
    CpuBenchmark::Client* client = benchmark->client;
    const int n = int(kinds.size());
    const int rows = int(sizes.size());
    table = BenchmarkTable<double>();
    table.resize(2 * n, rows, false);
    table.numberFormat = "0.00000";
    table.valueLabel = "Time per sample (ns)";
    table.title = "Random Number Generator Performance";
    for (int j = 0; j < n; ++j) {
        table.columnNames[size_t(1 + j)] = std::string(rngTypeName(kinds[size_t(j)])) + "-float";
        table.columnNames[size_t(1 + n + j)] = std::string(rngTypeName(kinds[size_t(j)])) + "-double";
    }
    for (int k = 0; k < rows; ++k) {
        const int size = sizes[size_t(k)];
        const int iterations = std::max(1, totalSamples / std::max(1, size));
        table.xValues[size_t(k)] = size;
        client->print(QString("RNG Benchmark for %1 samples (%2 iterations):\n").arg(size).arg(iterations));
        client->print("Single precision:\n");
        for (int j = 0; j < n; ++j)
            table.series[size_t(j)][size_t(k)] = timeGenerator(kinds[size_t(j)], false, size, iterations);
        client->print("Double precision:\n");
        for (int j = 0; j < n; ++j)
            table.series[size_t(n + j)][size_t(k)] = timeGenerator(kinds[size_t(j)], true, size, iterations);
        client->print("\n");
        if (!client->keepRunning())
            break;
    }
}

double RngBenchmark::timeGenerator(int kind, bool isDouble, int size, int iterations)
{
    CpuBenchmark::Client* client = benchmark->client;
    std::unique_ptr<RandomGenerator> generator = RandomGenerator::create(12345, kind, 0.0, 1.0);
    if (!generator) {
        client->print(QString("  %1: not available\n").arg(rngTypeName(kind)));
        return 0.0;
    }
    aligned_vector<float> floats(isDouble ? 0 : size_t(size));
    aligned_vector<double> doubles(isDouble ? size_t(size) : 0);
    const auto fill = [&] {
        if (isDouble)
            generator->fillDouble(doubles.data(), size);
        else
            generator->fillFloat(floats.data(), size);
    };
    fill();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
        fill();
    const auto t1 = std::chrono::steady_clock::now();
    const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
    const double perSample = ns / (double(size) * double(iterations));
    client->print(QString("  %1-%2: %3 ns/sample\n")
                      .arg(rngTypeName(kind), isDouble ? "double" : "float", QString::number(perSample, 'f', 2)));
    return perSample;
}
