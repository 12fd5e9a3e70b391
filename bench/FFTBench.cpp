// The FFT library's own forward real transform, single precision, with a plan made the way the
// vector layer makes its plans (estimated, out of place, 64-byte aligned arrays). The analyzer's
// column time in the analysis benchmarks sits beside it.
#include "platform/vector/aligned_allocator.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>

namespace FFTBenchDetail {

void rawForward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    aligned_vector<float> input(static_cast<std::size_t>(n));
    aligned_vector<float> spectrum(static_cast<std::size_t>(n) + 2);
    auto* out = reinterpret_cast<fftwf_complex*>(spectrum.data());
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, input.data(), out, FFTW_ESTIMATE);
    for (int i = 0; i < n; ++i)
        input[std::size_t(i)] = std::sin(0.01f * float(i)) + 0.3f * float(i % 7);
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(spectrum.data());
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace FFTBenchDetail

static void BM_RawFFTW_Forward(benchmark::State& state)
{
    FFTBenchDetail::rawForward(state);
}
// 1024 to 8192 beside the analyzer's column; 2048 to 131072 are the system check's FFT sizes.
BENCHMARK(BM_RawFFTW_Forward)->Arg(1024)->Arg(4096)->Arg(8192)->Arg(2048)->Arg(16384)->Arg(32768)->Arg(65536)->Arg(131072);
