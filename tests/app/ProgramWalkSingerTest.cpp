// A singer's walk through the real program on the test display, with a sound server of its own
// whose microphone hears what the test plays into it: record by the R key, sing the shared C major
// scale (C3 to C5, fifteen notes) and then the vibrato vowel (220 Hz, 5.5 Hz, +-50 cents) while
// the spectrogram, the pitch line and the keyboard follow live; stop by Shift+Space; play the take back by
// Space and hear it on the speaker; save it as a WAV; quit, and start again: the take reopens.
//
// Every result is held against the known signal: the take sings the fifteen notes of the scale in
// order, each within 20 cents, then the vowel with its vibrato; the live spectrogram measures the
// vowel's pitch at the recording cursor; the live and the stopped window draw the vowel's pitch
// line at 220 Hz (the stopped one its harmonics too); the speaker plays the vowel's fundamental;
// the WAV holds the take sample for sample.
//
// Left out: the vibrato view and the voice-range chart (the program offers neither in its menus),
// and playback through note sliders (see the walks' notes).
//
// Screenshots (singer-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "DocumentHistory.h"
#include "PrivateSoundDevices.h"
#include "ProgramEndToEndPixels.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace ProgramWalkSingerTest_detail {

using namespace ProgramWalk;

/// The medians of the take's steady notes: runs of voiced frames whose pitch moves less than 3 %
/// from frame to frame, at least 200 ms long.
std::vector<double> sungNotes(const std::vector<PitchPoint>& track)
{
    std::vector<double> notes;
    std::vector<double> run;
    auto close = [&] {
        if (run.size() >= 20) {
            std::vector<double> sorted = run;
            std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
            notes.push_back(sorted[sorted.size() / 2]);
        }
        run.clear();
    };
    for (const PitchPoint& p : track) {
        if (p.f0 <= 0.0 || (!run.empty() && std::abs(p.f0 / run.back() - 1.0) > 0.03))
            close();
        if (p.f0 > 0.0)
            run.push_back(p.f0);
    }
    close();
    return notes;
}

/// Plays a sound file into the private microphone from the server's sample cache.
bool sing(const QString& sink, const QString& file, const QString& name)
{
    return ProgramTake::pactl({QStringLiteral("upload-sample"), file, name}) &&
           ProgramTake::pactl({QStringLiteral("play-sample"), name, sink});
}

