// Playing at another speed allocates nothing on the audio thread: the speed stage renders its inner
// source stretched and like tape, through a speed change while it plays and through the inner
// source's end, out of the room it was prepared with.
#include "AllocationCounter.h"

#include "Engine/audio/PlaybackSpeedStage.h"
#include "Engine/filestore/WaveFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace PlaybackSpeedStageAllocationTests {

class Tone final : public PlayerSource
{
public:
    explicit Tone(long frames) : format(2, 48000, 32), left(frames) {}
    bool render(float* buffer, unsigned, unsigned frameCount) override
    {
        for (unsigned j = 0; j < frameCount; ++j) {
            const float x = left > 0 ? float(0.5 * std::sin(phase)) : 0.0f;
            phase += 2.0 * M_PI * 440.0 / 48000.0;
            left = left > 0 ? left - 1 : 0;
            buffer[2 * j] = buffer[2 * j + 1] = x;
        }
        return left > 0;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 100; }

private:
    WaveFormat format;
    double phase = 0.0;
    long left;
};

TEST(PlaybackSpeedStageAllocations, NoneWhileItPlaysChangesSpeedAndEnds)
{
    Tone tone(48000 * 3);
    PlaybackSpeedStage stage(&tone);
    stage.prepare(2, 48000, 0.5);
    stage.start(0.5, true);
    constexpr unsigned frames = 512;
    std::vector<float> buffer(2 * frames);
    std::int64_t allocations = -1;
    int callbacks = 0;
    std::thread audio([&] {
        AllocationCounter::start();
        bool more = true;
        for (; more && callbacks < 2000; ++callbacks) {
            if (callbacks == 100)
                stage.changeSpeed(2.0, false);
            if (callbacks == 200)
                stage.changeSpeed(0.25, true);
            more = stage.render(buffer.data(), 2 * frames, frames);
        }
        allocations = AllocationCounter::stop();
    });
    audio.join();
    EXPECT_EQ(allocations, 0) << "allocations in " << callbacks << " callbacks";
    EXPECT_LT(callbacks, 2000) << "the stage ended after its source";
}

} // namespace PlaybackSpeedStageAllocationTests
