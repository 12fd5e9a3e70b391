// The panes beside a frequency pane, on a 1000-pixel logarithmic axis of 65 to 4186 Hz (offscreen):
//
//   BM_KeyboardPaintChangedKey: one paint of the 70-pixel keyboard after the lit key moved to the
//     next white key (the cached key image copied, the lit keys and their black neighbours drawn).
//   BM_KeyboardPaintFullRedraw: one paint after the colours changed (the keys laid out again and
//     the whole key image rendered, then the lit key drawn over it).
//   BM_StaffViewNoteSprites: the staff view's per-frame work with 10 sounding tones (two octaves of
//     white keys from C3): each tone's ledger bars, accidental and note head as sprites of the
//     label atlas, handed to the GPU window's text overlay. Counter: sprites per frame.
//
//   lumarel_keyboard_staff_bench
#include "BenchDocument.h"
#include "BenchEngineMain.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/generator/Tone.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/LinLogConverter.h"
#include "views/keyboard/Keyboard.h"
#include "views/painters/TextOverlayAtlas.h"
#include "views/voicerange/AmbitusView.h"

#include <benchmark/benchmark.h>

#include <QFontDatabase>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int kAxisPixels = 1000;
AppEngine* g_engine = nullptr;

/// The session's axis, and the session made current, so that the tone hub shows its tones.
void setAxis(FileSession* session)
{
    session->getImplementation()->activate(&g_engine->getToneDispatcher());
    LinLogConverter& axis = session->getLinLogConverter(0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 65.0, 4186.0);
    axis.setNumPixels(kAxisPixels);
    axis.setCountFromEnd(true);
}

// The keyboard's notes count from C0; these are the white keys from C3 on.
constexpr int kWhiteSteps[7] = {0, 2, 4, 5, 7, 9, 11};
int whiteNote(int i)
{
    return 36 + 12 * (i / 7) + kWhiteSteps[i % 7];
}

void BM_KeyboardPaintChangedKey(benchmark::State& state)
{
    BenchDocument bench(*g_engine, 800, kAxisPixels);
    setAxis(bench.session);
    Keyboard keyboard(bench.session, 0, nullptr, 4);
    keyboard.setGeometry(QRect(0, 0, 70, kAxisPixels));
    keyboard.paintBitmap();
    int i = 0;
    keyboard.playNote(whiteNote(i));
    std::int64_t drawn = 0;
    for (auto _ : state) {
        keyboard.stopNote(whiteNote(i), true);
        i = (i + 1) % 14;
        keyboard.playNote(whiteNote(i));
        keyboard.requestUpdate();
        drawn += keyboard.paintBitmap() ? 1 : 0;
    }
    keyboard.stopNote(whiteNote(i), true);
    // Every paint must have drawn the change, from one render of the key image.
    state.counters["drawn/paint"] = double(drawn) / double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["key image renders"] = double(keyboard.keyImageRenders());
}
BENCHMARK(BM_KeyboardPaintChangedKey)->Unit(benchmark::kMicrosecond);

void BM_KeyboardPaintFullRedraw(benchmark::State& state)
{
    BenchDocument bench(*g_engine, 800, kAxisPixels);
    setAxis(bench.session);
    Keyboard keyboard(bench.session, 0, nullptr, 4);
    keyboard.setGeometry(QRect(0, 0, 70, kAxisPixels));
    keyboard.playNote(whiteNote(5));
    for (auto _ : state) {
        keyboard.customUIChanged();
        benchmark::DoNotOptimize(keyboard.paintBitmap());
    }
    keyboard.stopNote(whiteNote(5), true);
    state.counters["key image renders"] =
        double(keyboard.keyImageRenders()) / double(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_KeyboardPaintFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_StaffViewNoteSprites(benchmark::State& state)
{
    BenchDocument bench(*g_engine, 800, kAxisPixels);
    setAxis(bench.session);
    AmbitusView chart(bench.session, 0, bench.document.get(), 5);
    chart.setGeometry(QRect(0, 0, 100, kAxisPixels));
    chart.update(nullptr);
    TextOverlayAtlas& atlas = TextOverlayAtlas::instance();
    TextOverlayAtlas::installAsOverlayAtlas();
    atlas.setVoiceRangeSources(&chart, nullptr);
    atlas.build(true, false, 1.0);
    ToneDispatcher& tones = g_engine->getToneDispatcher();
    for (int i = 0; i < 10; ++i) {
        Tone tone;
        tone.setNote(whiteNote(i), whiteNote(i));
        tones.addTone(nullptr, 0, tone, false);
    }
    const int ascents[3] = {atlas.labelAscent(5, 0), atlas.labelAscent(6, 0), atlas.labelAscent(7, 0)};
    std::size_t sprites = 0;
    for (int i = 0; i < 10; ++i)
        sprites += chart.liveNoteSprites(whiteNote(i), atlas.labelHeight(8, 0), ascents).size();
    // The text overlay collects the sprites until the window's next synchronisation, which this benchmark does not run:
    // the iterations are bounded so the collection stays small.
    for (auto _ : state)
        chart.frameSync();
    state.counters["sprites/frame"] = double(sprites);
    tones.clearChannel(0, false);
    atlas.setVoiceRangeSources(nullptr, nullptr);
}
BENCHMARK(BM_StaffViewNoteSprites)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    BenchEngineMain::Options options;
    // The music font the staff view and its note sprites draw with.
    options.withApplication = [] { QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF")); };
    return BenchEngineMain::run(argc, argv, &g_engine, options);
}
