// A device slower to start than the second PortAudio waits for it. Whether PortAudio gives up on
// such a device depends on which of its two threads takes their shared lock first, not on the
// device's time (SlowDeviceStart.h); each order is made here.
//
// A start PortAudio gives up on returns. PortAudio then cancels its device thread and joins it,
// and the thread's exit runs the player's finished callback, which takes the player's lock: a
// player that held its lock across the start waited for ever. A start PortAudio waits out plays.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/filestore/WaveFormat.h"
#include "PulsePortAudio.h"
#include "SlowDeviceStart.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace PortAudioPlayerStartLiveTest {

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

// Runs `call` on a thread of its own and waits up to a minute for it. A call that does not come
// back is a hang: the process ends at once, as nothing can undo a thread stuck on a lock.
template <typename Call>
void returnsOrEnd(const char* what, Call call)
{
    std::atomic<bool> done{false};
    std::thread caller([&] {
        call();
        done.store(true);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!done.load()) {
        ADD_FAILURE() << what << " never returned";
        std::cerr << what << " never returned: the player hangs" << std::endl;
        std::_Exit(1);
    }
    caller.join();
}

class PortAudioPlayerStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SlowDeviceStart::available())
            GTEST_SKIP() << "the device cannot be made slow in a sanitizer build";
        std::string why;
        const int index = PulsePortAudio::findDevice(&why);
        if (index < 0)
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << why;
        PulsePortAudio::select(devices, index, PulsePortAudio::output, LiveAudioSupport::kRate);
    }
    void TearDown() override { SlowDeviceStart::set(SlowDeviceStart::Order::off); }

    // Starts `player` on a device slow to start, PortAudio's threads in `order`.
    static void startSlowly(PortAudioPlayer& player, SlowDeviceStart::Order order)
    {
        SlowDeviceStart::set(order);
        returnsOrEnd("a start whose device is slow to start", [&] { player.start(true); });
        SlowDeviceStart::set(SlowDeviceStart::Order::off);
    }

    // Whether the player's source is asked for sound, a few buffers of it.
    static bool renders(const CountingSource& source)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (source.renders.load() < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return source.renders.load() >= 3;
    }

    DeviceOptionsManager devices;
};

TEST_F(PortAudioPlayerStart, AStartPortAudioGivesUpOnReturnsAndTheNextStartPlays)
{
    QBasicMutex lock;
    CountingSource source;
    PortAudioPlayer player(&devices, &lock, 1, 0);
    player.setSource(&source);

    startSlowly(player, SlowDeviceStart::Order::starterFirst);
    EXPECT_FALSE(player.isActive(true)) << "a start PortAudio gave up on plays nothing";

    player.start(true);
    ASSERT_TRUE(player.isActive(true));
    EXPECT_TRUE(renders(source)) << "the next start plays";
    returnsOrEnd("the stop", [&] { player.stop(true); });
}

// The order a loaded machine can give: the device thread runs before its starter waits for it.
TEST_F(PortAudioPlayerStart, ASlowDeviceWhoseThreadGetsGoingFirstPlays)
{
    QBasicMutex lock;
    CountingSource source;
    PortAudioPlayer player(&devices, &lock, 1, 0);
    player.setSource(&source);

    startSlowly(player, SlowDeviceStart::Order::deviceThreadFirst);
    ASSERT_TRUE(player.isActive(true)) << "PortAudio waited for the device: the start plays";
    EXPECT_TRUE(renders(source));
    returnsOrEnd("the stop", [&] { player.stop(true); });
}

} // namespace PortAudioPlayerStartLiveTest
