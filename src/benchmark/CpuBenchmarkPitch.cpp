// The pitch recalculation benchmark: the pitch track of the vibrato test sound recomputed with 1 to
// N worker threads, from memory and through the file store, with speed-up and efficiency.
#include "Engine/analysis/PitchCache.h"
#include "Engine/analysis/PitchCacheThread.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"
#include "benchmark/BenchmarkText.h"
#include "benchmark/CpuBenchmark.h"
#include "benchmark/SimpleAudioSource.h"
#include "core/IOTempFiles.h"

#include <chrono>

void CpuBenchmark::runPitchBenchmark()
{
    if (!client)
        return;
    prepareTestSource(true);
    // The only check: once started, every recalculation runs.
    if (!client->keepRunning())
        return;
    const int n = threads();
    BenchmarkTable<float> table({"Threads", "Duration-audioSource", "Speedup-audioSource", "efficiency-audioSource",
                                 "Duration-fileManager", "Speedup-fileManager", "efficiency-fileManager"},
                                n);

    // The samples are in memory already: each worker reads them directly.
    PitchCacheThread::perWorkerReadCache.store(false);
    timePitchRecalculation(testSource.get(), table, 0);
    PitchCacheThread::perWorkerReadCache.store(true);

    DeviceOptionsManager device(false);
    FileManager store(&device, nullptr);
    const QString folder = IO::privateTempPath();
    if (!folder.isEmpty())
        store.createTempFolder(folder.toStdString() + "/");
    store.openForReading(slowVibratoFile.toStdString(), true, nullptr, nullptr, nullptr, nullptr);
    timePitchRecalculation(&store, table, 1);
}

void CpuBenchmark::timePitchRecalculation(PlaybackDataSource* source, BenchmarkTable<float>& table, int group)
{
    const int n = threads();
    if (n < 1)
        return;
    if (int(table.xValues.size()) < n)
        table.resize(int(table.series.size()), n, false);
    double oneThread = 0.0;
    for (int i = 1; i <= n; ++i) {
        auto settings = std::make_unique<Options::AnalyzerData>();
        auto vibrato = std::make_unique<Options::VibratoDisplaySettings>();
        auto cache = std::make_unique<PitchCache>(source, i, nullptr);
        cache->setAnalyzerData(*settings, *vibrato, false);

        const auto t0 = std::chrono::steady_clock::now();
        cache->recompute(false);
        cache->waitForWorkers();
        const auto t1 = std::chrono::steady_clock::now();
        const double d = double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()) / 1e9;
        if (i == 1)
            oneThread = d;
        const double speed = d > 0.0 ? oneThread / d : 0.0;

        const size_t row = size_t(i - 1);
        table.xValues[row] = float(i);
        if (int(table.series.size()) >= 3 + 3 * group) {
            table.series[size_t(3 * group)][row] = float(d);
            table.series[size_t(1 + 3 * group)][row] = float(speed);
            table.series[size_t(2 + 3 * group)][row] = float(speed / i * 10.0);
        }
        client->print(QString("Recalculated pitch with %1 threads in %2s (Speed=%3x).\n")
                          .arg(i)
                          .arg(BenchmarkText::general(d), BenchmarkText::fixed(speed, 2)));
    }
}
