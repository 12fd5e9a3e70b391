// Cost of logging: calls at a disabled level (the common case on audio and render paths) and an
// enabled line written to the log file.
#include "core/Logger.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace LoggerBenchDetail {

// A logger of its own writing into a temporary folder, at the given level.
struct BenchLog
{
    explicit BenchLog(int level)
        : dir(QDir::tempPath() + QStringLiteral("/lumarel-bench-XXXXXX"))
    {
        const QByteArray path = (dir.path() + QStringLiteral("/Lumarel.log")).toUtf8();
        logger.open(path.constData(), level, true);
    }
    QTemporaryDir dir;
    Logger logger;
};

} // namespace LoggerBenchDetail

static void BM_LogfDisabledLevel(benchmark::State& state)
{
    LoggerBenchDetail::BenchLog log(LogLevel::Message);
    int frame = 0;
    for (auto _ : state) {
        logf(LogLevel::Debug, "frame %d drawn in %.3f ms", frame, 1.25);
        benchmark::DoNotOptimize(++frame);
    }
}
BENCHMARK(BM_LogfDisabledLevel);

static void BM_LogDebugDisabledLevel(benchmark::State& state)
{
    LoggerBenchDetail::BenchLog log(LogLevel::Message);
    const std::string text = "buffer underrun in the input stream";
    for (auto _ : state)
        logDebug(text);
}
BENCHMARK(BM_LogDebugDisabledLevel);

static void BM_LogAudioQStringDisabledLevel(benchmark::State& state)
{
    LoggerBenchDetail::BenchLog log(LogLevel::Message);
    const QString text = QStringLiteral("callback took longer than the buffer");
    for (auto _ : state)
        logAudio(text);
}
BENCHMARK(BM_LogAudioQStringDisabledLevel);

// Two texts in turn, so that no line is dropped as a repeat; every line is flushed to the file.
static void BM_LogMessageToFile(benchmark::State& state)
{
    LoggerBenchDetail::BenchLog log(LogLevel::Message);
    const std::string texts[2] = {"Opened take 1 with 2 channels at 48000 Hz",
                                  "Opened take 2 with 1 channel at 44100 Hz"};
    size_t i = 0;
    for (auto _ : state)
        logMessage(texts[i++ & 1]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogMessageToFile);

static void BM_LogfToFile(benchmark::State& state)
{
    LoggerBenchDetail::BenchLog log(LogLevel::Message);
    int frame = 0;
    for (auto _ : state)
        logf(LogLevel::Message, "frame %d drawn in %.3f ms", ++frame, 1.25);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogfToFile);
