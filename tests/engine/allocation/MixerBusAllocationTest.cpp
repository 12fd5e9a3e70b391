// A mixer bus with eight sources allocates nothing on its audio thread once its scratch buffer has
// grown for the first callback: not while sources fade in and play, not while some fade out and
// leave, not while one ends by itself.
#include "AllocationCounter.h"

#include "Engine/audio/MasterOutputMixer.h"
#include "Engine/audio/MixerBusRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace MixerBusAllocationTests {

class Tone final : public PlayerSource
{
public:
    Tone(int channels, double frequency, long frames)
        : format(static_cast<uint16_t>(channels), 48000, 32), step(2.0 * M_PI * frequency / 48000.0), left(frames)
    {
    }
    bool render(float* buffer, unsigned, unsigned frameCount) override
    {
        for (unsigned j = 0; j < frameCount; ++j) {
            const float x = left != 0 ? static_cast<float>(0.1 * std::sin(phase)) : 0.0f;
            phase += step;
            if (left > 0)
                --left;
            for (int c = 0; c < format.channels; ++c)
                buffer[j * format.channels + c] = x;
        }
        return left != 0;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 100; }

private:
    WaveFormat format;
    double step;
    double phase = 0.0;
    long left; // frames still to play; -1 for ever
};

TEST(MixerBusAllocations, NoneAfterTheFirstCallbackOfABusOfEightSources)
{
    MasterOutputMixer mixer(WaveFormat(2, 48000, 32));
    mixer.setFadeLength(MixerBusRegistry::busFadeFrames, false);
    std::vector<std::unique_ptr<Tone>> tones;
    std::vector<int> ids;
    for (int i = 0; i < 8; ++i) {
        // One of them ends by itself after a second.
        tones.push_back(std::make_unique<Tone>(1 + i % 2, 220.0 * (i + 1), i == 3 ? 48000 : -1));
        ids.push_back(mixer.addSource(tones.back().get(), nullptr, nullptr, 0.125f));
    }
    constexpr unsigned frames = 512;
    std::vector<float> buffer(2 * frames);
    std::int64_t allocations = -1;
    std::thread audio([&] {
        mixer.render(buffer.data(), 2 * frames, frames); // the first callback grows the scratch
        AllocationCounter::start();
        for (int callback = 1; callback < 400; ++callback) {
            if (callback == 200) {
                mixer.removeSource(ids[0], true);  // fades out
                mixer.removeSource(ids[5], false); // leaves at once
            }
            mixer.render(buffer.data(), 2 * frames, frames);
        }
        allocations = AllocationCounter::stop();
    });
    audio.join();
    EXPECT_EQ(allocations, 0) << "allocations in 399 callbacks";
    EXPECT_EQ(mixer.activeCount(), 5) << "two removed, one ended";
}

} // namespace MixerBusAllocationTests
