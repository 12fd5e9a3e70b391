// The view update pass: which listeners hear what for a hover, a cursor move, a range change and a
// tag change; which analysis threads are asked for work; nothing while disabled or when nothing
// changed; the spectrum of a recording never asked for past the analysed frames.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/SpectrumResult.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewData.h"
#include "Engine/session/WaveViewModel.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/FreqViewRangeListener.h"
#include "Engine/viewmodel/PitchUpdater.h"
#include "Engine/viewmodel/PlaybackCursorListener.h"
#include "Engine/viewmodel/TimeRulerListener.h"
#include "Engine/viewmodel/WaveViewRangeListener.h"
#include "fakes/FakeWaveSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TimeRulerEventManagerTests {

// One pane listening on every list; it writes down each call.
struct Pane : PlaybackCursorListener, FreqViewRangeListener, WaveViewRangeListener, TimeRulerListener
{
    std::vector<std::string> calls;
    WaveViewRangeRecord lastRange;
    int lastHoverFrame = -2;

    void onPlaybackCursorMoved() override { calls.push_back("cursor"); }
    void onFreqViewRangeChanged(const FrameRange*, const double*) override { calls.push_back("freqRange"); }
    void onCursorSet() override { calls.push_back("cursorSet"); }
    void onFreqViewCursorMoved(int frame, double) override
    {
        lastHoverFrame = frame;
        calls.push_back("freqHover");
    }
    void onMinorUpdate() override { calls.push_back("minor"); }
    void onWaveViewRangeChanged(const WaveViewRangeRecord& r) override
    {
        lastRange = r;
        calls.push_back("waveRange");
    }
    void onCursorOnlyChanged() override { calls.push_back("waveCursorOnly"); }
    void onWaveViewCursorMoved(int, double) override { calls.push_back("waveHover"); }
    void onTimeRulerRangeChanged() override { calls.push_back("rulerRange"); }
    void onTimeRulerChanged() override { calls.push_back("ruler"); }
    void onTimeRulerCursorMoved(double) override { calls.push_back("rulerHover"); }
};

float tone(int frame, int)
{
    return static_cast<float>((frame % 200) - 100) / 100.0f;
}

// A window of 100 columns of 10 frames over frames 1000 .. 2000 of a 1-million-frame track, a
// waveform 400 pixels wide; both threads work synchronously (no thread starts), the spectrum is
// wanted through the snap option.
struct FanOut : ::testing::Test
{
    FakeWaveSource source{tone, 1000000};
    WaveViewData data{&source};
    FreqViewModelInput input;
    ViewRange waveRange;
    WaveViewModelOutput waveOutput{&data};
    TimeSelectionModel time{&input, &waveRange};
    WaveViewModel waveModel{&data};
    FreqViewModelSpectrogram spectrogram{"Spectrogram"};
    Options::SkarnelOptions options;
    TimeRulerEventManager manager{nullptr,      &time,      &waveModel, &input, &spectrogram, nullptr,
                                  &waveRange,   &waveOutput, &options};
    Pane pane;

    void SetUp() override
    {
        ASSERT_TRUE(data.initCache(nullptr));
        options.snapMode = 2;
        options.analyzerDisplayType->trackPitchNoteDispatch = false;
        time.setSampleRate(44100);
        input.setDisplayMode(2, -1);
        input.setWidth(100);
        input.setTotalFrames(1000000);
        input.setHop(10);
        input.setColumnRange(FrameRange(100, 200));
        waveRange.setWidth(400);
        time.visibleRange.setWidth(400);
        time.visibleRange.setExtent(400, false, false);
        time.setVisibleRange(FrameRange(0, 40000));
        manager.setSynchronous(true);
        manager.hasSpectrogramPane = true;
        manager.addPlaybackCursorListener(&pane);
        manager.addFreqViewRangeListener(&pane);
        manager.addWaveViewRangeListener(&pane);
        manager.addTimeRulerListener(&pane);
        manager.enabled = true;
        manager.update(false);
        pane.calls.clear();
    }

    int spectrumRequests() { return manager.getSpectrumThread().requestCount(); }
    int spectrogramRequests() { return manager.getSpectrogramThread().requestCount(); }
    using Calls = std::vector<std::string>;
};

TEST_F(FanOut, ADisabledPassChangesNothing)
{
    manager.enabled = false;
    time.setCursor(1500);
    const int spectra = spectrumRequests();
    manager.update(false);
    EXPECT_TRUE(pane.calls.empty());
    EXPECT_EQ(spectrumRequests(), spectra);
    EXPECT_EQ(time.visibleRange.level, 3) << "the pending levels wait for an enabled pass";
    EXPECT_EQ(input.getDirtyLevel(), 5);
}

