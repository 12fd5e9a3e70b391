// The audio callback path against the test sound server: bytes per callback and the worst time
// spent in one callback over 10 s, for the PortAudio recorder (client copying into a preallocated
// buffer under its own mutex, as the recording state does) and the PortAudio player (a sine source
// rendering under the player's lock while another thread takes that lock briefly, as the playback
// state does when it changes the source). Reported as counters, never asserted. Skips without a
// sound server (PULSE_SERVER unset) or without PortAudio's "pulse" device.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/filestore/WaveFormat.h"

#include <portaudio.h>

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace AudioCallbackBench {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;
constexpr auto kDuration = std::chrono::seconds(10);

struct CallbackStats
{
    std::atomic<long long> callbacks{0};
    std::atomic<long long> bytes{0};
    std::atomic<long long> worstNs{0};

    void add(long long byteCount, Clock::duration spent)
    {
        callbacks.fetch_add(1, std::memory_order_relaxed);
        bytes.fetch_add(byteCount, std::memory_order_relaxed);
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
        long long worst = worstNs.load(std::memory_order_relaxed);
        while (ns > worst && !worstNs.compare_exchange_weak(worst, ns, std::memory_order_relaxed)) {
        }
    }
    void report(benchmark::State& state) const
    {
        const double count = std::max<long long>(1, callbacks.load());
        state.counters["callbacks"] = static_cast<double>(callbacks.load());
        state.counters["bytes_per_callback"] = static_cast<double>(bytes.load()) / count;
        state.counters["worst_callback_us"] = static_cast<double>(worstNs.load()) / 1000.0;
    }
};

bool prepare(DeviceOptionsManager& options, benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        state.SkipWithError("no sound server (PULSE_SERVER unset)");
        return false;
    }
    ensurePortAudio(false);
    for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && std::strcmp(info->name, "pulse") == 0) {
            options.inputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
            options.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
            return true;
        }
    }
    state.SkipWithError("PortAudio lists no \"pulse\" device");
    return false;
}

class TimedClient : public RecorderClient
{
public:
    TimedClient()
    {
        format.set(kRate, RecordingFormat::BitDepthFloat32, 2, RecordingFormat::Stereo);
        buffer.resize(size_t(kRate) * 8 * 2);
    }
    void onRecordedData(const char* bytes, unsigned byteCount, double) override
    {
        const Clock::time_point start = Clock::now();
        {
            std::lock_guard guard(mutex);
            const size_t n = std::min<size_t>(byteCount, buffer.size() - used);
            std::memcpy(buffer.data() + used, bytes, n);
            used = (used + n) % buffer.size();
        }
        stats.add(byteCount, Clock::now() - start);
    }
    RecordingFormat* getRecordingFormat() override { return &format; }

    RecordingFormat format;
    std::mutex mutex;
    std::vector<char> buffer;
    size_t used = 0;
    CallbackStats stats;
};

void BM_PortAudioRecorderCallback(benchmark::State& state)
{
    DeviceOptionsManager options;
    if (!prepare(options, state))
        return;
    TimedClient client;
    PortAudioRecorder recorder(&options);
    recorder.setClient(&client);
    for (auto _ : state) {
        if (!recorder.start()) {
            state.SkipWithError("the recorder did not start");
            return;
        }
        std::this_thread::sleep_for(kDuration);
        recorder.stop(false);
    }
    client.stats.report(state);
}
BENCHMARK(BM_PortAudioRecorderCallback)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

class TimedSine : public PlayerSource
{
public:
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override
    {
        const Clock::time_point start = Clock::now();
        for (unsigned i = 0; i < frameCount; ++i, ++frame) {
            const float v = static_cast<float>(0.25 * std::sin(2.0 * M_PI * 440.0 * double(frame) / kRate));
            buffer[2 * i] = buffer[2 * i + 1] = v;
        }
        stats.add(static_cast<long long>(sampleCount * sizeof(float)), Clock::now() - start);
        return true;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 50; }

    WaveFormat format{2, kRate, 32};
    long long frame = 0;
    CallbackStats stats;
};

void BM_PortAudioPlayerCallback(benchmark::State& state)
{
    DeviceOptionsManager options;
    if (!prepare(options, state))
        return;
    QBasicMutex lock;
    TimedSine source;
    PortAudioPlayer player(&options, &lock, 1, 0);
    player.setSource(&source);
    for (auto _ : state) {
        player.start(true);
        // The controlling thread takes the player's lock briefly every 20 ms.
        const Clock::time_point end = Clock::now() + kDuration;
        while (Clock::now() < end) {
            {
                QMutexLocker guard(&lock);
                player.setSource(&source);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        player.stop(true);
    }
    source.stats.report(state);
}
BENCHMARK(BM_PortAudioPlayerCallback)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace AudioCallbackBench
