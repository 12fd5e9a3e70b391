// Generated sound inserted into a new recording in the real program on the test display, every step
// by real X input: Edit > Open Sound Generator, live playback off, a 220 Hz tone of 2 s generated.
// The recording then holds 2 s of 220 Hz at the generator's level (its default of 0 dB peaks just
// below full scale, where no sample clips), selected. A sound of a minute with every harmonic up to the top of the band
// renders long enough for its progress window to show: Cancel clicked there leaves the recording's
// samples and its history as they were (Edit > Undo takes back the first tone, not a second one).
// After the fundamental is changed to 330 Hz, Edit > Redo renders the first tone's 2 s again from
// the new settings.
//
// What the recording holds is read from File > Export Audio (FLAC), its selection from Edit > Set
// Selection; its length, its edits and whether it plays from the program's state (ProgramState).
// Screenshots (generate-*.png) are kept in the run's folder and, with
// LUMAREL_SCREENSHOT_DIR set, written there.
#include "AccessibleFind.h"
#include "PointerMenus.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "ShownControls.h"
#include "ShownSelection.h"
#include "VowelChartOpening.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "Engine/generator/SoundGenerator.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace ProgramGenerateSoundTest_detail {

using namespace ProgramWalk;

/// The frame count of the newest session record's main track ("endFrame"); -1 when there is none
/// or the program holds the database locked.
long recordedFrames(const ProgramRun& run)
{
    const QString db = run.dataFolder() + QStringLiteral("hvMetaData.db");
    if (!QFile::exists(db))
        return -1;
    try {
        SqliteConnection connection(db.toStdString());
        SqliteStatement query(connection, "SELECT xml FROM app_sessions WHERE xml IS NOT NULL ORDER BY session_id DESC");
        if (!query.step())
            return -1;
        const std::string xml = query.getText(0);
        const std::size_t at = xml.find("<Main endFrame=\"");
        return at == std::string::npos ? -1 : std::stol(xml.substr(at + 16));
    } catch (const std::exception&) {
        return -1;
    }
}

/// The number the spin box of the shown field of the window titled `title` whose description (the
/// field's tip) contains `described` holds; nothing while it does not show.
std::optional<double> fieldValue(AccessibleTexts& bus, const QString& title, const QString& described)
{
    const std::optional<AccessibleTexts::Ref> field = AccessibleFind::find(bus, title, [&](const AccessibleTexts::Ref& ref) {
        return bus.roleOf(ref) == QStringLiteral("filler") && bus.has(ref, AccessibleTexts::State::showing) &&
               bus.descriptionOf(ref).value_or(QString()).contains(described);
    });
    if (!field)
        return std::nullopt;
    for (const AccessibleTexts::Ref& child : bus.children(*field))
        if (bus.roleOf(child) == QStringLiteral("spin box"))
            return bus.valueOf(child);
    return std::nullopt;
}

/// The progress bar of the window titled `title`; nothing while it is not there. A program busy
/// with the work the bar shows answers one call at each report of its progress, so the bar is
/// looked for once and then only its value is read.
std::optional<AccessibleTexts::Ref> progressBarOf(AccessibleTexts& bus, const QString& title)
{
    return AccessibleFind::find(bus, title, [&](const AccessibleTexts::Ref& ref) {
        return bus.roleOf(ref) == QStringLiteral("progress bar");
    });
}

/// The one document's facts; empty while the program shows none or more than one.
ProgramState::Facts documentFacts(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? s.documents.front().facts : ProgramState::Facts();
}

/// Whether the one document is `seconds` long with `undo` and `redo` steps.
bool documentIs(const ProgramState::Snapshot& s, double seconds, int undo, int redo)
{
    const ProgramState::Facts f = documentFacts(s);
    return std::abs(f.number(QStringLiteral("duration")) - seconds) < 0.001 &&
           f.number(QStringLiteral("undo steps")) == undo && f.number(QStringLiteral("redo steps")) == redo;
}

