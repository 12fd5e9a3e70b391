// The recording state in steady operation.
// BM_RecordingTickAllocations: heap allocations per tick while a take runs (one display frame of
// 16-bit mono audio delivered before each tick, the level meter on), after a warm-up; the steady
// tick should allocate nothing. The signal is a sung tone with vibrato, so that the pitch line, its
// running mean and the vibrato cycles all grow with the take.
// BM_RecordingCallbackWorst: the worst time the recorder's audio thread spends in the recording
// state's callback over 60 s of a real take from the test sound server (PortAudio "pulse"), with
// the main thread ticking every 16 ms, beside the callback period and the thread CPU time of the
// slowest callback and of the most expensive one: a slowest callback that used little CPU waited
// (for the scheduler on a loaded machine, or for a lock). Reported as counters, never asserted;
// skips without a sound server.
#include "AllocationCounter.h"
#include "BenchApplication.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/session/FileSession.h"

#include <portaudio.h>

#include <time.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace RecordingTickBench {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;

class SilentPlayer : public PlayerBase
{
public:
    SilentPlayer() : PlayerBase(nullptr, &lock, 0, 0) {}
    void start(bool) override {}
    void stop(bool) override {}
    bool isActive(bool) override { return false; }

private:
    QBasicMutex lock;
};

// Delivers what the benchmark hands it, on the calling thread.
class HandRecorder : public RecorderBase
{
public:
    bool testFormat(const FormatRequest&) override { return true; }
    bool isRecording() override { return running; }
    bool start() override { return running = true; }
    void stop(bool) override { running = false; }
    void setClient(RecorderClient* c) override { client = c; }

    RecorderClient* client = nullptr;
    bool running = false;
};

// Times every callback of the wrapped recorder's client.
class TimedRecorder : public RecorderBase, private RecorderClient
{
public:
    explicit TimedRecorder(std::unique_ptr<RecorderBase> inner) : inner(std::move(inner)) { this->inner->setClient(this); }
    bool testFormat(const FormatRequest& r) override { return inner->testFormat(r); }
    bool isRecording() override { return inner->isRecording(); }
    bool start() override { return inner->start(); }
    void stop(bool restart) override { inner->stop(restart); }
    void setClient(RecorderClient* c) override { client.store(c); }

    std::atomic<long long> callbacks{0};
    std::atomic<long long> bytes{0};
    std::atomic<long long> worstNs{0};
    std::atomic<long long> worstCpuNsOfSlowest{0};
    std::atomic<long long> worstCpuNs{0};

private:
    static long long threadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
    }
    // Only the audio thread writes the counters; the benchmark reads them after the take.
    void onRecordedData(const char* data, unsigned byteCount, double time) override
    {
        const long long cpuBegin = threadCpuNs();
        const Clock::time_point begin = Clock::now();
        if (RecorderClient* c = client.load())
            c->onRecordedData(data, byteCount, time);
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count();
        const long long cpuNs = threadCpuNs() - cpuBegin;
        callbacks.fetch_add(1, std::memory_order_relaxed);
        bytes.fetch_add(byteCount, std::memory_order_relaxed);
        if (ns > worstNs.load(std::memory_order_relaxed)) {
            worstNs.store(ns, std::memory_order_relaxed);
            worstCpuNsOfSlowest.store(cpuNs, std::memory_order_relaxed);
        }
        if (cpuNs > worstCpuNs.load(std::memory_order_relaxed))
            worstCpuNs.store(cpuNs, std::memory_order_relaxed);
    }
    RecordingFormat* getRecordingFormat() override
    {
        RecorderClient* c = client.load();
        return c ? c->getRecordingFormat() : nullptr;
    }

    std::unique_ptr<RecorderBase> inner;
    std::atomic<RecorderClient*> client{nullptr};
};

