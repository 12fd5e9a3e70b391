// lumarel_pitchtrack: the program's pitch cache and long-term average spectrum over a sound file,
// with the program's default analysis settings, for comparisons with other tools.
//
//   lumarel_pitchtrack pitch IN.wav OUT.csv [THREADS]
//       OUT.csv: time_s,f0_hz per pitch slice (time = the centre of the slice's pitch block,
//       f0 0 = unvoiced). stderr: slices, workers, CPU seconds of the computation, and the
//       vibrato analysis' mean rate (Hz) and extent (cents) over its cycles.
//   lumarel_pitchtrack ltas IN.wav [OUT.csv] [THREADS]
//       The long-term average spectrum of the whole file as the spectrum pane computes it;
//       stderr: columns, CPU and wall seconds. OUT.csv: a first line "# window=W hop=H points=N
//       first=F end=E reference=R window_type=T" (the analysis frames, the columns averaged, the dB
//       reference), then freq_hz,level_db per bin. THREADS: the global thread pool's size (1: the
//       calling thread alone; default: the processor count).
#include "WavSamples.h"

#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

int runPitch(WavSamples& source, const char* outPath, int threads)
{
    PitchCache cache(&source, threads, nullptr);
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    const double before = cpuSeconds();
    cache.recompute(false);
    cache.waitForWorkers();
    const double cpu = cpuSeconds() - before;

    std::FILE* out = std::fopen(outPath, "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", outPath);
        return 1;
    }
    std::fprintf(out, "time_s,f0_hz\n");
    const PitchTrack& track = cache.getTrack();
    const double rate = source.getSampleRate();
    for (int i = 0; i < track.size(); ++i) {
        // Slice i is computed from the frames [i*H - W, i*H); its pitch block is centred there.
        const double t = (static_cast<double>(i) * cache.getHop() - cache.getWindowLength() / 2.0) / rate;
        if (t >= 0.0)
            std::fprintf(out, "%.5f,%.4f\n", t, track.pitch[static_cast<size_t>(i)]);
    }
    std::fclose(out);

    const VibratoAnalysis& vibrato = cache.getVibrato();
    double rateSum = 0.0;
    double extentSum = 0.0;
    int cycles = 0;
    for (size_t k = 0; k < vibrato.getCycleRates().size(); ++k) {
        if (vibrato.getCycleRates()[k] > 0.0) {
            rateSum += vibrato.getCycleRates()[k];
            extentSum += vibrato.getCycleExtents()[k];
            ++cycles;
        }
    }
    std::fprintf(stderr, "slices %d workers %d cpu %.3f s audio %.3f s rtf %.1f\n", track.size(),
                 cache.getWorkerCount(), cpu, source.seconds(), cpu > 0 ? source.seconds() / cpu : 0.0);
    std::fprintf(stderr, "vibrato cycles %d rate %.4f Hz extent %.3f cents\n", cycles,
                 cycles ? rateSum / cycles : 0.0, cycles ? extentSum / cycles : 0.0);
    return 0;
}

int runLtas(WavSamples& source, const char* outPath, int threads)
{
    if (threads > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    Options::AnalyzerData settings;
    FrequencyAnalyzer analyzer;
    analyzer.configure(settings, 1, source.getSampleRate());
    FreqViewModelSpectrum model;
    // As the session sets the spectrum pane up: 60 averaging columns per second.
    model.setup(&source, &analyzer, nullptr, false, 60.0, settings.ltasDuration, 0.0, false);
    QElapsedTimer wall;
    wall.start();
    const double before = cpuSeconds();
    model.averageRangeInto(FrameRange(0, source.getFrameCount()), source.getFrameCount());
    const double cpu = cpuSeconds() - before;
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    const SpectrumAnalysisState& state = model.getPrimaryState();
    const ColumnAverage& average = state.getAverage();
    std::fprintf(stderr, "ltas columns %d window %d points %d threads %d cpu %.3f s wall %.3f s audio %.3f s rtf %.1f\n",
                 average.columnCount, state.getWindowLength(), analyzer.getPoints(),
                 QThreadPool::globalInstance()->maxThreadCount(), cpu, wallSeconds, source.seconds(),
                 wallSeconds > 0 ? source.seconds() / wallSeconds : 0.0);
    if (outPath) {
        std::FILE* out = std::fopen(outPath, "w");
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", outPath);
            return 1;
        }
        std::fprintf(out, "# window=%d hop=%d points=%d first=%d end=%d reference=%.17g window_type=%d\n",
                     state.getWindowLength(), state.geometry().hop, analyzer.getPoints(),
                     average.currentRange.start, average.currentRange.end, analyzer.getDBReference(),
                     settings.windowFunction);
        std::fprintf(out, "freq_hz,level_db\n");
        const aligned_vector<float>& values = *state.getOutput();
        for (size_t k = 0; k < values.size(); ++k)
            std::fprintf(out, "%.4f,%.6f\n", static_cast<double>(k) * source.getSampleRate() / analyzer.getPoints(),
                         values[k]);
        std::fclose(out);
    }
    return state.getHasResult() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || (std::strcmp(argv[1], "pitch") == 0 && argc < 4)) {
        std::fprintf(stderr, "usage: %s pitch IN.wav OUT.csv [THREADS] | ltas IN.wav [OUT.csv] [THREADS]\n", argv[0]);
        return 2;
    }
    WavSamples source;
    if (!source.open(argv[2]))
        return 1;
    if (std::strcmp(argv[1], "pitch") == 0)
        return runPitch(source, argv[3], argc > 4 ? std::atoi(argv[4]) : 0);
    if (std::strcmp(argv[1], "ltas") == 0)
        return runLtas(source, argc > 3 && argv[3][0] != '\0' ? argv[3] : nullptr, argc > 4 ? std::atoi(argv[4]) : 0);
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