TEST(ProgramGenerateSound, AGeneratedToneIsInsertedSelectedCancelledUndoneAndRedoneFromNewSettings)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("walk-generate"));
    ProgramState& state = run.state();
    std::optional<xcb_window_t> window;
    state.onFailure = [&](const QString& reason) {
        if (window)
            keepShot(x, *window, run, QStringLiteral("generate-%1-failed.png").arg(reason));
    };
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    QProcess& program = run.start({}, true);
    window = waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // The window shows its new recording.
    ASSERT_TRUE(state.settle(90000)) << state.report();
    ASSERT_TRUE(documentIs(state.last(), 0.0, 0, 0)) << "a new recording, empty: " << state.report();
    X11Keys keys;
    std::string why;

    // ---- Edit > Open Sound Generator...
    std::optional<xcb_window_t> generator;
    for (int attempt = 0; attempt < 3 && !generator; ++attempt) {
        PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), QStringLiteral("Open Sound Generator..."), nullptr, &why);
        generator = waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    // The window fits itself to its contents once shown; the clicks below aim at its fields.
    ASSERT_TRUE(VowelChartOpening::waitForPlaced(x, run, *generator, QStringLiteral("Generate Sound"), QStringLiteral("Resonances"),
                                                 QStringLiteral("tab")))
        << "the Generate Sound window kept changing";
    const std::optional<QRect> panel = x.rectOf(*generator);
    ASSERT_TRUE(panel.has_value());
    // Without a window manager the tool window opens over the main window: each grab raises the
    // window the pointer goes to next. The program takes the clicks and keys in order, so what a
    // click does is done before the next input.
    const auto click = [&](xcb_window_t on, QPoint at) {
        x.grab(on);
        return XdoTool::click(at);
    };
    // A number field of the generator: selected by a double click, typed, committed by Tab (Return
    // would generate).
    const auto typeInto = [&](const std::optional<QRect>& field, const QString& text) {
        click(*generator, field->center());
        XdoTool::run({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
        keys.focus(*generator);
        XdoTool::keys({QStringLiteral("ctrl+a")});
        keys.type(*generator, text);
        XdoTool::keys({QStringLiteral("Tab")});
    };
    // The fields and buttons where the program's accessibility places them; the fields, which
    // have no name of their own, by their tips.
    AccessibleTexts& bus = run.accessible();
    const QString title = QStringLiteral("Generate Sound");
    const QString frequencyTip = QStringLiteral("Set the frequency where the pitch movement starts");
    const QString durationTip = QStringLiteral("Specify the duration of the generated sound");
    const std::optional<QRect> frequencyField = ShownControls::rectDescribed(bus, title, QStringLiteral("filler"), frequencyTip);
    const std::optional<QRect> durationField = ShownControls::rectDescribed(bus, title, QStringLiteral("filler"), durationTip);
    const std::optional<QRect> harmonicsCombo = ShownControls::rectDescribed(
        bus, title, QStringLiteral("combo box"), QStringLiteral("Specify the amount of overtones"));
    const std::optional<QPoint> generate =
        ShownControls::centreOf(bus, title, QStringLiteral("push button"), QStringLiteral("Start"));
    const std::optional<QPoint> livePlayback =
        ShownControls::centreOf(bus, title, QStringLiteral("check box"), QStringLiteral("live playback"));
    ASSERT_TRUE(frequencyField && durationField && harmonicsCombo && generate && livePlayback)
        << "the generator's fields and buttons shown";
    ASSERT_TRUE(click(*generator, *livePlayback)); // live playback off: the button generates
    typeInto(frequencyField, QStringLiteral("220"));
    typeInto(durationField, QStringLiteral("2"));
    keepShot(x, *generator, run, QStringLiteral("generate-settings.png"));

    ASSERT_TRUE(click(*generator, *generate));
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return documentIs(s, 2.0, 1, 0); }, 20000,
                              QStringLiteral("inserted")))
        << "Generate inserted the tone as one edit\n" << state.report();
    // The new sound plays at once, over and over: Shift+Space (the Stop key) ends it, given again
    // while the document still plays (a key given at once after the focus moved can be lost).
    // `plays`: the document is to play first (a redone sound may have ended by itself).
    const auto playing = [](const ProgramState::Snapshot& s) {
        return documentFacts(s).text(QStringLiteral("playback")) == QStringLiteral("running");
    };
    const auto stopPlayback = [&](bool plays) {
        if (plays && !state.waitFor(playing, 15000, QStringLiteral("playing")))
            return false;
        for (int attempt = 0; attempt < 3; ++attempt) {
            keys.focus(*window);
            XdoTool::keys({QStringLiteral("shift+space")});
            if (state.waitFor([&](const ProgramState::Snapshot& s) { return !playing(s) && !documentFacts(s).values.empty(); },
                              5000, QStringLiteral("stopped")))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(stopPlayback(true)) << "the tone played and stopped\n" << state.report();
    ASSERT_TRUE(state.settle(30000)) << state.report();
    keepShot(x, *window, run, QStringLiteral("generate-inserted.png"));

    int exports = 0;
    const auto exported = [&] {
        const QString path = exportAudioAs(x, run, keys, *window, documents, QStringLiteral("step%1").arg(++exports));
        return path.isEmpty() ? std::nullopt : ProgramEndToEndSound::read(path);
    };
    const auto expectTone = [&](const std::optional<ProgramEndToEndSound::Samples>& sound, double hz, const char* what) {
        ASSERT_TRUE(sound.has_value()) << what;
        ASSERT_EQ(sound->channels, 1) << what;
        EXPECT_EQ(sound->values.size(), size_t(2 * sound->rate)) << what << ": the 2 s of the first tone";
        const Vibrato v = vibratoOf(pitchTrack(sound->values, sound->rate, 150.0, 500.0), 0.1, 1.9);
        EXPECT_GT(v.voicedFrames, 150) << what;
        EXPECT_NEAR(v.centreHz, hz, hz * 0.01) << what;
        EXPECT_LT(v.extentCents, 5.0) << what << ": a steady pitch";
        EXPECT_NEAR(peakDb(sound->values), 20.0 * std::log10(SoundGenerator::peakCeiling), 0.05)
            << what << ": the generator's level, just below full scale";
    };
    const auto expectSelected = [&](const char* what) {
        const ShownSelection::Times selection = ShownSelection::read(x, run, keys, *window);
        EXPECT_NEAR(selection.start, 0.0, 0.01) << what;
        EXPECT_NEAR(selection.end, 2.0, 0.01) << what;
    };

    const std::optional<ProgramEndToEndSound::Samples> first = exported();
    expectTone(first, 220.0, "the generated tone");
    expectSelected("the inserted tone is selected");

    // ---- a minute with every harmonic up to the top of the band, cancelled while it renders
    click(*generator, harmonicsCombo->center());
    // The keys go to the combo's list once it is open; Return closes it with the choice made.
    const auto list = PointerMenus::waitForPopup(x, run, 10000);
    ASSERT_TRUE(list.has_value()) << "the harmonics list opened";
    XdoTool::keys({QStringLiteral("Down"), QStringLiteral("Return")}); // "Up to maximum"
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(list->first); }, 10000)) << "the harmonics list closed";
    typeInto(frequencyField, QStringLiteral("30"));
    typeInto(durationField, QStringLiteral("60"));
    // The fields hold what was typed once the program has taken the keys.
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        return fieldValue(bus, title, frequencyTip) == 30.0 && fieldValue(bus, title, durationTip) == 60.0;
    }, 10000)) << "the fields took 30 Hz and 60 s: " << fieldValue(bus, title, frequencyTip).value_or(-1) << " Hz, "
               << fieldValue(bus, title, durationTip).value_or(-1) << " s";
    keepShot(x, *generator, run, QStringLiteral("generate-long-settings.png"));
    ASSERT_TRUE(click(*generator, *generate));
    const QString progressTitle = QStringLiteral("Edit file");
    const std::optional<xcb_window_t> progress = waitForDialog(x, run, progressTitle, 10000);
    ASSERT_TRUE(progress.has_value()) << "the progress window shows while the sound renders\n" << titles(x, run);
    // The window is mapped before it is laid out, and takes its size with its first progress
    // reports, its text telling the time left. Cancel is pressed once its bar has begun to fill,
    // as the bar itself tells, and the window keeps its place and size from one look to the next.
    std::optional<AccessibleTexts::Ref> bar;
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return (bar = progressBarOf(bus, progressTitle)).has_value(); }, 30000))
        << "the progress window's bar\n" << titles(x, run);
    double filled = 0.0;
    QRect progressRect;
    const auto waitForProgressShown = [&] {
        return ProgramRun::waitUntil([&] {
            const QRect rect = x.rectOf(*progress).value_or(QRect());
            filled = bus.valueOf(*bar).value_or(0.0);
            const bool same = !rect.isEmpty() && rect == progressRect;
            progressRect = rect;
            return same && filled > 0.0;
        }, 30000);
    };
    ASSERT_TRUE(waitForProgressShown()) << "the progress window showed its bar filling (" << filled << " %)\n"
                                        << titles(x, run);
    EXPECT_LT(filled, 100.0) << "the sound was still rendering";
    keepShot(x, *progress, run, QStringLiteral("generate-progress.png"));
    // Cancel, the window's one button and so its focus, pressed by the Space bar given to the
    // progress window itself: a click at its place met the Generate Sound window whenever that
    // stood above the progress window again (no window manager here keeps a dialog above its
    // owner), and the sound then rendered to its end. Pressed again when the program has not
    // cancelled within five seconds (its window still shows).
    bool cancelledSeen = false;
    for (int attempt = 0; attempt < 3 && !cancelledSeen && x.viewable(*progress); ++attempt) {
        if (attempt > 0 && !waitForProgressShown())
            break;
        ASSERT_TRUE(keys.focus(*progress) && keys.press(*progress, QStringLiteral("space")));
        cancelledSeen = ProgramRun::waitUntil([&] { return !x.viewable(*progress); }, 5000);
    }
    ASSERT_TRUE(cancelledSeen || ProgramRun::waitUntil([&] { return !x.viewable(*progress); }, 30000))
        << "the progress window closed\n" << titles(x, run);
    // Nothing more was inserted, and the cancelled attempt left no edit.
    EXPECT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return documentIs(s, 2.0, 1, 0); }, 10000,
                              QStringLiteral("cancelled")))
        << "the recording and its history as they were: " << state.report();
    const std::optional<ProgramEndToEndSound::Samples> afterCancel = exported();
    ASSERT_TRUE(afterCancel.has_value());
    EXPECT_TRUE(afterCancel->values == first->values) << "the samples are as they were";

    // ---- Edit > Undo takes back the first tone (at 0): the cancelled sound left no step.
    const auto editEntry = [&](const QString& entry, double seconds, int undo, int redo) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), entry, nullptr, &why))
                continue;
            if (state.waitFor([&](const ProgramState::Snapshot& s) { return documentIs(s, seconds, undo, redo); }, 30000,
                              QStringLiteral("history")))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(editEntry(QStringLiteral("Undo"), 0.0, 0, 1)) << "Undo took back the one tone: " << why << "\n" << state.report();
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return recordedFrames(run) == 0; }, 20000))
        << "the recording is empty again: " << recordedFrames(run);
    keepShot(x, *window, run, QStringLiteral("generate-undone.png"));

    // ---- a new fundamental, then Edit > Redo: the same 2 s rendered from the new settings
    typeInto(frequencyField, QStringLiteral("330"));
    // The redo renders the tone anew before it is in the recording (and plays).
    ASSERT_TRUE(editEntry(QStringLiteral("Redo"), 2.0, 1, 0)) << "the redone tone was inserted: " << why << "\n" << state.report();
    ASSERT_TRUE(stopPlayback(false)) << "the playback stopped\n" << state.report();
    ASSERT_TRUE(state.settle(30000)) << state.report();
    keepShot(x, *window, run, QStringLiteral("generate-redone.png"));
    expectTone(exported(), 330.0, "the redone tone");
    expectSelected("the redone tone is selected");

    // The recording holds the tone: the program asks whether to save it, and is told No.
    ASSERT_TRUE(endWithoutSaving(x, run, program, *window)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace ProgramGenerateSoundTest_detail
