// Playback reads from the file store as the player pulls them: 48 kHz stereo, 512 frames a pull,
// over a document that is one contiguous block and over one cut into 10,000 blocks (each pull
// then crosses several blocks, seeking in the file). Reported: ns per frame and the slowest pull
// against the 10.7 ms a 512-frame callback lasts (counters, not assertions).
//   lumarel_bench --benchmark_filter=FileManagerPlayback
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/FileManager.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace FileManagerBenchDetail {

constexpr int rate = 48000;
constexpr int pullFrames = 512;
constexpr int blockCount = 10000;
constexpr int blockLength = 96;
constexpr int totalFrames = blockCount * blockLength; // 20 s

class Device : public DeviceOptionsManagerBase
{
public:
    bool isInputCoreAudioTap() const override { return false; }
    int getInputChannelFormat() const override { return 1; }
    int getInputBitDepthType() const override { return 0; }
    int getInputSamplingRate() const override { return rate; }
};

// A scratch folder, removed after the store that lives in it.
struct ScratchFolder
{
    std::string path = IO::makeUniqueFolder(IO::privateTempPath().toStdString().c_str());
    ~ScratchFolder() { IO::removeFolder(path); }
};

struct Fixture
{
    ScratchFolder scratch;
    Device device;
    FileManager store{&device, nullptr};
    bool ok = false;

    explicit Fixture(bool fragmented)
    {
        store.createTempFolder(scratch.path + "tervane-hvk-Temp/");
        if (!store.openRecordingFile())
            return;
        std::vector<short> chunk(static_cast<size_t>(rate) * 2);
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<short>((i * 37) % 20000);
        for (int done = 0; done < totalFrames; done += rate)
            store.appendRecordedData(chunk.data(), std::min(rate, totalFrames - done) * 4, nullptr, false);
        if (fragmented) {
            // Block i plays file chunk (blockCount - 1 - i): every block boundary is a seek.
            BlockList list;
            for (int i = 0; i < blockCount; ++i)
                list.blocks.push_back(Block{i * blockLength, 1, (blockCount - 1 - 2 * i) * blockLength});
            list.endFrame = totalFrames;
            store.getDataManager()->clear();
            store.getDataManager()->insertRange(list, FrameRange(0, totalFrames), false);
        }
        store.syncFiles(true, true);
        store.refreshFormat();
        ok = store.preparePlayback();
    }
};

void playback(benchmark::State& state, bool fragmented)
{
    Fixture f(fragmented);
    if (!f.ok) {
        state.SkipWithError("could not record the test file");
        return;
    }
    std::vector<float> buffer(static_cast<size_t>(pullFrames) * 2);
    int position = 0;
    double slowest = 0;
    double busy = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!f.store.readPlaybackSamples(buffer.data(), pullFrames * 2, &position))
            position = 0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(buffer.data());
        slowest = std::max(slowest, seconds);
        busy += seconds;
        frames += pullFrames;
    }
    const double callback = static_cast<double>(pullFrames) / rate;
    state.counters["ns_per_frame"] = frames ? busy * 1e9 / static_cast<double>(frames) : 0.0;
    state.counters["slowest_pull_ms"] = slowest * 1e3;
    state.counters["callback_ms"] = callback * 1e3;
    state.counters["slowest_of_callback"] = slowest / callback;
    state.counters["blocks"] = static_cast<double>(f.store.getDataManager()->getDocument().blocks.size());
    state.SetItemsProcessed(frames);
}

void BM_FileManagerPlaybackContiguous(benchmark::State& state)
{
    playback(state, false);
}

void BM_FileManagerPlaybackFragmented(benchmark::State& state)
{
    playback(state, true);
}

} // namespace FileManagerBenchDetail

BENCHMARK(FileManagerBenchDetail::BM_FileManagerPlaybackContiguous)->Unit(benchmark::kMicrosecond);
BENCHMARK(FileManagerBenchDetail::BM_FileManagerPlaybackFragmented)->Unit(benchmark::kMicrosecond);