TEST_F(FanOut, ACursorMoveTellsOnlyTheCursorListenersAndAsksOnlyForASpectrum)
{
    const int spectra = spectrumRequests();
    const int spectrograms = spectrogramRequests();
    time.setCursor(1500);
    manager.update(false);
    EXPECT_EQ(pane.calls, (Calls{"waveCursorOnly", "ruler", "cursor"}));
    EXPECT_EQ(spectrumRequests(), spectra + 1);
    EXPECT_EQ(spectrogramRequests(), spectrograms) << "the spectrogram is not recomputed for a cursor";
    EXPECT_EQ(manager.getSpectrumThread().lastRequest().frame, 1500 + input.windowSize / 2);

    // A second pass with nothing changed tells nobody.
    pane.calls.clear();
    manager.update(false);
    EXPECT_TRUE(pane.calls.empty());
    EXPECT_EQ(time.visibleRange.level, 4);
    EXPECT_EQ(waveRange.level, 4);
    EXPECT_EQ(input.getDirtyLevel(), FreqViewModelInput::nothingPending);

    // The tag alone counts as a cursor change, once.
    time.setCursor(1500, true);
    manager.update(false);
    manager.update(false);
    EXPECT_EQ(pane.calls, (Calls{"cursor"}));
}

TEST_F(FanOut, HoveringTellsTheHoverListenersAndEndsThePass)
{
    const int spectra = spectrumRequests();
    time.visibleRange.invalidate(1); // would reach the ruler's listeners in a full pass
    input.setSpectrumFrame(1500);
    manager.update(false);
    EXPECT_EQ(pane.calls, (Calls{"freqHover", "waveHover", "rulerHover"}));
    EXPECT_EQ(pane.lastHoverFrame, 1500);
    EXPECT_EQ(spectrumRequests(), spectra + 1);
    EXPECT_EQ(manager.getSpectrumThread().lastRequest().frame, 1500 + input.windowSize / 2);
    EXPECT_EQ(time.visibleRange.level, 1) << "the rest of the pass did not run";
    EXPECT_EQ(input.getDirtyLevel(), FreqViewModelInput::nothingPending);

    // A marker outside the window: the spectrum is taken at the cursor.
    time.setCursor(1200);
    manager.update(false);
    input.setSpectrumFrame(1600);
    manager.update(false);
    EXPECT_EQ(manager.getSpectrumThread().lastRequest().frame, 1600 + input.windowSize / 2);
    input.setSpectrumFrame(50000);
    manager.update(false);
    EXPECT_EQ(manager.getSpectrumThread().lastRequest().frame, 1200 + input.windowSize / 2);
}

TEST_F(FanOut, ARangeChangeRecomputesBothAnalysesAndRemapsTheWaveform)
{
    const int spectra = spectrumRequests();
    const int spectrograms = spectrogramRequests();
    input.setColumnRange(FrameRange(300, 400));
    manager.update(false);
    EXPECT_EQ(spectrogramRequests(), spectrograms + 1);
    EXPECT_EQ(spectrumRequests(), spectra + 1);
    EXPECT_TRUE(manager.getSpectrumThread().lastRequest().forced);
    ASSERT_EQ(pane.calls.size(), 2u);
    EXPECT_EQ(pane.calls[0], "waveRange");
    EXPECT_EQ(waveRange.range, FrameRange(3000, 4000));
    // The waveform shares the spectrogram's time axis: one column per frequency-view column.
    EXPECT_EQ(waveRange.extent, 100);
    EXPECT_DOUBLE_EQ(pane.lastRange.time[0], 3000 / 44100.0);
    EXPECT_DOUBLE_EQ(pane.lastRange.time[1], 4000 / 44100.0);
    EXPECT_DOUBLE_EQ(pane.lastRange.pixelsPerFrame, 0.1);
    EXPECT_EQ(waveRange.level, 4);
    EXPECT_EQ(input.getDirtyLevel(), FreqViewModelInput::nothingPending);

    // The ruler's own window moved: its listeners hear a range change.
    pane.calls.clear();
    time.setVisibleRange(FrameRange(10000, 50000));
    manager.update(false);
    EXPECT_EQ(pane.calls, (Calls{"rulerRange"}));
    EXPECT_EQ(waveModel.mainOutput.columnRange.start * waveModel.mainOutput.framesPerColumn, 10000);
}

