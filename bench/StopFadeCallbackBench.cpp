// The worst time one callback of the PortAudio player takes during 100 stops with a fade, on a
// machine loaded with a busy thread per core, against the test sound server. A stop queues the
// final fade on the fade controller and hands the player a fade buffer holding the tail, as file
// playback does. Two ways to render the tail: under the player's lock before the hand-over (arg 0,
// the former stop) or after the hand-over without the lock, the player playing each piece as it is
// filled (arg 1, the stop file playback makes now). The callback is timed from outside the player
// (PortAudioCallbackProbe), so time it spends waiting for the lock counts. Counters only, never
// asserted. Skips without a sound server (PULSE_SERVER unset) or PortAudio's "pulse" device.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/FadeController.h"
#include "Engine/audio/PlaybackDataSource.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/filestore/WaveFormat.h"
#include "Engine/generator/WavePlaybackFadeBuffer.h"

#include "../tests/engine/live/PortAudioCallbackProbe.h"

#include <portaudio.h>

#include <benchmark/benchmark.h>

#include <QMutexLocker>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace StopFadeCallbackBench {

constexpr int kRate = 48000;
constexpr int kCycles = 100;
constexpr int kFadeMs = 500; // the longest fade the options allow

class Sine : public PlaybackDataSource
{
public:
    int getFrameCount() override { return 1 << 30; }
    int getSampleRate() override { return kRate; }
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override
    {
        for (unsigned i = 0; i < sampleCount; ++i)
            buffer[i] = static_cast<float>(0.25 * std::sin(2.0 * M_PI * 440.0 * double(*position + int(i)) / kRate));
        *position += static_cast<int>(sampleCount);
        return true;
    }
};

void BM_PortAudioPlayerStopWithFade(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        state.SkipWithError("no sound server (PULSE_SERVER unset)");
        return;
    }
    ensurePortAudio(false);
    DeviceOptionsManager options;
    for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && std::strcmp(info->name, "pulse") == 0)
            options.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
    }
    if (options.outputDevices.empty()) {
        state.SkipWithError("PortAudio lists no \"pulse\" device");
        return;
    }
    const bool renderOutsideLock = state.range(0) == 1;
    std::atomic<bool> loaded{true};
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        load.emplace_back([&loaded] {
            volatile double x = 1.0;
            while (loaded.load(std::memory_order_relaxed))
                x = x * 1.0000001 + 1e-9;
        });

    QBasicMutex lock;
    Sine sine;
    FadeController controller(nullptr);
    WavePlaybackFadeBuffer fadeBuffer;
    controller.setSource(&sine);
    controller.setFormat(WaveFormat(1, kRate, 32), 50, 0);
    controller.setFadeLength(kRate * kFadeMs / 1000, false);
    controller.setFileLength(1 << 30);
    PortAudioPlayer player(&options, &lock, 0, 0);
    double worstUs = 0;
    for (auto _ : state) {
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            {
                QMutexLocker guard(&lock);
                controller.reset(false);
                player.setSource(&controller);
            }
            player.start(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            PortAudioCallbackProbe::resetWorst();
            fadeBuffer.reserve(2 * kRate);
            float* tail = nullptr;
            int frames = 0;
            {
                QMutexLocker guard(&lock);
                frames = controller.queueFadeOutAndStop();
                if (renderOutsideLock) {
                    tail = fadeBuffer.prepareFilledLater(static_cast<unsigned>(frames), 0);
                } else {
                    float* all = fadeBuffer.prepare(static_cast<unsigned>(frames), 0);
                    controller.render(all, static_cast<unsigned>(frames), static_cast<unsigned>(frames));
                }
                player.setSource(&fadeBuffer);
            }
            for (int done = 0; tail && done < frames;) {
                const int n = std::min(frames - done, 256);
                controller.render(tail + done, static_cast<unsigned>(n), static_cast<unsigned>(n));
                done += n;
                fadeBuffer.markFilled(static_cast<unsigned>(done));
            }
            player.waitWhileActive(5000);
            player.stop(true);
            worstUs = std::max(worstUs, PortAudioCallbackProbe::counters().worstNs.load() / 1000.0);
        }
    }
    loaded = false;
    for (std::thread& t : load)
        t.join();
    state.counters["worst_callback_us"] = worstUs;
    state.counters["callbacks"] = static_cast<double>(PortAudioCallbackProbe::counters().completed.load());
}
BENCHMARK(BM_PortAudioPlayerStopWithFade)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace StopFadeCallbackBench
