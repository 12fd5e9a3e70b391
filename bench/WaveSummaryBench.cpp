// The waveform's summary and the view update pass. Summary build: an hour of 48 kHz stereo audio
// from memory (a source that copies from a one-second table, so the figure is the summary's own
// cost plus one copy), summarised as one mixed lane or as two lanes; reported as frames per
// second. Update pass: one pass of a document with eight panes listening, after a one-column
// scroll (the waveform's columns are remapped) and after a cursor move; the analysis threads run
// synchronously and compute nothing and the panes only count what they hear, so the figure is the
// fan-out itself, without the panes' own drawing work.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/audio/WaveViewModelDataSource.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewData.h"
#include "Engine/session/WaveViewModel.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/FreqViewRangeListener.h"
#include "Engine/viewmodel/PlaybackCursorListener.h"
#include "Engine/viewmodel/TimeRulerListener.h"
#include "Engine/viewmodel/WaveViewRangeListener.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace WaveSummaryBench {

constexpr int kRate = 48000;
constexpr int kHour = kRate * 3600;

// Stereo audio of `frames` frames: a second of two detuned tones, repeated.
class TableSource : public WaveViewModelDataSource
{
public:
    explicit TableSource(int frames) : frames(frames), table(2 * kRate)
    {
        for (int i = 0; i < kRate; ++i) {
            table[2 * i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 220.0 * i / kRate));
            table[2 * i + 1] = 0.4f * static_cast<float>(std::sin(2.0 * M_PI * 331.0 * i / kRate));
        }
    }
    int getFrameCount() override { return frames; }
    int getChannelCount() override { return 2; }
    int getReadChannelCount() override { return 2; }
    int getSampleRate() override { return kRate; }
    void readFrames(float* dst, int start, int count, bool mixToMono, bool) override
    {
        for (int i = 0; i < count; ++i) {
            const int f = start + i;
            const float* s = &table[2 * static_cast<size_t>(f % kRate)];
            const bool inside = f >= 0 && f < frames;
            if (mixToMono)
                dst[i] = inside ? 0.5f * (s[0] + s[1]) : 0.0f;
            else {
                dst[2 * i] = inside ? s[0] : 0.0f;
                dst[2 * i + 1] = inside ? s[1] : 0.0f;
            }
        }
    }

private:
    int frames;
    std::vector<float> table;
};

void BM_SummaryBuildOfAnHour(benchmark::State& state)
{
    const int lanes = static_cast<int>(state.range(0));
    TableSource source(kHour);
    WaveViewData data(&source);
    data.resizeLevels(lanes);
    for (auto _ : state) {
        const bool built = data.initCache(nullptr);
        benchmark::DoNotOptimize(built);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kHour));
    state.counters["frames/s"] =
        benchmark::Counter(double(kHour) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SummaryBuildOfAnHour)->Arg(1)->Arg(2)->ArgName("lanes")->Unit(benchmark::kMillisecond)->Iterations(2);

// A pane listening on every list, asking for nothing but a count of what it heard.
struct Pane : PlaybackCursorListener, FreqViewRangeListener, WaveViewRangeListener, TimeRulerListener
{
    long heard = 0;
    void onPlaybackCursorMoved() override { ++heard; }
    void onFreqViewRangeChanged(const FrameRange*, const double*) override { ++heard; }
    void onCursorSet() override { ++heard; }
    void onFreqViewCursorMoved(int, double) override { ++heard; }
    void onMinorUpdate() override { ++heard; }
    void onWaveViewRangeChanged(const WaveViewRangeRecord&) override { ++heard; }
    void onCursorOnlyChanged() override { ++heard; }
    void onWaveViewCursorMoved(int, double) override { ++heard; }
    void onTimeRulerRangeChanged() override { ++heard; }
    void onTimeRulerChanged() override { ++heard; }
    void onTimeRulerCursorMoved(double) override { ++heard; }
};

// An hour-long document, frequency views of 1000 columns of 256 frames, a waveform and a ruler
// 1600 pixels wide, eight panes.
struct Document
{
    TableSource source{kHour};
    WaveViewData data{&source};
    FreqViewModelInput input;
    ViewRange waveRange;
    WaveViewModelOutput waveOutput{&data};
    TimeSelectionModel time{&input, &waveRange};
    WaveViewModel waveModel{&data};
    FreqViewModelSpectrogram spectrogram{"Spectrogram"};
    Options::SkarnelOptions options;
    TimeRulerEventManager manager{nullptr,    &time,       &waveModel, &input, &spectrogram, nullptr,
                                  &waveRange, &waveOutput, &options};
    Pane panes[8];

    Document()
    {
        data.initCache(nullptr);
        time.setSampleRate(kRate);
        input.setDisplayMode(2, -1);
        input.setTotalFrames(kHour);
        input.setVisibleColumns(1000, 0);
        input.setHop(256);
        input.setColumnRange(FrameRange(0, 1000));
        waveRange.setWidth(1600);
        time.visibleRange.setWidth(1600);
        time.visibleRange.setExtent(1600, false, false);
        time.setVisibleRange(FrameRange(0, kRate * 600));
        manager.setSynchronous(true);
        manager.hasSpectrogramPane = true;
        manager.hasSpectrumPane = true;
        for (Pane& p : panes) {
            manager.addPlaybackCursorListener(&p);
            manager.addFreqViewRangeListener(&p);
            manager.addWaveViewRangeListener(&p);
            manager.addTimeRulerListener(&p);
        }
        manager.enabled = true;
        manager.update(false);
    }
};

void BM_UpdatePassWithEightPanesAfterAScroll(benchmark::State& state)
{
    Document doc;
    int first = 0;
    for (auto _ : state) {
        first = (first + 1) % 100000; // the first 100000 columns, over and over
        doc.input.setColumnRange(FrameRange(first, first + 1000));
        doc.manager.update(false);
    }
    state.counters["heard"] = double(doc.panes[0].heard) / double(state.iterations());
    state.counters["firstFrame"] = double(doc.waveRange.range.start);
}
BENCHMARK(BM_UpdatePassWithEightPanesAfterAScroll)->Unit(benchmark::kMicrosecond);

void BM_UpdatePassWithEightPanesAfterACursorMove(benchmark::State& state)
{
    Document doc;
    int cursor = 0;
    for (auto _ : state) {
        cursor += 7;
        doc.time.setCursor(cursor);
        doc.manager.update(false);
    }
    state.counters["heard"] = double(doc.panes[0].heard) / double(state.iterations());
}
BENCHMARK(BM_UpdatePassWithEightPanesAfterACursorMove)->Unit(benchmark::kMicrosecond);

} // namespace WaveSummaryBench
