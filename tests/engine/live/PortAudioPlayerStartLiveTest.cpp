// A start that PortAudio gives up on returns. On a loaded machine the host API's audio thread can
// take more than PortAudio's one second to get its device going; PortAudio then reports a timeout,
// cancels that thread and joins it, and the thread's exit runs the player's finished callback,
// which takes the player's lock. A player that held its lock across the start waited for ever.
//
// The slow device is made here: the test binary's own snd_pcm_prepare (found before the ALSA
// library's, which it then calls) waits 3 s while `slowDeviceStart` is set. PortAudio starts
// counting its one second only after it has made the thread, so a caller held up between the two
// (a loaded machine) sees the device as that much quicker: a 1.5 s delay once started in time.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/filestore/WaveFormat.h"
#include "PulsePortAudio.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <iostream>
#include <thread>

namespace PortAudioPlayerStartLiveTest {
std::atomic<bool> slowDeviceStart{false};
}

extern "C" int snd_pcm_prepare(void* pcm)
{
    using Start = int (*)(void*);
    static const Start real = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "snd_pcm_prepare"));
    if (PortAudioPlayerStartLiveTest::slowDeviceStart.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    return real ? real(pcm) : -1;
}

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

TEST(PortAudioPlayerStart, AStartPortAudioGivesUpOnReturnsAndTheNextStartPlays)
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

    slowDeviceStart.store(true);
    returnsOrEnd("a start whose device is slow to start", [&] { player.start(true); });
    slowDeviceStart.store(false);
    EXPECT_FALSE(player.isActive(true)) << "a start PortAudio gave up on plays nothing";

    player.start(true);
    ASSERT_TRUE(player.isActive(true));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source.renders.load() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(source.renders.load(), 3) << "the next start plays";
    returnsOrEnd("the stop", [&] { player.stop(true); });
}

} // namespace PortAudioPlayerStartLiveTest
