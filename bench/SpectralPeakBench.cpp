// Gaussian smoothing and peak extraction of one 8192-point column (4096 levels), as the spectral
// peak extractor does it, beside the smoothing alone. scipy's figures for the same work
// (ndimage.correlate1d in mode "mirror" with the same kernel, then signal.find_peaks) come from
// bench/spectral-peaks-scipy.py:
//   lumarel_bench --benchmark_filter='SpectralPeak'
#include "Engine/analysis/GaussFilter.h"
#include "Engine/analysis/SpectralPeakExtractor.h"
#include "Engine/settings/AnalyzerData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace SpectralPeakBenchDetail {

constexpr int bins = 4096;

// Harmonics of 220 Hz at 5.38 Hz per bin as power levels, with a little ripple.
std::vector<float> column()
{
    std::vector<float> x(static_cast<size_t>(bins));
    for (int i = 0; i < bins; ++i) {
        const double f = i * 44100.0 / 8192.0;
        const double d = std::fmod(f, 220.0) - 110.0;
        x[size_t(i)] = float(std::exp(-(110.0 - std::fabs(d)) * (110.0 - std::fabs(d)) / 200.0) / (1.0 + f / 500.0) + 1e-4 * (i % 7));
    }
    return x;
}

FFTPointsBase grid()
{
    FFTPointsBase g;
    g.halfPoints = bins;
    g.binWidth = 44100.0 / 8192.0;
    g.binsPerHz = 8192.0 / 44100.0;
    return g;
}

void SpectralPeakSmoothOnly(benchmark::State& state)
{
    const std::vector<float> x = column();
    GaussFilter f;
    f.setup(0, 100.0 * grid().binsPerHz); // 100 Hz: sigma 18.6 bins, 115 taps
    aligned_vector<float> out;
    for (auto _ : state) {
        f.smooth(x.data(), bins, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(SpectralPeakSmoothOnly)->Unit(benchmark::kMicrosecond);

void SpectralPeakSmoothAndExtract(benchmark::State& state)
{
    const std::vector<float> x = column();
    SpectralPeakExtractor extractor(grid(), [](double dB) { return float(std::pow(10.0, dB / 10.0)); }, [](float p) { return p; });
    Options::AnalyzerData settings;
    settings.numSpectrogramPeaks = 8;
    settings.useSmoothedCurvesForPeaks = true;
    settings.smoothedCurveRadiusPercent = 100.0; // sigma 100 Hz, as above
    extractor.configure(settings);
    float out[16];
    for (auto _ : state) {
        extractor.findPeaks(x.data(), bins, 0, out, 8);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(SpectralPeakSmoothAndExtract)->Unit(benchmark::kMicrosecond);

} // namespace SpectralPeakBenchDetail
