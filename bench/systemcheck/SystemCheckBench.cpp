// The system check's processor benchmarks as a whole process, for the side-by-side comparison with
// other tools (bench/system-check-bench.sh). The report goes to standard output as the system
// check shows it; after each benchmark its result table follows as lines "TSV\t<title>\t<values>".
//
//   lumarel_systemcheck_bench fft SECONDS [FOLDER] FFT benchmarks (float, then double) over a
//                                                  generated FFT test sound of SECONDS (kept in
//                                                  FOLDER when given)
//   lumarel_systemcheck_bench pitch SECONDS THREADS  pitch recalculation with 1 .. THREADS threads
//   lumarel_systemcheck_bench vecops REPETITIONS   the vector-operation tester, lengths 77, 128, 512
//   lumarel_systemcheck_bench rng TOTAL            random numbers, TOTAL samples per size
//   lumarel_systemcheck_bench rawfft [gbench args] the raw FFTW forward transform (FFTBench.cpp)
// Test files go to a temporary folder and are removed at the end (unless a folder is named).
#include "benchmark/CpuBenchmark.h"
#include "benchmark/RngBenchmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class ConsoleClient : public CpuBenchmark::Client
{
public:
    void print(const QString& text) override
    {
        std::fputs(text.toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    bool keepRunning() override { return true; }
};

template <typename T>
void printTable(const char* title, const BenchmarkTable<T>& table)
{
    std::printf("TSV\t%s\tx", title);
    for (size_t i = 1; i < table.columnNames.size(); ++i)
        std::printf("\t%s", table.columnNames[i].c_str());
    std::printf("\n");
    for (size_t row = 0; row < table.xValues.size(); ++row) {
        std::printf("TSV\t%s\t%.17g", title, double(table.xValues[row]));
        for (const auto& series : table.series)
            std::printf("\t%.17g", row < series.size() ? double(series[row]) : 0.0);
        std::printf("\n");
    }
}

int usage()
{
    std::fprintf(stderr, "usage: lumarel_systemcheck_bench fft SECONDS | pitch SECONDS THREADS | vecops REPETITIONS | "
                         "rng TOTAL | rawfft [benchmark arguments]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    if (command == "rawfft") {
        int gbArgc = argc - 1;
        benchmark::Initialize(&gbArgc, argv + 1);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    ConsoleClient client;
    CpuBenchmark bench;
    bench.client = &client;
    bench.outputFolder = folder.path();
    const auto number = [&](int i, double fallback) { return argc > i ? std::atof(argv[i]) : fallback; };
    if (command == "fft") {
        bench.fftTestSeconds = number(2, 600.0);
        if (argc > 3)
            bench.outputFolder = QString::fromLocal8Bit(argv[3]);
        bench.runFftBenchmark();
        printTable("fft-float", bench.fftTable);
        bench.runFftDoubleBenchmark();
        printTable("fft-double", bench.fftTable);
    } else if (command == "pitch") {
        bench.vibratoTestSeconds = number(2, 3600.0);
        bench.threadCount = int(number(3, 0.0));
        bench.runPitchBenchmark();
    } else if (command == "vecops") {
        bench.vecOpsRepetitions = int(number(2, 1000000.0));
        bench.runVecOpsTests();
    } else if (command == "rng") {
        RngBenchmark rng(&bench);
        rng.totalSamples = int(number(2, 5242880.0));
        rng.run();
        printTable("rng", rng.table);
    } else {
        return usage();
    }
    return 0;
}
