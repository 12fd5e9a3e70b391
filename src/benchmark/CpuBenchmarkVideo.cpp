// The video-generation benchmark: the clock-drift reference video rendered without a render pool
// and with 1 to N render threads. Nothing in this system registers a generator creator, so the
// benchmark prints its skip line; a registered creator gets timed.
#include "Engine/audio/ClockDriftGeneratorBase.h"
#include "Engine/audio/ClockDriftSettings.h"
#include "Engine/settings/CreatorSlots.h"
#include "benchmark/CpuBenchmark.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"

#include <chrono>
#include <cmath>
#include <memory>

void CpuBenchmark::runVideoGenerationBenchmark()
{
    if (!client)
        return;
    constexpr int height = 720;
    constexpr double frameRate = 60.0;
    const double hours = videoSeconds / 3600.0;
    std::unique_ptr<ClockDriftGeneratorBase> generator;
    const QString folder = outputFolder.isEmpty() ? IO::privateTempPath() : outputFolder;
    generator.reset(createClockDriftGenerator(folder.toStdString(), hours, height, frameRate, 0));
    if (!generator) {
        client->print("Video generation benchmark skipped: no ClockDriftGenerator creator registered.\n");
        return;
    }
    const QString basePath = IO::withTrailingSlash(folder) + "VideoGeneration";
    const int n = threads();
    BenchmarkTable<float> table({"Render threads", "Duration", "Speedup", "Efficiency", "Frames per second"}, n + 1);
    const long long frames = std::llround(frameRate * hours * 3600.0);
    double serial = 0.0;
    for (int threadsUsed = 0; threadsUsed <= n; ++threadsUsed) {
        if (!client->keepRunning())
            break;
        ClockDriftSettings settings;
        settings.durationHours = hours;
        settings.videoHeight = height;
        settings.frameRate = frameRate;
        settings.videoLeadIn = 0.0;
        settings.renderThreads = threadsUsed;
        settings.videoEnabled = true;
        settings.clickTrackEnabled = false;
        settings.audioLeadIn = 0.0;
        settings.nameSuffix = threadsUsed == 0 ? QString("_serial") : QString("_%1threads").arg(threadsUsed);
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = generator->generate(basePath, settings, generatorListener);
        const auto t1 = std::chrono::steady_clock::now();
        const double t = std::chrono::duration<double>(t1 - t0).count();
        if (!ok) {
            client->print(QString("Video generation with %1 render threads FAILED after %2s.\n")
                              .arg(threadsUsed)
                              .arg(QString::number(t, 'f', 2)));
            continue;
        }
        if (threadsUsed == 0)
            serial = t;
        const double speed = t > 0.0 ? serial / t : 0.0;
        const double fps = t > 0.0 ? double(frames) / t : 0.0;
        const size_t row = size_t(threadsUsed);
        table.xValues[row] = float(threadsUsed);
        table.series[0][row] = float(t);
        table.series[1][row] = float(speed);
        table.series[2][row] = float(threadsUsed == 0 ? 10.0 : speed / threadsUsed * 10.0);
        table.series[3][row] = float(fps);
        const QString pool =
            threadsUsed == 0 ? QString("no render pool (serial)") : QString("%1 render threads").arg(threadsUsed);
        client->print(QString("Rendered %1 frames with %2 in %3s (%4 fps, Speed=%5x).\n")
                          .arg(frames)
                          .arg(pool, QString::number(t, 'f', 2), QString::number(fps, 'f', 1),
                               QString::number(speed, 'f', 2)));
    }
}
