// The whole-file spectrogram as the program computes it: a 10-minute 44.1 kHz file read through
// the file store, every column analysed by the spectrogram model page after page (1000 columns a
// step, each page one read), the columns handed to a painter that takes them at once. Reported:
// columns per second (counter "columns") and the column count. Args: transform points, hop in
// frames (220 = 5 ms; 26460 = 10 minutes over 1000 columns, the zoomed-out view), rows: 0 = one row per bin on a linear axis over the whole band (the same
// work as a plain STFT), 1 = the program's usual view (500 rows, logarithmic, 16 .. 4186 Hz).
//
// The file: $LUMAREL_SPECTROGRAM_WAV when set (bench/spectrogram-bench.sh passes the shared test
// signal long.wav), else a 10-minute chirp with noise written to a scratch folder.
//   LUMAREL_SPECTROGRAM_WAV=/path/long.wav lumarel_bench --benchmark_filter=SpectrogramWholeFile
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/FileManager.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace SpectrogramBenchDetail {

constexpr int rate = 44100;
constexpr int seconds = 600;
constexpr int pageColumns = 1000;

class Device : public DeviceOptionsManagerBase
{
public:
    bool isInputCoreAudioTap() const override { return false; }
    int getInputChannelFormat() const override { return 0; }
    int getInputBitDepthType() const override { return 0; }
    int getInputSamplingRate() const override { return rate; }
};

struct ScratchFolder
{
    std::string path = IO::makeUniqueFolder(IO::privateTempPath().toStdString().c_str());
    ~ScratchFolder() { IO::removeFolder(path); }
};

// A 16-bit mono file: a chirp sweeping 100 Hz .. 5 kHz every 10 s over low noise.
bool writeTestFile(const std::string& path)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<float> second(rate);
    double phase = 0.0;
    unsigned noise = 12345;
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < rate; ++i) {
            const double t = std::fmod(s + double(i) / rate, 10.0) / 10.0;
            phase += 2.0 * M_PI * (100.0 * std::pow(50.0, t)) / rate;
            noise = noise * 1664525u + 1013904223u;
            second[std::size_t(i)] = float(0.5 * std::sin(phase) + 0.01 * (double(noise >> 8) / 16777216.0 - 0.5));
        }
        sf_write_float(file, second.data(), rate);
    }
    sf_close(file);
    return true;
}

struct WholeFile
{
    ScratchFolder scratch;
    Device device;
    FileManager store{&device, nullptr};
    bool ok = false;

    WholeFile()
    {
        store.createTempFolder(scratch.path + "tervane-hvk-Temp/");
        std::string path;
        if (const char* given = std::getenv("LUMAREL_SPECTROGRAM_WAV"); given && *given) {
            path = given;
        } else {
            path = scratch.path + "chirp.wav";
            if (!writeTestFile(path))
                return;
        }
        ok = store.openForReading(path, true, nullptr, nullptr, nullptr, nullptr) && store.getFrameCount() > 0;
    }
};

void wholeFile(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const int hop = static_cast<int>(state.range(1));
    const bool usualView = state.range(2) != 0;
    static WholeFile file; // opened once for every size
    if (!file.ok) {
        state.SkipWithError("could not open the test file");
        return;
    }

    FrequencyAnalyzer analyzer;
    analyzer.init(points, points, WindowFunction::Hann, rate, 0.0);
    SpectrogramColumnSettings settings;
    settings.bins = points / 2;
    settings.sampleRate = rate;
    if (usualView) {
        settings.pixelRows = 500;
        settings.axis.setScaleMode(LinLogConverter::logarithmicMode, false);
        settings.axis.setRange(false, 16.0, 4186.0);
    } else {
        settings.pixelRows = points / 2;
        settings.axis.setScaleMode(LinLogConverter::linearMode, false);
        settings.axis.setRange(false, 0.0, rate / 2.0);
    }
    settings.axis.setNumPixels(settings.pixelRows);

    FreqViewModelSpectrogram model;
    model.analyzer = &analyzer;
    model.setDataSource(&file.store);
    model.setColumnSettings(settings, true);
    SpectrogramColumnStore& store = model.getColumnStore();

    FreqViewModelInput input;
    input.setDisplayMode(2, 0);
    input.setWindow(points, points / 2);
    input.setHop(hop);
    input.setLevelRange(-20.0, 80.0);
    input.setTotalFrames(file.store.getFrameCount());
    input.width = pageColumns;
    input.visibleColumns = pageColumns;

    std::int64_t columns = 0;
    for (auto _ : state) {
        // A new axis: every iteration computes its first page anew, also when it is the only one.
        store.setAxis(settings.axis);
        for (int first = 0; first < input.totalColumns; first += pageColumns) {
            input.pendingColumnRange = FrameRange(first, first + pageColumns);
            input.markDirty(3);
            model.update(input, true);
            input.clearDirty();
            store.publish();
            store.acquireDisplaySlot();
            store.releaseDisplaySlot();
        }
        columns += input.totalColumns;
    }
    state.counters["columns"] = benchmark::Counter(double(columns), benchmark::Counter::kIsRate);
    state.counters["count"] = input.totalColumns;
    state.counters["rows"] = model.getColumnStore().getSettings().pixelRows;
}

} // namespace SpectrogramBenchDetail

static void BM_SpectrogramWholeFile(benchmark::State& state)
{
    SpectrogramBenchDetail::wholeFile(state);
}
BENCHMARK(BM_SpectrogramWholeFile)
    ->Args({2048, 220, 0})
    ->Args({8192, 220, 0})
    ->Args({2048, 220, 1})
    ->Args({8192, 220, 1})
    // The whole 10 minutes in a 1000-pixel pane: many windows' worth of frames to each column.
    ->Args({2048, 26460, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