TEST_F(FanOut, APlaybackPassKeepsThePlayCursorInView)
{
    // The window shows frames 1000 .. 2000; the play cursor runs on to frame 5000. A pass of a
    // playback frame (live) brings it back into view, held at the centre; an ordinary pass
    // leaves the window where the user put it.
    time.setCursor(5000);
    manager.update(false);
    EXPECT_EQ(input.visibleColumnRange, FrameRange(100, 200));
    const int spectrograms = spectrogramRequests();
    manager.update(true);
    EXPECT_EQ(input.visibleColumnRange, FrameRange(450, 550));
    EXPECT_EQ(spectrogramRequests(), spectrograms + 1) << "the spectrogram follows the window";
    time.setCursor(6000);
    manager.update(true);
    EXPECT_EQ(input.visibleColumnRange, FrameRange(550, 650));
}

TEST_F(FanOut, WhoAsksForASpectrum)
{
    struct Case
    {
        const char* what;
        bool pane;
        bool forced;
        int snapMode;
        bool pitchNotes;
        bool asked;
    };
    const Case cases[] = {
        {"nothing wants it", false, false, 0, false, false},
        {"a spectrum pane", true, false, 0, false, true},
        {"forced", false, true, 0, false, true},
        {"snapping to peaks", false, false, 2, false, true},
        {"pitch played as notes", false, false, 1, true, true},
    };
    int frame = 1100;
    for (const Case& c : cases) {
        manager.hasSpectrumPane = c.pane;
        manager.spectrumForced = c.forced;
        options.snapMode = c.snapMode;
        options.analyzerDisplayType->trackPitchNoteDispatch = c.pitchNotes;
        const int before = spectrumRequests();
        time.setCursor(frame += 10);
        manager.update(false);
        EXPECT_EQ(spectrumRequests() - before, c.asked ? 1 : 0) << c.what;
    }
}

TEST_F(FanOut, ARecordingsSpectrumIsNeverAskedPastTheAnalysedFrames)
{
    manager.recordingActive = true;
    input.setTotalFrames(20000);
    manager.update(false);
    const int analysed = input.getAnalysisFrameCount();
    time.setCursor(analysed - 10); // the window would end past the analysed frames
    manager.update(false);
    EXPECT_EQ(manager.getSpectrumThread().lastRequest().frame, analysed);
    time.setCursor(1000);
    manager.update(false);
    EXPECT_EQ(manager.getSpectrumThread().lastRequest().frame, 1000 + input.windowSize / 2);
}

// Writes down who it is when the cursor moves.
struct Tracer : PlaybackCursorListener
{
    Tracer(std::vector<int>* order_, int id_) : order(order_), id(id_) {}
    void onPlaybackCursorMoved() override { order->push_back(id); }
    std::vector<int>* order;
    int id;
};

TEST_F(FanOut, EachListenerIsToldOnceInTheOrderItCame)
{
    manager.removePlaybackCursorListener(&pane);
    std::vector<int> order;
    Tracer a(&order, 1), b(&order, 2), c(&order, 3);
    manager.addPlaybackCursorListener(&a);
    manager.addPlaybackCursorListener(&b);
    manager.addPlaybackCursorListener(&a); // already there: stays first, once
    manager.addPlaybackCursorListener(&c);
    manager.removePlaybackCursorListener(&b);
    manager.removePlaybackCursorListener(&b); // not registered any more: nothing happens
    manager.addPlaybackCursorListener(&b);
    time.setCursor(1700);
    manager.update(false);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    manager.removePlaybackCursorListener(&a);
    manager.removePlaybackCursorListener(&b);
    manager.removePlaybackCursorListener(&c);
}

TEST_F(FanOut, ThePitchIsPlayedAsANoteOnlyWhenTheNoteChanges)
{
    ToneDispatcher tones;
    manager.setToneDispatcher(&tones);
    PitchUpdater pitch(&manager);
    auto channel2 = [&tones]() { return tones.getTones(nullptr, 2); };

    pitch.dispatchPitch(440.0);
    ASSERT_EQ(channel2().size(), 1u);
    const int a4 = channel2()[0].key;
    EXPECT_EQ(manager.lastNote, a4);
    pitch.dispatchPitch(445.0); // the same note: the tone is left alone
    ASSERT_EQ(channel2().size(), 1u);
    EXPECT_FLOAT_EQ(channel2()[0].frequency, 440.0f);
    pitch.dispatchPitch(880.0);
    ASSERT_EQ(channel2().size(), 1u) << "the channel is emptied before the new note";
    EXPECT_EQ(channel2()[0].key, a4 + 12);
    pitch.dispatchPitch(0.0);
    EXPECT_TRUE(channel2().empty()) << "no pitch: no note";
    EXPECT_EQ(manager.lastNote, 0);

    // Without the option nothing is played after a spectrum.
    options.analyzerDisplayType->trackPitchNoteDispatch = false;
    manager.lastNote = 99;
    pitch.onSpectrumUpdated();
    EXPECT_EQ(manager.lastNote, 99);
}

