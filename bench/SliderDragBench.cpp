// A note-slider drag in a document with 32 screen sliders of 8 overtones each: the time of one
// pointer move (the hit line follows the pointer and the lines are rebuilt, as the next frame's
// drawing pass does) and of the commit at the release (the snapshot before, the command with its
// snapshot after, recorded in the history, and the document's update with its session record).
// One iteration of SliderDrag/Move is one move of a 100-move drag; one of SliderDrag/Commit is one
// whole drag's begin and commit (its 100 moves untimed).
//   lumarel_bench --benchmark_filter=SliderDrag
#include "Engine/audio/AppEngine.h"
#include "BenchApplication.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/SliderCommand.h"
#include "Engine/session/SliderData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace SliderDragBenchDetail {

constexpr int sliderCount = 32;
constexpr int overtones = 8;
constexpr int movesPerDrag = 100;

struct Document
{
    Document()
    {
        (void)BenchApplication::instance();
        session = engine.createFileSession(true, nullptr, nullptr);
        SliderData& sliders = session->getSliderData();
        sliders.maxSliders = sliderCount;
        sliders.setNumSliders(sliderCount, true);
        for (int i = 0; i < sliderCount; ++i) {
            Slider& slider = sliders.sliders[std::size_t(i)];
            slider.setFrequency(false, 110.0f + 10.0f * float(i));
            slider.setNumOvertones(overtones);
            slider.rebuildLines(sliders.labelFlags());
        }
        sliders.normalize();
        // The drag holds the top line of slider 16.
        hit.initTopLine(&sliders.sliders[16], 16);
    }
    ~Document() { engine.closeFileSession(session); }

    /// One pointer move: the line to `hz`, the lines rebuilt and matched as before a frame.
    void move(float hz)
    {
        SliderData& sliders = session->getSliderData();
        sliders.setLineFrequency(hit, false, hz);
        Slider& slider = *hit.slider;
        slider.rebuildLines(sliders.labelFlags());
        sliders.updateMatchingLines();
    }

    AppEngine engine{(BenchApplication::instance(), false), nullptr};
    FileSession* session = nullptr;
    SliderHit hit;
};

void BM_SliderDragMove(benchmark::State& state)
{
    Document document;
    int step = 0;
    for (auto _ : state) {
        // Up and down by a semitone's worth over the 100 moves.
        const int k = step++ % (2 * movesPerDrag);
        const int offset = k < movesPerDrag ? k : 2 * movesPerDrag - k;
        document.move(1330.0f + 0.8f * float(offset));
    }
    benchmark::DoNotOptimize(document.session->getSliderData().sliders.data());
}

void BM_SliderDragCommit(benchmark::State& state)
{
    Document document;
    FileSession& session = *document.session;
    int drag = 0;
    for (auto _ : state) {
        session.getSliderForEdit();
        state.PauseTiming();
        for (int i = 0; i < movesPerDrag; ++i)
            document.move(1330.0f + float((drag % 2 == 0 ? i : movesPerDrag - i)));
        ++drag;
        state.ResumeTiming();
        session.commitSliderEdit(FileManagerCommands::SliderCommand::frequencyKind);
        // Normalizing may reorder the sliders: the next drag holds slider 16 again.
        document.hit.initTopLine(&session.getSliderData().sliders[16], 16);
    }
    state.counters["history"] = session.getCommandHistory().size();
}

/// The commit's own part: the snapshots and the command, without the document's update.
void BM_SliderDragSnapshotAndCommand(benchmark::State& state)
{
    Document document;
    FileSessionImplementation& doc = *document.session->getImplementation();
    SliderSnapshot before;
    for (auto _ : state) {
        doc.getSliderData().takeSnapshot(before);
        FileManagerCommands::SliderCommand command(doc, before, FileManagerCommands::SliderCommand::frequencyKind);
        benchmark::DoNotOptimize(command.getAfter().entries.data());
    }
}

} // namespace SliderDragBenchDetail

BENCHMARK(SliderDragBenchDetail::BM_SliderDragMove)->Name("SliderDrag/Move")->Unit(benchmark::kMicrosecond);
BENCHMARK(SliderDragBenchDetail::BM_SliderDragCommit)->Name("SliderDrag/Commit")->Unit(benchmark::kMicrosecond);
BENCHMARK(SliderDragBenchDetail::BM_SliderDragSnapshotAndCommand)
    ->Name("SliderDrag/SnapshotAndCommand")
    ->Unit(benchmark::kMicrosecond);
