// The audio-thread pulls of the player sources, offline: 10 s at 48 kHz stereo in 512-frame pulls.
// The document (a 16-bit stereo file store cut into 10,000 blocks) plays mixed with a mono
// reference track through MixedPlaybackDataSource and a fade controller, while the tone player
// (WavePlayerAdapter) sounds four tones. Reported as counters, never asserted: the slowest pull of
// each source and of both together against the 10.7 ms a pull may take, and the heap allocations
// made by the pulls after the first half second (the steady state; expected 0).
//   lumarel_bench --benchmark_filter=PlayerSources
#include "AllocationCounter.h"

#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/audio/FadeController.h"
#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/generator/MixedPlaybackDataSource.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <benchmark/benchmark.h>

#include <QMutex>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace PlayerSourcesBenchDetail {

constexpr int rate = 48000;
constexpr int pullFrames = 512;
constexpr int blockCount = 10000;
constexpr int blockLength = 96;
constexpr int documentFrames = blockCount * blockLength; // 20 s
constexpr int pulls = 10 * rate / pullFrames;            // 10 s
constexpr int warmUpPulls = rate / 2 / pullFrames;

class Device : public DeviceOptionsManagerBase
{
public:
    explicit Device(int channelFormat) : channelFormat(channelFormat) {}
    bool isInputCoreAudioTap() const override { return false; }
    int getInputChannelFormat() const override { return channelFormat; }
    int getInputBitDepthType() const override { return 0; }
    int getInputSamplingRate() const override { return rate; }
    int channelFormat;
};

struct ScratchFolder
{
    std::string path = IO::makeUniqueFolder(IO::privateTempPath().toStdString().c_str());
    ~ScratchFolder() { IO::removeFolder(path); }
};

// A store of `frames` frames of a 16-bit test pattern, optionally cut into blockCount blocks.
struct Store
{
    Device device;
    FileManager store;
    bool ok = false;

    Store(const std::string& folder, int channelFormat, bool fragmented)
        : device(channelFormat), store(&device, nullptr)
    {
        store.createTempFolder(folder);
        if (!store.openRecordingFile())
            return;
        const int channels = channelFormat == 0 ? 1 : 2;
        std::vector<short> chunk(static_cast<size_t>(rate) * static_cast<size_t>(channels));
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<short>((i * 37) % 20000 - 10000);
        for (int done = 0; done < documentFrames; done += rate)
            store.appendRecordedData(chunk.data(), std::min(rate, documentFrames - done) * 2 * channels, nullptr,
                                     false);
        if (fragmented) {
            BlockList list;
            for (int i = 0; i < blockCount; ++i)
                list.blocks.push_back(Block{i * blockLength, 1, (blockCount - 1 - 2 * i) * blockLength});
            list.endFrame = documentFrames;
            store.getDataManager()->clear();
            store.getDataManager()->insertRange(list, FrameRange(0, documentFrames), false);
        }
        store.syncFiles(true, true);
        store.refreshFormat();
        ok = store.preparePlayback();
    }
};

struct Worst
{
    double seconds = 0;
    void add(double s) { seconds = std::max(seconds, s); }
};

double since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PlayerSourcesMixedDocumentAndFourTones(benchmark::State& state)
{
    ScratchFolder scratch;
    Store document(scratch.path + "doc/", 1, true);
    Store reference(scratch.path + "ref/", 0, false);
    if (!document.ok || !reference.ok) {
        state.SkipWithError("could not record the test files");
        return;
    }
    MixedPlaybackDataSource mix(&document.store);
    mix.addTrack(&document.store);
    mix.addTrack(&reference.store);
    FadeController controller(nullptr);
    controller.setSource(&mix);
    controller.setFormat(WaveFormat(2, rate, 32), 100, 0);
    controller.setFadeLength(480, false);

    QBasicMutex toneMutex;
    WavePlayerAdapter tones(nullptr, &toneMutex, rate);
    tones.setFormat(rate, 100, 2);
    tones.setTones({Tone(1, 1, 220.f), Tone(2, 2, 330.f), Tone(3, 1, 440.f), Tone(4, 2, 550.f)});

    std::vector<float> mixBlock(pullFrames * 2), toneBlock(pullFrames * 2);
    Worst worstMix, worstTone, worstBoth;
    int64_t steadyAllocations = 0;
    for (auto _ : state) {
        controller.reset(true);
        for (int i = 0; i < pulls; ++i) {
            if (i == warmUpPulls)
                AllocationCounter::start();
            const auto t0 = std::chrono::steady_clock::now();
            controller.render(mixBlock.data(), pullFrames * 2, pullFrames);
            const double mixSeconds = since(t0);
            const auto t1 = std::chrono::steady_clock::now();
            tones.render(toneBlock.data(), pullFrames * 2, pullFrames);
            const double toneSeconds = since(t1);
            benchmark::DoNotOptimize(mixBlock.data());
            benchmark::DoNotOptimize(toneBlock.data());
            worstMix.add(mixSeconds);
            worstTone.add(toneSeconds);
            worstBoth.add(mixSeconds + toneSeconds);
        }
        steadyAllocations = AllocationCounter::stop();
    }
    const double callback = static_cast<double>(pullFrames) / rate;
    state.counters["worst_mix_pull_us"] = worstMix.seconds * 1e6;
    state.counters["worst_tone_pull_us"] = worstTone.seconds * 1e6;
    state.counters["worst_both_us"] = worstBoth.seconds * 1e6;
    state.counters["callback_us"] = callback * 1e6;
    state.counters["worst_of_callback"] = worstBoth.seconds / callback;
    state.counters["steady_allocations"] = static_cast<double>(steadyAllocations);
    const size_t blocks = document.store.getDataManager()->getDocument().blocks.size();
    state.counters["document_blocks"] = static_cast<double>(blocks);
    state.counters["tone_voices"] = tones.getSynth().voiceCount();
}

} // namespace PlayerSourcesBenchDetail

BENCHMARK(PlayerSourcesBenchDetail::BM_PlayerSourcesMixedDocumentAndFourTones)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
