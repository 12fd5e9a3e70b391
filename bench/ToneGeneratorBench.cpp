// The tone generator's rendering speed, offline. Reported as counters, never asserted:
//   BM_ToneGenerator1000Partials  1000 partials of 20 Hz rendered as the insert command renders
//                                 (one block per call), real-time factor = audio s / wall s, and
//                                 the same against the thread's CPU time (the figure that holds on
//                                 a machine that other work keeps busy)
//   BM_ToneGeneratorLive200       the live player's source: 200 partials of 100 Hz with a vibrato
//                                 and irregularity on the pitch, in 4096-sample blocks; real-time
//                                 factor, the slowest block against the 85 ms a block lasts at
//                                 48 kHz, and the heap allocations of the blocks after warm-up
//                                 (expected 0)
//   lumarel_bench --benchmark_filter=ToneGenerator
#include "AllocationCounter.h"

#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorDataSource.h"
#include "Engine/generator/SoundGeneratorJob.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace ToneGeneratorBenchDetail {

using Clock = std::chrono::steady_clock;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_ToneGenerator1000Partials(benchmark::State& state)
{
    Options::ToneGeneratorOptions p;
    p.fundamentalFrom = 20.0;
    p.fundamentalTo = 40.0;
    p.numHarmonics = 1000;
    p.duration = 2.0;
    p.sampleRate = 48000.0;
    double audio = 0.0, wall = 0.0, cpu = 0.0;
    unsigned partials = 0;
    for (auto _ : state) {
        SoundGenerator generator;
        SoundGeneratorJob job(&generator, false);
        job.start(p, 1, 0);
        partials = generator.getOvertoneCount();
        const auto t0 = Clock::now();
        const double cpu0 = threadCpuSeconds();
        unsigned samples = 0;
        for (unsigned n; (n = job.generateNextBlock(nullptr)) > 0;)
            samples += n;
        cpu += threadCpuSeconds() - cpu0;
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        audio += samples / p.sampleRate;
    }
    state.counters["partials"] = partials;
    state.counters["realtime_factor"] = audio / wall;
    state.counters["realtime_factor_cpu"] = audio / cpu;
}
BENCHMARK(BM_ToneGenerator1000Partials)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ToneGeneratorLive200(benchmark::State& state)
{
    Options::ToneGeneratorOptions p;
    p.fundamentalFrom = 100.0;
    p.fundamentalTo = 200.0;
    p.numHarmonics = 1000;
    p.duration = 3.0;
    p.sampleRate = 48000.0;
    p.SineWaveParams[0] = Options::SineWaveParam(true, 5.5, 50.0);
    p.NoiseParams[0].enabled = true;
    SoundGeneratorDataSource source(&p);
    source.setMaxOvertones(200);
    source.start();
    constexpr int block = 4096;
    std::vector<float> buffer(block);
    int position = 0;
    for (int i = 0; i < 8; ++i) // warm-up: the scratch vectors reach their size
        source.readNext(buffer.data(), block, &position);
    double wall = 0.0, worst = 0.0;
    long long blocks = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        AllocationCounter::start();
        const auto t0 = Clock::now();
        source.readNext(buffer.data(), block, &position);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        allocations += AllocationCounter::stop();
        wall += seconds;
        worst = std::max(worst, seconds);
        ++blocks;
    }
    state.counters["partials"] = source.getGenerator().getOvertoneCount();
    state.counters["realtime_factor"] = (blocks * block / p.sampleRate) / wall;
    state.counters["worst_block_ms"] = worst * 1e3;
    state.counters["block_ms"] = block / p.sampleRate * 1e3;
    state.counters["allocations_per_block"] = blocks ? double(allocations) / double(blocks) : 0.0;
}
BENCHMARK(BM_ToneGeneratorLive200)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace ToneGeneratorBenchDetail
