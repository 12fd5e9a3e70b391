// The PortAudio player's callback on the test sound server never waits for the player's lock:
// while the controlling thread holds it, callbacks go on returning (silence, the source standing
// still) instead of queueing behind the lock.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/filestore/WaveFormat.h"
#include "PortAudioCallbackProbe.h"
#include "PulsePortAudio.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <atomic>
#include <chrono>
#include <thread>

namespace PortAudioPlayerCallbackLiveTest {

class CountingSource : public PlayerSource
{
public:
    bool render(float* buffer, unsigned sampleCount, unsigned) override
    {
        for (unsigned i = 0; i < sampleCount; ++i)
            buffer[i] = 0.1f;
        renders.fetch_add(1);
        return true;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 50; }

    WaveFormat format{2, 48000, 32};
    std::atomic<int> renders{0};
};

// Waits (bounded) until `done` holds; true when it did.
template <typename Condition>
bool waitFor(Condition done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(PortAudioPlayerCallback, GoesOnWhileTheControllingThreadHoldsTheLock)
{
    std::string why;
    const int index = PulsePortAudio::findDevice(&why);
    if (index < 0)
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << why;
    DeviceOptionsManager devices;
    PulsePortAudio::select(devices, index, PulsePortAudio::output, LiveAudioSupport::kRate);
    QBasicMutex lock;
    CountingSource source;
    PortAudioPlayer player(&devices, &lock, 1, 0);
    player.setSource(&source);
    player.start(true);
    ASSERT_TRUE(player.isActive(true));
    auto& probe = PortAudioCallbackProbe::counters();
    ASSERT_TRUE(waitFor([&] { return source.renders.load() >= 3; })) << "the stream plays";

    bool wentOn = false;
    int rendersWhileHeld = 0;
    {
        QMutexLocker held(&lock); // held for up to 5 s: any callback that waited would still wait
        const int64_t before = probe.completed.load(std::memory_order_acquire);
        const int renders = source.renders.load();
        wentOn = waitFor([&] { return probe.completed.load(std::memory_order_acquire) >= before + 5; });
        rendersWhileHeld = source.renders.load() - renders;
    }
    EXPECT_TRUE(wentOn) << "the callback waited for the lock";
    EXPECT_EQ(rendersWhileHeld, 0) << "the source was rendered without the lock";
    const int after = source.renders.load();
    EXPECT_TRUE(waitFor([&] { return source.renders.load() >= after + 3; })) << "the source plays again";
    player.stop(true);
}

} // namespace PortAudioPlayerCallbackLiveTest
