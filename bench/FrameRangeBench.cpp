// Frame-range list operations on 100,000 ranges: the sizes a long recording with fine-grained
// dirty regions or many markers reaches.
#include "core/FrameRangeList.h"
#include "core/MTRand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace FrameRangeBench {

constexpr int kRanges = 100000;

// kRanges ranges of 1 .. 400 frames starting anywhere in 0 .. spread, in random order: about a
// third of them overlap or touch a neighbour once sorted.
std::vector<FrameRange> randomRanges(uint32_t seed, int32_t spread = kRanges * 300)
{
    MTRand rng;
    rng.seed(seed);
    std::vector<FrameRange> v;
    v.reserve(kRanges);
    for (int i = 0; i < kRanges; ++i) {
        const int32_t start = static_cast<int32_t>(rng.randInt() % uint32_t(spread));
        v.emplace_back(start, start + 1 + static_cast<int32_t>(rng.randInt() % 400));
    }
    return v;
}

std::vector<FrameRange> sortedRanges(uint32_t seed)
{
    std::vector<FrameRange> v = randomRanges(seed);
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<FrameRange> normalRanges(uint32_t seed)
{
    std::vector<FrameRange> v = randomRanges(seed);
    FrameRangeList::normalize(v);
    return v;
}

void normalizeUnsorted(benchmark::State& state)
{
    const std::vector<FrameRange> input = randomRanges(1);
    for (auto _ : state) {
        std::vector<FrameRange> v = input;
        FrameRangeList::normalize(v);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kRanges);
}

void normalizeArray(benchmark::State& state)
{
    const std::vector<FrameRange> input = randomRanges(2);
    std::vector<FrameRange> v(input.size());
    for (auto _ : state) {
        std::copy(input.begin(), input.end(), v.begin());
        FrameRangeList::normalize(v.data(), kRanges);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kRanges);
}

void mergeSorted(benchmark::State& state)
{
    const std::vector<FrameRange> input = sortedRanges(3);
    for (auto _ : state) {
        std::vector<FrameRange> v = input;
        FrameRangeList::merge(v);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kRanges);
}

void containsLookups(benchmark::State& state)
{
    const std::vector<FrameRange> list = normalRanges(4);
    const std::vector<FrameRange> probes = randomRanges(5);
    for (auto _ : state) {
        int hits = 0;
        for (const FrameRange& p : probes) {
            bool overlaps = false;
            hits += FrameRangeList::contains(list, p, &overlaps) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRanges);
}

void splitLists(benchmark::State& state)
{
    const std::vector<FrameRange> a = normalRanges(6);
    const std::vector<FrameRange> b = normalRanges(7);
    for (auto _ : state) {
        std::vector<FrameRange> covered;
        std::vector<FrameRange> uncovered;
        FrameRangeList::split(a, b, covered, uncovered, true);
        benchmark::DoNotOptimize(covered.data());
        benchmark::DoNotOptimize(uncovered.data());
    }
    state.SetItemsProcessed(state.iterations() * kRanges * 2);
}

void clipOverlaps(benchmark::State& state)
{
    const std::vector<FrameRange> input = sortedRanges(8);
    std::vector<FrameRange> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FrameRangeList::clipOverlaps(input, out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRanges);
}

} // namespace FrameRangeBench

BENCHMARK(FrameRangeBench::normalizeUnsorted)->Name("FrameRangeList/normalize/100000")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameRangeBench::normalizeArray)->Name("FrameRangeList/normalizeArray/100000")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameRangeBench::mergeSorted)->Name("FrameRangeList/merge/100000")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameRangeBench::containsLookups)->Name("FrameRangeList/contains/100000x100000")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameRangeBench::splitLists)->Name("FrameRangeList/split/100000+100000")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameRangeBench::clipOverlaps)->Name("FrameRangeList/clipOverlaps/100000")->Unit(benchmark::kMicrosecond);
