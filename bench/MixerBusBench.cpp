// One callback of a mixer bus with 8 sources (mono and stereo tones, 512 frames, stereo output):
// CPU time per callback and heap allocations per callback after the first (the scratch buffer
// grows once). The test MixerBusAllocations.NoneAfterTheFirstCallbackOfABusOfEightSources pins
// the count at 0.
#include "AllocationCounter.h"

#include "Engine/audio/MasterOutputMixer.h"
#include "Engine/audio/MixerBusRegistry.h"
#include "Engine/filestore/WaveFormat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace MixerBusBench {

class Tone final : public PlayerSource
{
public:
    Tone(int channels, double frequency)
        : format(static_cast<uint16_t>(channels), 48000, 32), step(2.0 * M_PI * frequency / 48000.0)
    {
    }
    bool render(float* buffer, unsigned, unsigned frameCount) override
    {
        for (unsigned j = 0; j < frameCount; ++j) {
            const float x = static_cast<float>(0.1 * std::sin(phase));
            phase += step;
            for (int c = 0; c < format.channels; ++c)
                buffer[j * format.channels + c] = x;
        }
        return true;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 100; }

private:
    WaveFormat format;
    double step;
    double phase = 0.0;
};

void BM_MixerBus8Sources(benchmark::State& state)
{
    const unsigned frames = static_cast<unsigned>(state.range(0));
    MasterOutputMixer mixer(WaveFormat(2, 48000, 32));
    mixer.setFadeLength(MixerBusRegistry::busFadeFrames, false);
    std::vector<std::unique_ptr<Tone>> tones;
    for (int i = 0; i < 8; ++i) {
        tones.push_back(std::make_unique<Tone>(1 + i % 2, 220.0 * (i + 1)));
        mixer.addSource(tones.back().get(), nullptr, nullptr, 0.125f);
    }
    std::vector<float> buffer(2 * frames);
    mixer.render(buffer.data(), 2 * frames, frames);
    AllocationCounter::start();
    int64_t callbacks = 0;
    for (auto _ : state) {
        mixer.render(buffer.data(), 2 * frames, frames);
        benchmark::DoNotOptimize(buffer.data());
        ++callbacks;
    }
    const int64_t allocations = AllocationCounter::stop();
    state.counters["allocations_per_callback"] = callbacks ? double(allocations) / double(callbacks) : 0.0;
    state.counters["cpu_seconds_per_audio_second"] =
        benchmark::Counter(double(callbacks) * frames / 48000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerBus8Sources)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace MixerBusBench
