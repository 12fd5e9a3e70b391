// The program end to end, as a singer uses it: the real binary on the test display with the
// headless sound server. Record by its hotkey, sing into the microphone (a vibrato vowel played
// into the server's test microphone) while the spectrogram measures its pitch, stop, see the take
// in the panes (found where the program's state places them), play it back and hear it
// on the output, save it as a WAV by its hotkey, quit, and start again: the last session reopens
// with the same document in the same views. Keys reach the program as the X server delivers them
// to its focused window.
//
// The screenshots of the main window with the recording are kept in the test's folder; with
// LUMAREL_SCREENSHOT_DIR set they are also written there as main-window.png (how docs/ gets it)
// and main-window-reopened.png.
#include "ProgramEndToEndPixels.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "common/ToneFrequency.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <vector>

namespace ProgramEndToEndTest_detail {

constexpr int captureRate = 48000;
constexpr double vowelFundamental = 220.0; // the vibrato vowel's centre, +-50 cents at 5.5 Hz

bool soundServerAnswers()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return false;
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return info.waitForFinished(10000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

// Energy of `samples` at `frequency`, per sample.
double energyAt(const std::vector<float>& samples, double frequency)
{
    const double power = ToneFrequency::power(samples, 0, 1, frequency, captureRate);
    return samples.empty() ? 0.0 : power / double(samples.size()) / double(samples.size());
}

// The strongest of the vibrato's range around the fundamental against a quiet band far from every
// harmonic of the vowel.
double fundamentalOverQuiet(const std::vector<float>& samples)
{
    double strongest = 0.0;
    for (double f = vowelFundamental * 0.96; f <= vowelFundamental * 1.04; f += 1.0)
        strongest = std::max(strongest, energyAt(samples, f));
    const double quiet = energyAt(samples, 3.5 * vowelFundamental) + 1e-18;
    return strongest / quiet;
}

std::optional<xcb_window_t> waitForMainWindow(X11Windows& x, const ProgramRun& run, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(QStringLiteral("Lumarel"), owns)).has_value(); }, ms);
    return found;
}

/// The program's window with this title (a dialog's, or with `exact` the main window's with
/// exactly this document), once it shows.
std::optional<xcb_window_t> waitForWindow(X11Windows& x, const ProgramRun& run, const QString& title, int ms,
                                          bool exact = false)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] {
        found = x.findViewable(title, owns);
        return found.has_value() && (!exact || x.titleOf(*found) == title);
    }, ms);
    return found.has_value() && (!exact || x.titleOf(*found) == title) ? found : std::nullopt;
}

/// The titles of the program's mapped windows, for a failure message.
std::string windowTitles(X11Windows& x, const ProgramRun& run)
{
    QStringList titles;
    for (xcb_window_t window : x.topLevels())
        if (run.ownsPid(x.pidOf(window)) && !x.titleOf(window).isEmpty())
            titles << x.titleOf(window);
    return ("windows: " + titles.join(QStringLiteral(" | "))).toStdString();
}

/// The document's name in a main window title "name - Lumarel" (without the mark of changes).
QString documentName(QString title)
{
    title.chop(int(QStringLiteral(" - Lumarel").size()));
    title.remove(QStringLiteral("[*]"));
    while (title.endsWith(QLatin1Char('*')) || title.endsWith(QLatin1Char(' ')))
        title.chop(1);
    return title;
}

/// The window once the take is analysed and drawn, read on the panes the program's state places.
std::optional<ProgramEndToEndPixels::Drawn> drawnTake(X11Windows& x, ProgramState& state, xcb_window_t window)
{
    return ProgramEndToEndPixels::drawnWindow(x, state, window, 60000);
}

/// The panes show the take: the waveform where the vowel was, the pitch line at its
/// fundamental, the analysis columns over the take and (once the spectrogram draws its colours)
/// energy at its harmonics.
void expectDrawnTake(const ProgramEndToEndPixels::Drawn& drawn, const char* when)
{
    ASSERT_FALSE(drawn.shot.isNull()) << when;
    const ProgramEndToEndPixels pixels(drawn);
    EXPECT_TRUE(pixels.waveformShowsTake()) << when << ": " << pixels.report();
    EXPECT_TRUE(pixels.pitchLineAt(vowelFundamental)) << when << ": " << pixels.report();
    EXPECT_TRUE(pixels.spectrogramHoldsTake()) << when << ": " << pixels.report();
    if (!ProgramEndToEndPixels::spectrogramDrawsColours) {
        // Not a skip of the whole test: the other checks stand.
        std::cout << "Not checked yet (" << when
                  << "): energy at the vowel's harmonics, until the spectrogram draws its colours\n";
    } else {
        EXPECT_TRUE(pixels.spectrogramHarmonicsOf(vowelFundamental)) << when << ": " << pixels.report();
    }
}