// An engine without devices, ready to record 16-bit mono at 48 kHz into a new document.
struct Engine
{
    Engine()
    {
        BenchApplication::instance();
        qputenv("XDG_CACHE_HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        handle = std::make_unique<AppEngine>(false, nullptr);
        impl = handle->getImplementation();
        impl->initialized = true;
        impl->filePlayer = std::make_unique<SilentPlayer>();
        DeviceOptionsManager& devices = *impl->deviceOptions;
        devices.inputSamplingRate2 = kRate;
        devices.inputChannelFormat3 = 0;
        devices.inputBitDepthType = RecordingFormat::BitDepth16;
        impl->options.insertSilenceAfterTake = 0.0;
    }
    ~Engine()
    {
        impl->stopAll(0, false);
        impl->initialized = false;
    }
    void use(std::unique_ptr<RecorderBase> recorder)
    {
        impl->recorder = std::move(recorder);
        impl->recorderAlias = impl->recorder.get();
    }

    QTemporaryDir folder;
    std::unique_ptr<AppEngine> handle;
    AppEngineImplementation* impl = nullptr;
};

void BM_RecordingTickAllocations(benchmark::State& state)
{
    Engine engine;
    auto* recorder = new HandRecorder;
    engine.use(std::unique_ptr<RecorderBase>(recorder));
    engine.handle->startRecording();
    AppEngineStates::Recording* recording = engine.impl->recordingState;
    if (engine.impl->currentState != recording) {
        state.SkipWithError("the take did not start");
        return;
    }
    constexpr int framesPerTick = kRate / 60;
    std::vector<short> block(framesPerTick);
    long long frame = 0;
    double phase = 0.0;
    int64_t now = engine.impl->getElapsedNanoseconds();
    auto tickOnce = [&] {
        // 220 Hz, five harmonics falling 6 dB per octave, 5.5 Hz vibrato of 60 cents.
        for (short& s : block) {
            const double cents = 60.0 * std::sin(2.0 * M_PI * 5.5 * double(frame++) / kRate);
            phase = std::fmod(phase + 2.0 * M_PI * 220.0 * std::exp2(cents / 1200.0) / kRate, 2.0 * M_PI);
            double sample = 0.0;
            for (int h = 1; h <= 5; ++h)
                sample += std::sin(h * phase) / h;
            s = static_cast<short>(7000.0 * sample);
        }
        recorder->client->onRecordedData(reinterpret_cast<const char*>(block.data()),
                                         static_cast<unsigned>(block.size() * sizeof(short)), 0.0);
        now += 16'666'667;
        recording->tick(now);
    };
    for (int i = 0; i < 60 * 5; ++i) // five seconds of warm-up: buffers reach their steady size
        tickOnce();
    long long allocations = 0;
    long long ticks = 0;
    for (auto _ : state) {
        AllocationCounter::start();
        for (int i = 0; i < 60; ++i, ++ticks)
            tickOnce();
        allocations += AllocationCounter::stop();
    }
    state.counters["allocations_per_tick"] = static_cast<double>(allocations) / static_cast<double>(std::max(ticks, 1LL));
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["frames_in_file"] = static_cast<double>(recording->getSession()->getFileManager()->getFrameCount());
}
BENCHMARK(BM_RecordingTickAllocations)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_RecordingCallbackWorst(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        state.SkipWithError("no sound server (PULSE_SERVER unset)");
        return;
    }
    Engine engine;
    ensurePortAudio(false);
    DeviceOptionsManager& devices = *engine.impl->deviceOptions;
    DeviceOptionsManager::clearDeviceList(devices.inputDevices);
    for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && std::strcmp(info->name, "pulse") == 0)
            devices.inputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
    }
    if (devices.inputDevices.empty()) {
        state.SkipWithError("PortAudio lists no \"pulse\" device");
        return;
    }
    devices.selectedInput = 0;
    auto* timed = new TimedRecorder(std::make_unique<PortAudioRecorder>(&devices));
    engine.use(std::unique_ptr<RecorderBase>(timed));
    for (auto _ : state) {
        engine.handle->startRecording();
        if (engine.impl->currentState != engine.impl->recordingState) {
            state.SkipWithError("the take did not start");
            return;
        }
        const Clock::time_point end = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            engine.impl->recordingState->tick(engine.impl->getElapsedNanoseconds());
        }
        engine.impl->stopAll(0, true);
    }
    const double callbacks = static_cast<double>(std::max(timed->callbacks.load(), 1LL));
    // 16-bit mono: two bytes a frame.
    const double periodUs = static_cast<double>(timed->bytes.load()) / 2.0 / callbacks / kRate * 1e6;
    state.counters["callbacks"] = static_cast<double>(timed->callbacks.load());
    state.counters["period_us"] = periodUs;
    state.counters["worst_callback_us"] = static_cast<double>(timed->worstNs.load()) / 1000.0;
    state.counters["worst_per_period"] = static_cast<double>(timed->worstNs.load()) / 1000.0 / periodUs;
    state.counters["cpu_of_worst_us"] = static_cast<double>(timed->worstCpuNsOfSlowest.load()) / 1000.0;
    state.counters["worst_cpu_us"] = static_cast<double>(timed->worstCpuNs.load()) / 1000.0;
}
BENCHMARK(BM_RecordingCallbackWorst)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace RecordingTickBench
