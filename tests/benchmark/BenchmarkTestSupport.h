#pragma once
// Shared pieces of the benchmark tests: a client that keeps every printed piece and stops after a
// given number of keepRunning checks, and a benchmark object set up for short runs.
#include "benchmark/CpuBenchmark.h"
#include "common/TestMain.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace BenchmarkTestSupport {

class RecordingClient : public CpuBenchmark::Client
{
public:
    void print(const QString& text) override { pieces << text; }
    bool keepRunning() override { return checks++ < allowedChecks; }

    QString text() const { return pieces.join(QString()); }

    QStringList pieces;
    int checks = 0;
    int allowedChecks = 1 << 30; ///< keepRunning answers true this many times, then false
};

// A benchmark writing its test files into a fresh folder, with a short FFT sound and small sizes.
inline void makeShort(CpuBenchmark& benchmark, RecordingClient& client)
{
    benchmark.client = &client;
    benchmark.outputFolder = TestEnv::makeTempDir(QStringLiteral("bench"));
    benchmark.fftTestSeconds = 1.0;
    benchmark.vibratoTestSeconds = 1.0;
    benchmark.fftFirstLog2Size = 11;
    benchmark.fftSizeCount = 3;
    benchmark.threadCount = 2;
    benchmark.vecOpsRepetitions = 3;
    benchmark.videoSeconds = 1.0;
}

// How often `pattern` (a regular expression) occurs in `text`.
inline int countOf(const QString& text, const QString& pattern)
{
    return int(text.count(QRegularExpression(pattern)));
}

} // namespace BenchmarkTestSupport