TEST(ProgramEndToEnd, RecordsPlaysSavesAndReopensAVibratoVowel)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (!soundServerAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";

    // The vibrato vowel with its ground truth, made by the shared signal generator.
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("e2e-record"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = waitForMainWindow(x, run, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    // The first show has made the new recording's document (and connected the actions).
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return !s.documents.empty(); }, 90000,
                              QStringLiteral("the new recording")))
        << state.report() << "\n" << run.diagnostics();

    // Without a window manager the test gives the window the focus; the program takes it as
    // activation, which window shortcuts need. Tests beside this one on the same display may take
    // the focus away in between, so a key whose effect does not show is given again with the focus.
    // A key's effect is the take recording into the document, or no longer.
    X11Keys keys;
    auto pressUntil = [&](const QString& key, bool recording) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            keys.focus(*window);
            if (!keys.press(*window, key))
                return false;
            if (state.waitFor([&](const ProgramState::Snapshot& s) { return ProgramTake::recording(s) == recording; },
                              10000, recording ? QStringLiteral("take recording") : QStringLiteral("take ended")))
                return true;
        }
        return false;
    };
    // A Record given while the level meter is still starting ends the take at once ("The take
    // recorded no audio" in the log; seen on a loaded machine): the walk records once the meter
    // tells, through its accessible description, that the input delivers.
    AccessibleTexts& a11y = run.accessible();
    std::optional<AccessibleTexts::Ref> meter; // found once: its description starts with "input: "
    const auto findMeter = [&] {
        for (const AccessibleTexts::Ref& root : a11y.applications())
            for (const AccessibleTexts::Ref& top : a11y.children(root)) {
                std::vector<AccessibleTexts::Ref> queue{top};
                for (std::size_t i = 0; i < queue.size() && i < 3000; ++i) {
                    if (a11y.descriptionOf(queue[i]).value_or(QString()).startsWith(QStringLiteral("input: "))) {
                        meter = queue[i];
                        return true;
                    }
                    for (const AccessibleTexts::Ref& child : a11y.children(queue[i]))
                        queue.push_back(child);
                }
            }
        return false;
    };
    ASSERT_TRUE(ProgramRun::waitUntil(findMeter, 60000)) << "no level meter in the window\n" << run.diagnostics();
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return a11y.descriptionOf(*meter).value_or(QString()).startsWith(QStringLiteral("input: listening;")); }, 60000))
        << "the level meter never showed the input\n" << run.diagnostics();
    ASSERT_TRUE(pressUntil(QStringLiteral("r"), true)) << "Record by its hotkey R\n" << state.report() << "\n" << run.diagnostics();

    // Five seconds of singing into the microphone, and half a second after it. The take grows at
    // the pace the device delivers, which a loaded machine can hold up: the walk goes by the
    // seconds the take holds, not by the clock.
    const auto takeHolds = [&](double seconds) {
        return state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                return s.documents.size() == 1 &&
                       s.documents.front().facts.number(QStringLiteral("duration")) >= seconds;
            },
            60000, QStringLiteral("take-%1s").arg(seconds));
    };
    QProcess singer;
    singer.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("ci_feed"), signalFolder + QStringLiteral("/vibrato.wav")});
    ASSERT_TRUE(singer.waitForStarted(5000));
    // While the vowel sounds, the spectrogram measures its pitch as the take records it.
    EXPECT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return ProgramTake::recording(s) && ProgramEndToEndPixels::pitchLineEndsNear(s, vowelFundamental, 0.0);
        },
        30000, QStringLiteral("pitch-while-singing")))
        << "the pitch measured of the vowel as it is recorded is the vowel's\n" << state.report();
    ASSERT_TRUE(takeHolds(5.0)) << state.report() << "\n" << run.diagnostics();
    singer.kill();
    singer.waitForFinished(3000);
    ASSERT_TRUE(takeHolds(5.5)) << state.report() << "\n" << run.diagnostics();
    ASSERT_TRUE(pressUntil(QStringLiteral("shift+space"), false)) << "Stop by its hotkey Shift+Space\n" << state.report() << "\n" << run.diagnostics();
    // The take is kept as an edit of its own, then analysed and drawn.
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().facts.number(QStringLiteral("undo steps")) >= 1.0;
        },
        30000, QStringLiteral("the take kept")))
        << state.report() << "\n" << run.diagnostics();

    // The panes show the take. The picture is kept in the run's folder; with
    // LUMAREL_SCREENSHOT_DIR set it is written there as main-window.png for the documentation.
    const std::optional<ProgramEndToEndPixels::Drawn> recorded = drawnTake(x, state, *window);
    ASSERT_TRUE(recorded.has_value()) << "the take is analysed and drawn\n" << state.report();
    const QImage& shot = recorded->shot;
    EXPECT_TRUE(shot.save(run.root() + QStringLiteral("/main-window.png")));
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/main-window.png"))) << dir.toStdString();
    }
    expectDrawnTake(*recorded, "recorded");

    // Play by Space, heard on the output's monitor.
    const QString heard = run.root() + QStringLiteral("/heard.raw");
    QProcess ear;
    ear.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("ci_out.monitor"), QStringLiteral("--raw"),
                                        QStringLiteral("--format=float32le"), QStringLiteral("--rate=48000"),
                                        QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), heard});
    ASSERT_TRUE(ear.waitForStarted(5000));
    // Home puts the cursor back to the start of the take (given again while it does not show).
    bool home = false;
    for (int attempt = 0; attempt < 3 && !home; ++attempt) {
        keys.focus(*window);
        ASSERT_TRUE(keys.press(*window, QStringLiteral("Home")));
        home = state.waitFor(
            [](const ProgramState::Snapshot& s) {
                return s.documents.size() == 1 && s.documents.front().facts.number(QStringLiteral("cursor")) == 0.0;
            },
            10000, QStringLiteral("cursor-home"));
    }
    ASSERT_TRUE(home) << "Home puts the cursor at the start of the take: " << state.report();
    ASSERT_TRUE(keys.press(*window, QStringLiteral(" ")));
    // Listened to until the monitor has heard a second and more with the vowel's fundamental in it.
    std::vector<float> output;
    ProgramRun::waitUntil([&] {
        output = ProgramEndToEndSound::rawFloats(heard);
        return output.size() > size_t(captureRate) && fundamentalOverQuiet(output) > 100.0;
    }, 30000);
    ear.terminate();
    ear.waitForFinished(3000);
    output = ProgramEndToEndSound::rawFloats(heard);
    ASSERT_GT(output.size(), size_t(captureRate)) << "the monitor recorded";
    EXPECT_GT(fundamentalOverQuiet(output), 100.0) << "the take plays back with the vowel's fundamental";

    // The take as the program recorded it, from its recording file.
    const std::optional<ProgramEndToEndSound::Samples> take =
        ProgramEndToEndSound::longestSoundFileIn(run.root() + QStringLiteral("/cache"));
    ASSERT_TRUE(take.has_value()) << "no recording file in the program's cache folder";
    ASSERT_GT(take->values.size(), size_t(3 * captureRate)) << "the take holds the singing";

    // File > Save from the keyboard (the menu opens on New; Open Local File and Open Project come
    // before Save, which a take with audio enables): a take never saved asks where, starting in
    // the documents folder under the recording's name; the test keeps the name and gives it the
    // suffix of a WAV.
    const QString name = documentName(x.titleOf(*window));
    ASSERT_TRUE(name.startsWith(QStringLiteral("hv"))) << x.titleOf(*window).toStdString();
    std::optional<xcb_window_t> dialog;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        keys.focus(*window);
        for (const char* key : {"Escape", "alt+f", "Down", "Down", "Down", "Return"})
            ASSERT_TRUE(keys.press(*window, QString::fromLatin1(key))) << key;
        dialog = waitForWindow(x, run, QStringLiteral("Save As"), 10000);
    }
    ASSERT_TRUE(dialog.has_value()) << "File > Save shows the save file dialog\n" << run.diagnostics();
    ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, name + QStringLiteral(".wav"), false));
    const QString wavTitle = name + QStringLiteral(".wav - Lumarel");
    ASSERT_TRUE(waitForWindow(x, run, wavTitle, 30000, true).has_value())
        << windowTitles(x, run) << "\n" << run.diagnostics();
    const QString saved = run.root() + QStringLiteral("/home/Documents/") + name + QStringLiteral(".wav");
    const std::optional<ProgramEndToEndSound::Samples> written = ProgramEndToEndSound::read(saved);
    ASSERT_TRUE(written.has_value()) << "no WAV in the documents folder: " << saved.toStdString();
    EXPECT_EQ(written->format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_EQ(written->channels, 1) << "the test microphone has one channel: the take is mono";
    EXPECT_EQ(ProgramEndToEndSound::differences(*take, *written), "") << "the WAV holds the take";

    // Quit by the window's close button: saved, so nothing is asked; the session list names the WAV.
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << "a saved take closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
    {
        QSettings stored(run.configFile(), QSettings::IniFormat);
        EXPECT_EQ(stored.value(QStringLiteral("mainwindow/sessionFiles")).toStringList(), QStringList{saved});
    }

    // Started again, the program reopens the last session: the same document in the same views.
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& again = run.start({}, true);
    const std::optional<xcb_window_t> reopened = waitForWindow(x, run, wavTitle, 90000, true);
    ASSERT_TRUE(reopened.has_value()) << "the saved take is reopened\n" << run.diagnostics();
    EXPECT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 30000,
                              QStringLiteral("one document reopened")))
        << state.report() << "\n" << run.diagnostics();
    const std::optional<ProgramEndToEndPixels::Drawn> reopenedTake = drawnTake(x, state, *reopened);
    ASSERT_TRUE(reopenedTake.has_value()) << "the reopened take is analysed and drawn\n" << state.report();
    const QImage& second = reopenedTake->shot;
    second.save(run.root() + QStringLiteral("/reopened.png"));
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(second.save(dir + QStringLiteral("/main-window-reopened.png"))) << dir.toStdString();
    }
    expectDrawnTake(*reopenedTake, "reopened");
    EXPECT_EQ(second.size(), shot.size()) << "the window keeps its size";

    x.requestClose(*reopened);
    ASSERT_TRUE(again.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(again.exitCode(), 0);
}

} // namespace ProgramEndToEndTest_detail
