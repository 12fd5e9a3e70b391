// The editing tool dialogs of the real program on the test display, by real X input: a WAV of a
// known tone (3 s of 440 Hz at a quarter of full scale) is opened from the command line; Edit > Set
// Selection takes a selection typed into its fields (1 s to 2 s); Edit > Normalize Volume raises
// that selection to the dialog's level; Edit > Insert Silence puts a typed half second of silence at
// the play cursor (the selection's start); Export Audio keeps the result; Edit > Undo twice and
// Edit > Redo once leave the normalized selection without the silence, which a second export keeps.
//
// Every result is read from the exported files: their length, where the silence lies, and the
// peak level of each stretch (normalized or left alone).
//
// The track offset dialog (Adjust Track Offset) needs a document with a second audio track, which
// the program cannot make (Add Second Audio Track is out of its menus and disabled): its walk
// (ProgramTrackOffsetTest) opens a two-track project instead.
//
// Screenshots (tooldialogs-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR
// set, written there.
#include "DocumentHistory.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/TestWav.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <optional>
#include <vector>

namespace ProgramWalkToolDialogsTest_detail {

using namespace ProgramWalk;

constexpr int rate = 44100;
constexpr double toneSeconds = 3.0;
constexpr double toneLevel = 0.25;
constexpr double selectionStart = 1.0;
constexpr double selectionEnd = 2.0;
constexpr double silenceSeconds = 0.5;
constexpr double normalizedDb = 0.0; // the Normalize dialog's first level, "0.0 dB (loudest)"

bool writeTone(const QString& path)
{
    return TestWav::write(path, {.rate = rate}, int(toneSeconds * rate),
                          [](int i, int) { return toneLevel * std::sin(2.0 * M_PI * 440.0 * double(i) / rate); });
}

/// The peak (dB full scale) of the samples between `from` and `to` seconds.
double stretchPeakDb(const ProgramEndToEndSound::Samples& s, double from, double to)
{
    const size_t a = size_t(std::max(0.0, from) * s.rate);
    const size_t b = std::min(s.values.size(), size_t(to * s.rate));
    if (a >= b)
        return -1000.0;
    return peakDb(std::vector<float>(s.values.begin() + long(a), s.values.begin() + long(b)));
}

TEST(ProgramWalkToolDialogs, SelectionNormalizeSilenceAndUndoRedoChangeTheDocumentAsShown)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("walk-tooldialogs"));
    const QString documents = run.root() + QStringLiteral("/home/Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString tone = documents + QStringLiteral("/tone.wav");
    ASSERT_TRUE(writeTone(tone));

    // The program's own account of its document (selection, length, analysis) and of its drawing.
    ProgramState& state = run.state();
    std::optional<xcb_window_t> window;
    state.onFailure = [&](const QString& reason) {
        if (window)
            keepShot(x, *window, run, QStringLiteral("tooldialogs-%1-failed.png").arg(reason));
    };
    QProcess& program = run.start({tone}, true);
    window = waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("tone.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.settle(60000, QStringLiteral("tone.wav"))) << state.report() << "\n" << run.diagnostics();
    // The edits below each take one step of the document's history; its facts name the edits
    // Undo and Redo would take next.
    const auto history = [](const ProgramState::Snapshot& s, const char* key) {
        return s.documents.empty() ? QString() : s.documents.front().facts.text(QString::fromLatin1(key));
    };
    const auto historyAfter = [&](double steps, const QString& undo, const QString& redo, const QString& what) {
        return state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                return history(s, "history steps").toDouble() == steps && DocumentHistory::names(history(s, "undo"), undo) &&
                       DocumentHistory::names(history(s, "redo"), redo);
            },
            10000, what);
    };
    const QString none = QStringLiteral("none");
    const QString normalize = QStringLiteral("Normalize");
    const QString silence = QStringLiteral("Insert silence at");
    const double stepsAtStart = history(state.last(), "history steps").toDouble();
    X11Keys keys;
    keepShot(x, *window, run, QStringLiteral("tooldialogs-opened.png"));

    // ---- the selection typed into Edit > Set Selection: the start field opens on its seconds, a
    // full section moves on to the milliseconds, Tab to the end field's seconds
    std::optional<xcb_window_t> dialog =
        menuDialog(x, run, keys, *window, "alt+e", {QStringLiteral("s")}, QStringLiteral("Set Selection"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(keys.focus(*dialog)) << "the dialog never took the keyboard focus";
    // Keys within one field follow each other at once: the program takes them in order.
    ASSERT_TRUE(XdoTool::run({QStringLiteral("key"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("Tab"),
                              QStringLiteral("0"), QStringLiteral("2")}));
    // The typed range is what the later edits act on: the exports show it, and the document has it
    // as soon as the fields take it.
    EXPECT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            const std::optional<std::pair<double, double>> span =
                s.documents.empty() ? std::nullopt : s.documents.front().facts.span(QStringLiteral("selection"));
            return span && std::abs(span->first - selectionStart) < 0.001 && std::abs(span->second - selectionEnd) < 0.001;
        },
        10000, QStringLiteral("selection")))
        << state.report();
    keepShot(x, *dialog, run, QStringLiteral("tooldialogs-selection.png"));
    x.requestClose(*dialog);
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return !waitForDialog(x, run, QStringLiteral("Set Selection"), 100).has_value(); }, 10000));
    keepShot(x, *window, run, QStringLiteral("tooldialogs-selected.png"));

    // ---- Edit > Normalize Volume on the selection, at the level it offers
    dialog = menuDialog(x, run, keys, *window, "alt+e", {QStringLiteral("n")}, QStringLiteral("Normalize"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    keepShot(x, *dialog, run, QStringLiteral("tooldialogs-normalize.png"));
    ASSERT_TRUE(pressDefaultButton(keys, *dialog)) << "the dialog never took the keyboard focus";
    ASSERT_TRUE(historyAfter(stepsAtStart + 1, normalize, none, QStringLiteral("normalized"))) << state.report();
    ASSERT_TRUE(waitForChanged(x, run, QStringLiteral("tone.wav"), 10000).has_value()) << titles(x, run);

    // ---- Edit > Insert Silence: half a second typed over the offered length, section by section
    // (hours, minutes, seconds, milliseconds; a full section moves on), at the play cursor
    dialog = menuDialog(x, run, keys, *window, "alt+e", {QStringLiteral("e")}, QStringLiteral("Insert Silence"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(keys.focus(*dialog)) << "the dialog never took the keyboard focus";
    ASSERT_TRUE(XdoTool::run({QStringLiteral("key"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"),
                              QStringLiteral("0"), QStringLiteral("0")}));
    keepShot(x, *dialog, run, QStringLiteral("tooldialogs-silence.png"));
    keys.press(*dialog, QStringLiteral("Return"));
    ASSERT_TRUE(historyAfter(stepsAtStart + 2, silence, none, QStringLiteral("silence-inserted"))) << state.report();
    // The document is half a second longer, analysed anew and drawn.
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return !s.documents.empty() &&
                   std::abs(s.documents.front().facts.number(QStringLiteral("duration")) - (toneSeconds + silenceSeconds)) <
                       0.001;
        },
        10000, QStringLiteral("silence")))
        << state.report();
    ASSERT_TRUE(state.settle()) << state.report();
    keepShot(x, *window, run, QStringLiteral("tooldialogs-edited.png"));

    // Export Audio offers the recording's folder and name as FLAC; a name of its own is typed.
    auto exportAs = [&](const QString& name) {
        return !exportAudioAs(x, run, keys, *window, documents, name).isEmpty();
    };
    ASSERT_TRUE(exportAs(QStringLiteral("edited"))) << titles(x, run) << "\n" << run.diagnostics();

    // ---- Edit > Undo twice (the silence, then the normalizing) and Edit > Redo once
    const struct
    {
        const char* what;
        QString undo;
        QString redo;
    } undos[] = {{"the silence undone", normalize, silence}, {"the normalizing undone", none, normalize}};
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+e", {QStringLiteral("u")}));
        ASSERT_TRUE(historyAfter(stepsAtStart + 3 + step, undos[step].undo, undos[step].redo,
                                 QStringLiteral("undo-%1").arg(step + 1)))
            << "Edit > Undo " << step + 1 << ": " << undos[step].what << "\n" << state.report();
    }
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+e", {QStringLiteral("r")}));
    ASSERT_TRUE(historyAfter(stepsAtStart + 5, normalize, silence, QStringLiteral("redone")))
        << "Edit > Redo does the normalizing again\n" << state.report();
    ASSERT_TRUE(state.settle()) << state.report();
    keepShot(x, *window, run, QStringLiteral("tooldialogs-redone.png"));
    ASSERT_TRUE(exportAs(QStringLiteral("redone"))) << titles(x, run) << "\n" << run.diagnostics();

    // ---- the two exports against the tone
    const std::optional<ProgramEndToEndSound::Samples> edited = ProgramEndToEndSound::read(documents + QStringLiteral("/edited.flac"));
    ASSERT_TRUE(edited.has_value());
    ASSERT_EQ(edited->channels, 1);
    ASSERT_EQ(edited->rate, rate);
    const double quarter = 20.0 * std::log10(toneLevel);
    EXPECT_NEAR(double(edited->values.size()) / rate, toneSeconds + silenceSeconds, 0.002) << "the silence was added";
    EXPECT_LT(stretchPeakDb(*edited, selectionStart + 0.01, selectionStart + silenceSeconds - 0.01), -80.0)
        << "the silence lies at the selection's start";
    EXPECT_NEAR(stretchPeakDb(*edited, selectionStart + silenceSeconds + 0.01, selectionEnd + silenceSeconds - 0.01),
                normalizedDb, 0.1)
        << "the selection, after the silence, is normalized";
    EXPECT_NEAR(stretchPeakDb(*edited, 0.0, selectionStart - 0.01), quarter, 0.1) << "before the selection: unchanged";
    EXPECT_NEAR(stretchPeakDb(*edited, selectionEnd + silenceSeconds + 0.01, toneSeconds + silenceSeconds), quarter, 0.1)
        << "after the selection: unchanged";

    const std::optional<ProgramEndToEndSound::Samples> redone = ProgramEndToEndSound::read(documents + QStringLiteral("/redone.flac"));
    ASSERT_TRUE(redone.has_value());
    EXPECT_NEAR(double(redone->values.size()) / rate, toneSeconds, 0.002) << "the silence was undone";
    EXPECT_NEAR(stretchPeakDb(*redone, selectionStart + 0.01, selectionEnd - 0.01), normalizedDb, 0.1)
        << "the normalizing was redone";
    EXPECT_NEAR(stretchPeakDb(*redone, 0.0, selectionStart - 0.01), quarter, 0.1);
    EXPECT_NEAR(stretchPeakDb(*redone, selectionEnd + 0.01, toneSeconds), quarter, 0.1);

    // Closing asks about the changes; No leaves the tone as it was.
    x.requestClose(*window);
    dialog = waitForDialog(x, run, QStringLiteral("Save Changes?"), 10000);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    ASSERT_TRUE(keys.focus(*dialog)) << "the question never took the keyboard focus";
    XdoTool::keys({QStringLiteral("n")});
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
    const std::optional<ProgramEndToEndSound::Samples> kept = ProgramEndToEndSound::read(tone);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->values.size(), size_t(toneSeconds * rate)) << "the tone's file was left alone";
}

} // namespace ProgramWalkToolDialogsTest_detail