TEST(ProgramWalkSinger, ARecordedScaleAndVibratoVowelAreSeenHeardSavedAndReopened)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "scale.wav")
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("walk-singer"));
    run.accessible(); // the file dialog is read through the program's accessibility
    // The program's account of its analysis and drawing: pictures are taken once it is done.
    ProgramState& state = run.state();
    ProgramTake take(run);
    QProcess* program = take.start();
    ASSERT_NE(program, nullptr) << run.diagnostics();
    const xcb_window_t window = take.window();
    keepShot(x, window, run, QStringLiteral("singer-ready.png"));

    // ---- record: the scale, a breath, the vowel
    const qint64 empty = take.cacheBytes();
    // The take's length as the program records it: what is sung takes its own time.
    auto recordedSeconds = [&] {
        return state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 10000)
                   ? state.last().documents.front().facts.number(QStringLiteral("duration"))
                   : std::nan("");
    };
    // A hotkey given to the main window until the program's state shows its effect (a key lost on
    // a loaded machine is given again).
    X11Keys takeKeys;
    const auto pressUntil = [&](const QString& key, const std::function<bool(const ProgramState::Document&)>& done,
                                const QString& what, int ms) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!takeKeys.focus(window) || !takeKeys.press(window, key))
                continue;
            if (state.waitFor(
                    [&](const ProgramState::Snapshot& s) { return s.documents.size() == 1 && done(s.documents.front()); },
                    ms, what))
                return true;
        }
        return false;
    };
    const double lengthBefore = recordedSeconds();
    ASSERT_TRUE(pressUntil(QStringLiteral("r"),
                           [&](const ProgramState::Document& d) {
                               return d.facts.number(QStringLiteral("duration")) > lengthBefore;
                           },
                           QStringLiteral("take-started"), 10000))
        << "R starts the take\n" << state.report();
    // The take grows in the document before the device's sound reaches the disk: the scale is
    // sung once the take grows there.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return take.cacheBytes() > empty + 32768; }, 20000)) << run.diagnostics();
    const double scaleFrom = recordedSeconds();
    ASSERT_TRUE(sing(sound.feed, signalFolder + QStringLiteral("/scale.wav"), QStringLiteral("scale")));
    // The scale's 8.3 s and a breath.
    ASSERT_TRUE(take.reaches(scaleFrom + 9.0)) << state.report();
    const double vowelFrom = recordedSeconds();
    ASSERT_TRUE(sing(sound.feed, signalFolder + QStringLiteral("/vibrato.wav"), QStringLiteral("vowel")));
    ASSERT_TRUE(take.reaches(vowelFrom + 3.5)) << state.report();
    // While the vowel sounds the panes follow it: the spectrogram measures its pitch as the take
    // records it, and draws the pitch line at 220 Hz.
    EXPECT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            return ProgramTake::recording(s) && ProgramEndToEndPixels::pitchLineEndsNear(s, 220.0, vowelFrom);
        },
        10000, QStringLiteral("pitch-while-singing")))
        << "the pitch measured of the vowel as it is recorded is the vowel's\n" << state.report();
    const std::optional<ProgramEndToEndPixels::Drawn> live = ProgramEndToEndPixels::shotNow(x, state, window);
    ASSERT_TRUE(live.has_value());
    keep(run, live->shot, QStringLiteral("singer-live.png"));
    EXPECT_TRUE(ProgramEndToEndPixels(*live).pitchLineAt(220.0)) << ProgramEndToEndPixels(*live).report();
    // The rest of the vowel's ten seconds and a breath.
    ASSERT_TRUE(take.reaches(vowelFrom + 10.5)) << state.report();
    ASSERT_TRUE(pressUntil(QStringLiteral("shift+space"),
                           [](const ProgramState::Document& d) {
                               return DocumentHistory::names(d.facts.text(QStringLiteral("undo")), QStringLiteral("Record take"));
                           },
                           QStringLiteral("take-ended"), 30000))
        << "Shift+Space ends the take, kept as one edit\n" << state.report();
    // The stopped take is analysed and drawn anew: its end, the vowel, in view.
    const std::optional<ProgramEndToEndPixels::Drawn> stopped = ProgramEndToEndPixels::drawnWindow(x, state, window, 60000);
    ASSERT_TRUE(stopped.has_value()) << "the take is analysed and drawn\n" << state.report();
    keep(run, stopped->shot, QStringLiteral("singer-take.png"));
    EXPECT_TRUE(ProgramEndToEndPixels(*stopped).drawsTake(220.0)) << ProgramEndToEndPixels(*stopped).report();

    // ---- the take against the known signal
    const std::optional<ProgramEndToEndSound::Samples> recorded = take.take();
    ASSERT_TRUE(recorded.has_value()) << "no recording file in the program's cache folder";
    ASSERT_EQ(recorded->channels, 1);
    const std::vector<PitchPoint> track = pitchTrack(recorded->values, recorded->rate, 110.0, 600.0);
    const std::vector<double> notes = sungNotes(track);
    const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24}; // C3..C5, major
    ASSERT_GE(notes.size(), std::size(steps)) << "the scale's notes and the vowel";
    for (size_t i = 0; i < std::size(steps); ++i) {
        const double expected = 130.8128 * std::pow(2.0, steps[i] / 12.0); // from C3, equal temperament
        EXPECT_LT(std::abs(1200.0 * std::log2(notes[i] / expected)), 20.0)
            << "note " << i + 1 << ": sung " << notes[i] << " Hz, the scale's " << expected << " Hz";
    }
    // The vowel: the voiced frames near 220 Hz after the scale.
    std::vector<PitchPoint> vowel;
    double firstVowel = -1.0;
    for (const PitchPoint& p : track)
        if (p.time > 9.0 && p.f0 > 190.0 && p.f0 < 250.0) {
            vowel.push_back(p);
            if (firstVowel < 0.0)
                firstVowel = p.time;
        }
    ASSERT_GT(firstVowel, 0.0) << "the vowel was heard";
    const Vibrato v = vibratoOf(vowel, firstVowel + 0.2, firstVowel + 4.5); // before the vowel's gap
    EXPECT_GT(v.voicedFrames, 200);
    EXPECT_NEAR(v.centreHz, 220.0, 2.0);
    EXPECT_NEAR(v.rateHz, 5.5, 0.3);
    EXPECT_NEAR(v.extentCents, 50.0, 8.0);

    // ---- play it back from the start (Home, Space) and hear the scale's first notes on the
    // speaker: C3 among them.
    const QString heard = run.root() + QStringLiteral("/heard.raw");
    QProcess ear;
    ear.start(QStringLiteral("parec"), {QStringLiteral("-d"), sound.speaker + QStringLiteral(".monitor"),
                                        QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
                                        QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                                        QStringLiteral("--latency-msec=20"), heard});
    ASSERT_TRUE(ear.waitForStarted(5000));
    X11Keys keys;
    // Home puts the cursor at the start (given again when a key given right after the focus came
    // is lost); Space after it: the program takes the keys in order.
    const auto atStart = [](const ProgramState::Snapshot& s) {
        return s.documents.size() == 1 && s.documents.front().facts.number(QStringLiteral("cursor")) == 0.0;
    };
    bool home = false;
    for (int attempt = 0; attempt < 3 && !home; ++attempt) {
        ASSERT_TRUE(keys.focus(window));
        ASSERT_TRUE(keys.press(window, QStringLiteral("Home")));
        home = state.waitFor(atStart, 10000, QStringLiteral("cursor-at-start"));
    }
    ASSERT_TRUE(home) << state.report();
    ASSERT_TRUE(keys.press(window, QStringLiteral(" ")));
    // A loaded machine can start the playback late: the speaker is listened to until the first
    // notes have sounded, not for a fixed time.
    ProgramRun::waitUntil([&] {
        return sungNotes(pitchTrack(ProgramEndToEndSound::rawFloats(heard), 48000, 110.0, 600.0)).size() >= 3;
    }, 20000);
    ASSERT_TRUE(keys.press(window, QStringLiteral(" ")));
    ear.terminate();
    ear.waitForFinished(3000);
    const std::vector<float> output = ProgramEndToEndSound::rawFloats(heard);
    ASSERT_GT(output.size(), size_t(48000)) << "the speaker's monitor recorded";
    const std::vector<double> played = sungNotes(pitchTrack(output, 48000, 110.0, 600.0));
    ASSERT_GE(played.size(), 3u) << "the scale's first notes are heard";
    bool heardC3 = false;
    for (double f : played)
        heardC3 = heardC3 || std::abs(1200.0 * std::log2(f / 130.8128)) < 20.0;
    EXPECT_TRUE(heardC3) << "C3 is heard: the first note played " << played.front() << " Hz";

    // ---- save as a WAV (a take never saved asks where), quit, start again
    const QString name = x.titleOf(window).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('*'));
    const QString saved = run.root() + QStringLiteral("/home/Documents/") + name + QStringLiteral(".wav");
    std::optional<xcb_window_t> dialog =
        menuDialog(x, run, keys, window, "alt+f", {QStringLiteral("s")}, QStringLiteral("Save As"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, saved));
    ASSERT_TRUE(waitForSaved(x, run, name + QStringLiteral(".wav"), 30000).has_value())
        << titles(x, run) << "\n" << run.diagnostics();
    const std::optional<ProgramEndToEndSound::Samples> written = ProgramEndToEndSound::read(saved);
    ASSERT_TRUE(written.has_value()) << saved.toStdString();
    EXPECT_EQ(ProgramEndToEndSound::differences(*recorded, *written), "") << "the WAV holds the take";

    x.requestClose(window);
    ASSERT_TRUE(program->waitForFinished(30000)) << "a saved take closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program->exitCode(), 0);
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& again = run.start({}, true);
    const std::optional<xcb_window_t> reopened = waitForSaved(x, run, name + QStringLiteral(".wav"), 90000);
    ASSERT_TRUE(reopened.has_value()) << "the saved take reopens\n" << titles(x, run) << "\n" << run.diagnostics();
    // The reopened view starts at the scale, where the vowel's 220 Hz line is not in sight: the
    // time ruler shows the take, and the spectrogram holds its columns.
    const std::optional<ProgramEndToEndPixels::Drawn> second =
        ProgramEndToEndPixels::drawnWindow(x, state, *reopened, 60000);
    ASSERT_TRUE(second.has_value()) << "the reopened take is analysed and drawn\n" << state.report();
    keep(run, second->shot, QStringLiteral("singer-reopened.png"));
    const ProgramEndToEndPixels reopenedPixels(*second);
    EXPECT_TRUE(reopenedPixels.waveformShowsTake()) << reopenedPixels.report();
    EXPECT_TRUE(reopenedPixels.spectrogramHoldsTake()) << reopenedPixels.report();
    x.requestClose(*reopened);
    ASSERT_TRUE(again.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(again.exitCode(), 0);
}

} // namespace ProgramWalkSingerTest_detail
