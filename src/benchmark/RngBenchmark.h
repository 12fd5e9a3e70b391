#pragma once
// RngBenchmark: times the random-number generator kinds of the tone generator ("Std", "MTRand",
// "IPP") in single and double precision for nine buffer sizes, reporting through the client of
// its CpuBenchmark. Each size fills `totalSamples` values in its timed loop (size x iterations),
// after one untimed warm-up fill.
//
// Threads: the caller's (the system check dialog's).

#include "benchmark/BenchmarkTable.h"

#include <vector>

class CpuBenchmark;

class RngBenchmark
{
public:
    explicit RngBenchmark(CpuBenchmark* benchmark);

    /// Returns at once while the benchmark has no client; stops after the size during which
    /// keepRunning turned false.
    void run();
    /// Nanoseconds per sample of `iterations` fills of `size` values (0 when the kind cannot be made).
    double timeGenerator(int kind, bool isDouble, int size, int iterations);
    /// "Std" (3), "MTRand" (2), "IPP" (1), otherwise "Unknown".
    static const char* rngTypeName(int kind);

    CpuBenchmark* benchmark; ///< not owned
    std::vector<int> kinds{3, 2, 1};
    BenchmarkTable<double> table;

    std::vector<int> sizes{64, 256, 1024, 4096, 16384, 65536, 262144, 1048576, 2621440};
    int totalSamples = 5242880; ///< samples per size in the timed loop (injectable for short tests)
};