// The tone hub the pitch updater lights the voice's note on, with "Highlight Current Note" on: a
// new spectrum is one whose pitch the spectrum model holds as its current result.
struct VoiceNote : FanOut
{
    ToneDispatcher tones;
    FreqViewModelSpectrum spectrum;
    PitchUpdater pitch{&manager};

    void SetUp() override
    {
        FanOut::SetUp();
        manager.setToneDispatcher(&tones);
        spectrogram.setSpectrumModel(&spectrum);
        options.analyzerDisplayType->trackPitchNoteDispatch = true;
    }
    void TearDown() override { spectrogram.setSpectrumModel(nullptr); }

    /// The views are told of a new spectrum with this pitch (0: none found).
    void newSpectrum(double hz)
    {
        spectrum.currentResult().pitch = hz;
        pitch.onSpectrumUpdated();
    }
    std::vector<Tone> channel2() const { return tones.getTones(nullptr, 2); }
};

// Each new spectrum the views are told about lights the note of the pitch found in it (what the
// piano and the staff show while a voice plays or is recorded); a spectrum without a pitch lights
// none.
TEST_F(VoiceNote, ANewSpectrumPlaysTheNoteOfItsPitch)
{
    pitch.dispatchPitch(440.0);
    ASSERT_EQ(channel2().size(), 1u);
    const int a4 = channel2()[0].key;

    const struct
    {
        double pitch;
        int key; // 0: no tone on the channel
    } cases[] = {{220.0, a4 - 12}, {226.0, a4 - 12}, {0.0, 0}, {880.0, a4 + 12}};
    for (const auto& c : cases) {
        newSpectrum(c.pitch);
        const std::vector<Tone> shown = channel2();
        if (c.key == 0) {
            EXPECT_TRUE(shown.empty()) << c.pitch;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.pitch;
            EXPECT_EQ(shown[0].key, c.key) << c.pitch;
        }
    }
}

// The engine empties the tone hub while the voice keeps its note (the MIDI output reopened once
// its sound font was checked, the tones stopped, analysis settings applied), and another
// document's pitch can take the channel over: the next spectrum of the same note lights it again.
TEST_F(VoiceNote, TheVoicesNoteComesBackAfterTheHubLostIt)
{
    newSpectrum(220.0);
    ASSERT_EQ(channel2().size(), 1u);
    const int a3 = channel2()[0].key;

    const struct
    {
        const char* what;
        std::function<void()> lose;
    } cases[] = {
        {"every channel emptied", [this] { tones.clearAll(false); }},
        {"the channel emptied silently", [this] { tones.clearChannel(2, false); }},
        {"another document's note",
         [this, a3] {
             tones.clearChannel(2, true);
             tones.addTone(nullptr, 2, Tone(a3 + 2, 0, 246.9f), true);
         }},
    };
    for (const auto& c : cases) {
        c.lose();
        newSpectrum(221.0);
        const std::vector<Tone> shown = channel2();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].key, a3) << c.what;
    }
}

// A key played on the piano keyboard and released while the voice holds its note: the keyboard's
// channel is its own, and the voice's key stays lit although no new spectrum comes while the
// cursor stands still.
TEST_F(VoiceNote, AKeyPlayedAndReleasedLeavesTheVoicesNoteLit)
{
    newSpectrum(220.0);
    ASSERT_EQ(channel2().size(), 1u);
    const int a3 = channel2()[0].key;
    const Tone e4(a3 + 7, 0, 329.6f);
    tones.addTone(nullptr, 0, e4, true);
    ASSERT_EQ(tones.getTones(nullptr, 0).size(), 1u);
    tones.removeTone(nullptr, 0, e4, true);
    EXPECT_TRUE(tones.getTones(nullptr, 0).empty());
    ASSERT_EQ(channel2().size(), 1u) << "the voice's note without a new spectrum";
    EXPECT_EQ(channel2()[0].key, a3);
    EXPECT_EQ(manager.lastNote, a3);
}

} // namespace TimeRulerEventManagerTests
