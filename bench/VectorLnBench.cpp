// The vector layer's in-place natural logarithm over a column of power values, at the analysis
// sizes (half a transform). Each run restores the input first; BM_VectorLnCopyOnly is that copy
// alone, to subtract.
#include "platform/vector/VectorMath.h"
#include "platform/vector/aligned_allocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace VectorLnBenchDetail {

aligned_vector<float> powers(int n)
{
    aligned_vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[std::size_t(i)] = std::exp(-0.01f * float(i % 3000)) * (1.0f + 0.5f * std::sin(0.3f * float(i)));
    return v;
}

void run(benchmark::State& state, bool withLn)
{
    const int n = static_cast<int>(state.range(0));
    const aligned_vector<float> input = powers(n);
    aligned_vector<float> work(input.size());
    for (auto _ : state) {
        std::copy(input.begin(), input.end(), work.begin());
        if (withLn)
            benchmark::DoNotOptimize(vec::ln(work.data(), n));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace VectorLnBenchDetail

static void BM_VectorLn(benchmark::State& state) { VectorLnBenchDetail::run(state, true); }
BENCHMARK(BM_VectorLn)->Arg(512)->Arg(2048)->Arg(4096);

static void BM_VectorLnCopyOnly(benchmark::State& state) { VectorLnBenchDetail::run(state, false); }
BENCHMARK(BM_VectorLnCopyOnly)->Arg(4096);
