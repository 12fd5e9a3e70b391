// One spectrogram column through the frequency analyzer (window, transform, power, row map,
// level) at the analysis sizes, and the row map alone. Run beside the raw FFT to see what the
// analyzer adds around the transform:
//   lumarel_bench --benchmark_filter='RawFFTW|AnalyzerColumn'
#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/settings/LinLogConverter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace AnalyzerBenchDetail {

constexpr double sampleRate = 44100.0;
constexpr int rows = 500;

// The spectrogram's usual axis: 16 .. 4186 Hz, logarithmic, over `rows` pixel rows.
LinLogConverter logAxis()
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 16.0, 4186.0);
    axis.setNumPixels(rows);
    return axis;
}

// A voice-like test frame: a 220 Hz tone with a few harmonics and some noise-like content.
std::vector<float> testFrame(int n)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = i / sampleRate;
        x[std::size_t(i)] = static_cast<float>(0.5 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 440 * t)
                                               + 0.1 * std::sin(2 * M_PI * 660 * t) + 0.01 * ((i * 7919) % 101 - 50) / 50.0);
    }
    return x;
}

void column(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    FrequencyRowMap map;
    map.setup(rows, points / 2, sampleRate, logAxis(), 0, 0);
    FrequencyAnalyzer analyzer;
    analyzer.init(points, points, WindowFunction::BlackmanNuttall, sampleRate, 0.0);
    analyzer.setLevelRange(-20.0, 60.0);
    AnalyzerColumnContext context;
    context.rowMap = &map;
    const std::vector<float> input = testFrame(points);
    std::vector<float> output(static_cast<std::size_t>(map.getPointCount()));
    for (auto _ : state) {
        analyzer.analyze(input.data(), output.data(), context);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["columns"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void mapSpectrum(benchmark::State& state)
{
    const int bins = 2048;
    FrequencyRowMap map;
    map.setup(rows, bins, sampleRate, logAxis(), 0, 0);
    std::vector<float> spectrum(bins);
    for (int i = 0; i < bins; ++i)
        spectrum[std::size_t(i)] = static_cast<float>((i * 7919) % 1000);
    std::vector<float> output(static_cast<std::size_t>(map.getPointCount()));
    for (auto _ : state) {
        map.mapSpectrum(spectrum.data(), output.data());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.counters["columns"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace AnalyzerBenchDetail

// Window, transform, power, row map and level of one column; Arg = transform size.
static void BM_AnalyzerColumn_Full(benchmark::State& state)
{
    AnalyzerBenchDetail::column(state);
}
BENCHMARK(BM_AnalyzerColumn_Full)->Arg(1024)->Arg(4096)->Arg(8192);

// The row map alone: 2048 bins onto 500 logarithmic rows.
static void BM_AnalyzerColumn_MapSpectrum(benchmark::State& state)
{
    AnalyzerBenchDetail::mapSpectrum(state);
}
BENCHMARK(BM_AnalyzerColumn_MapSpectrum);
