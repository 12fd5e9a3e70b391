// A note-slider drag in the real program is an undoable edit: on the spectrogram of an opened
// recording (a tone with a pause, saved with four screen sliders in equal slots) the pointer
// of the test display drags the boundary between the second and third slider to the right, where
// the program's state says the spectrogram drew it (NoteSliderFacts). The
// history records "Resize note slider"; the document's session record (what a crash restore
// brings back) holds the moved sliders; Edit > Undo gives back the sliders as they were, byte
// for byte, and Edit > Redo the moved ones. Killed then (kill -9), the program's next start
// restores the document with the moved sliders.
// The frequency filter bands the same way: their edges follow a drag; with a note slider their
// move handle, strength slider and enable, mode and delete buttons are each one undoable edit
// kept by the session record and a crash restore; without note sliders the buttons are not drawn
// and a press where one would be does not act on the bands. A band inserted from the frequency
// scale's context menu is an undoable edit as well: the document shows its changes, Edit > Undo
// and Redo take the band away and bring it back, and a crash restore brings it back.
#include "DocumentHistory.h"
#include "FilterBandFacts.h"
#include "NoteSliderFacts.h"
#include "PointerMenus.h"
#include "PanePoints.h"
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

#include <xcb/xcb.h>

#include <csignal>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ProgramSliderEditsTest_detail {

using ProgramSliderRecord::waitForRecord;
using ProgramSliderRecord::writeTonesFile;

const char* const fourSliders =
    "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"4\"><Sliders>"
    "<Note f=\"110.0\" o=\"3\" b=\"0.0\"/><Note f=\"165.0\" o=\"3\" b=\"1.0\"/>"
    "<Note f=\"220.0\" o=\"3\" b=\"2.0\"/><Note f=\"330.0\" o=\"3\" b=\"3.0\" e=\"4.0\"/>"
    "</Sliders></SliderData></Harvelin>";

/// Whether the program started after a crash shows the document it restores: "tones.wav" (with or
/// without its mark of changes), analysed (without the restore it would start on a new recording). Only then does its session record
/// hold what the restore brought back.
bool restoredDocumentShown(ProgramState& state)
{
    return state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().name.startsWith(QStringLiteral("tones.wav")) &&
                   s.documents.front().analysisDone();
        },
        90000, QStringLiteral("restored"));
}

TEST(ProgramSliderEdits, AResizeDragIsOneUndoableEditThatTheSessionRecordKeeps)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("slider-edits"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(writeTonesFile(signal, fourSliders));
    QProcess& program = run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const std::optional<xcb_window_t> window = tones->id;
    const QPoint away = tones->away;

    // The boundary between the second and the third slider, as the spectrogram last drew it.
    ProgramState::Pane pane;
    const std::optional<NoteSliderFacts::Slider> second = NoteSliderFacts::settledSlider(state, 2, 4, 60000, &pane);
    ASSERT_TRUE(second.has_value()) << state.report() << "\n" << run.diagnostics();
    const std::optional<NoteSliderFacts::Slider> third = NoteSliderFacts::slider(pane, 3);
    ASSERT_TRUE(third.has_value()) << state.report();
    ASSERT_EQ(second->right, third->left) << "the slots touch: " << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("0-opened.png"));
    const int boundary = second->right;
    const int row = pane.rect.center().y();

    const std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_FALSE(before.empty()) << "the document's session record holds its sliders";

    const int edits = DocumentHistory::undoSteps(state.read());
    ASSERT_GE(edits, 0) << state.report();
    ASSERT_TRUE(XdoTool::drag(QPoint(boundary, row), QPoint(boundary + 60, row)));
    XdoTool::park(away);
    ASSERT_TRUE(DocumentHistory::waitForEdit(state, edits, QStringLiteral("Resize note slider"))) << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("1-resized.png"));
    const std::string after = waitForRecord(run, [&](const std::string& r) { return r != before; }, 20000);
    EXPECT_NE(after, before) << "the edit is in the session record";

    X11Keys keys;
    ASSERT_TRUE(DocumentHistory::step(state, keys, *window, QStringLiteral("u"), QStringLiteral("Resize note slider")))
        << state.report();
    const std::string undone = waitForRecord(run, [&](const std::string& r) { return r == before; }, 20000);
    EXPECT_EQ(undone, before) << "Undo gives back the sliders before the drag";
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("2-undone.png"));

    ASSERT_TRUE(DocumentHistory::step(state, keys, *window, QStringLiteral("r"), QStringLiteral("Resize note slider")))
        << state.report();
    const std::string redone = waitForRecord(run, [&](const std::string& r) { return r == after; }, 20000);
    EXPECT_EQ(redone, after) << "Redo gives back the moved sliders";

    // A crash now (kill -9): the next start restores the document with the moved sliders.
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    run.start({}, true);
    ASSERT_TRUE(restoredDocumentShown(state)) << state.report() << "\n" << run.diagnostics();
    const std::string restored = waitForRecord(run, [&](const std::string& r) { return r == after; }, 30000);
    EXPECT_EQ(restored, after) << "the restored document's sliders are the edited ones\n" << run.diagnostics();
}

/// What the spectrogram of the only document shows of `count` filter bands once the program has
/// drawn its present state: the pane, with its bands' edges and controls, and the document's
/// bands in Hz, by lower edge.
struct BandsShown
{
    ProgramState::Pane pane;
    std::vector<std::pair<double, double>> hz;

    FilterBandFacts::Band band(int index) const { return FilterBandFacts::band(pane, index).value_or(FilterBandFacts::Band()); }
};

std::optional<BandsShown> waitForBands(ProgramState& state, std::size_t count,
                                       const std::function<bool(const BandsShown&)>& holds = {}, int ms = 60000,
                                       const QString& what = QStringLiteral("bands"))
{
    std::optional<BandsShown> found;
    const bool ok = state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const ProgramState::Pane* p = NoteSliderFacts::paneOf(s);
            if (p == nullptr || !s.drawingCurrent() || !s.documents.front().analysisDone())
                return false;
            BandsShown shown{*p, FilterBandFacts::bandsHz(s.documents.front())};
            if (shown.hz.size() != count || !FilterBandFacts::band(*p, int(count)).has_value() ||
                FilterBandFacts::band(*p, int(count) + 1).has_value())
                return false;
            if (holds && !holds(shown))
                return false;
            found = shown;
            return true;
        },
        ms, what);
    return ok ? found : std::nullopt;
}

/// The point on the edge `row` of `band` clear of its controls (asserted there).
QPoint onEdge(const BandsShown& shown, const FilterBandFacts::Band& band, int row)
{
    const std::optional<QPoint> at = FilterBandFacts::clearOfControls(shown.pane, band, row);
    EXPECT_TRUE(at.has_value()) << FilterBandFacts::describe(shown.pane);
    return at.value_or(shown.pane.rect.center());
}

TEST(ProgramSliderEdits, AFilterBandsUpperEdgeFollowsTheDrag)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("band-drag"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(writeTonesFile(signal, "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"0\">"
                                       "<FrequencyFilter inclusive=\"true\"><Filter lowerFrequency=\"500\" "
                                       "upperFrequency=\"800\"/></FrequencyFilter></SliderData></Harvelin>"));
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const std::optional<xcb_window_t> window = tones->id;
    const QPoint away = tones->away;
    ASSERT_TRUE(state.settle(90000)) << state.report() << "\n" << run.diagnostics();
    const std::optional<BandsShown> opened = waitForBands(state, 1);
    ASSERT_TRUE(opened.has_value()) << state.report();
    const FilterBandFacts::Band before = opened->band(1);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("0-band.png"));
    ASSERT_LT(before.upper, before.lower) << FilterBandFacts::describe(opened->pane);

    // The upper edge 30 pixels up: the band reaches higher, its lower edge stays. The press is
    // clear of where the controls lie along the edge.
    const QPoint press = onEdge(*opened, before, before.upper);
    ASSERT_TRUE(XdoTool::drag(press, press - QPoint(0, 30)));
    XdoTool::park(away);
    const std::optional<BandsShown> dragged = waitForBands(
        state, 1,
        [&](const BandsShown& s) {
            return !FilterBandFacts::dragging(s.pane) && s.band(1).upper < before.upper - 20;
        },
        20000, QStringLiteral("band-dragged"));
    ASSERT_TRUE(dragged.has_value()) << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("1-band-dragged.png"));
    const FilterBandFacts::Band after = dragged->band(1);
    EXPECT_NEAR(after.upper, before.upper - 30, 3) << "the upper edge followed the pointer";
    EXPECT_NEAR(after.lower, before.lower, 1) << "the lower edge stayed";
    EXPECT_EQ(dragged->hz.front().first, opened->hz.front().first) << "the lower edge stayed at its frequency";
    EXPECT_GT(dragged->hz.front().second, opened->hz.front().second) << "the band reaches higher";

    // With Shift the lower edge down takes the upper edge as far up: both edges keep the band's
    // middle. Shift is the fine drag as well: the logical pointer moves a fraction of the real
    // motion, counted from the first move the program sees with Shift, and that move goes all
    // the way. The drag's first step is therefore seen on its own before the rest: on a loaded
    // machine the program merges the moves it has not read yet, and a first move seen only tens
    // of pixels on took the edges that far unscaled, the upper one out of the pane.
    const QPoint lowerPress = onEdge(*dragged, after, after.lower);
    const QPoint first = lowerPress + QPoint(0, 2);
    const QString shift = QStringLiteral("shift");
    ASSERT_TRUE(XdoTool::run(XdoTool::dragPress(lowerPress, shift) + XdoTool::moveTo(first)));
    const bool firstSeen = waitForBands(
                               state, 1,
                               [&](const BandsShown& s) {
                                   return FilterBandFacts::dragging(s.pane) && s.band(1).lower > after.lower;
                               },
                               20000, QStringLiteral("first-shift-step"))
                               .has_value();
    ASSERT_TRUE(XdoTool::run(XdoTool::dragRelease(first, first + QPoint(0, 248), 24, shift)));
    XdoTool::park(away);
    ASSERT_TRUE(firstSeen) << "the lower edge took the drag's first step\n" << state.report();
    const std::optional<BandsShown> released = waitForBands(
        state, 1,
        [&](const BandsShown& s) {
            return !FilterBandFacts::dragging(s.pane) && s.band(1).lower > after.lower + 10;
        },
        20000, QStringLiteral("band-symmetric"));
    ASSERT_TRUE(released.has_value()) << "the lower edge followed the pointer\n" << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("2-band-symmetric.png"));
    const FilterBandFacts::Band symmetric = released->band(1);
    EXPECT_GT(symmetric.lower, after.lower + 10) << "the lower edge followed the pointer";
    EXPECT_NEAR(symmetric.upper + symmetric.lower, after.upper + after.lower, 2)
        << "the upper edge moved as far up as the lower edge down: " << symmetric.upper << ", " << symmetric.lower;
}

TEST(ProgramSliderEdits, WithoutSlidersTheBandsHiddenButtonsAreNotPressed)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    // Two bands and no note sliders: the slider layer, which draws the bands' buttons, never
    // shows; only the frames are drawn.
    ProgramRun run(QStringLiteral("band-hidden"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(writeTonesFile(signal, "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"0\">"
                                       "<FrequencyFilter inclusive=\"true\"><Filter lowerFrequency=\"500\" "
                                       "upperFrequency=\"650\"/><Filter lowerFrequency=\"900\" "
                                       "upperFrequency=\"1200\"/></FrequencyFilter></SliderData></Harvelin>"));
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    ASSERT_TRUE(state.settle(90000)) << state.report() << "\n" << run.diagnostics();
    const std::optional<BandsShown> opened = waitForBands(state, 2);
    ASSERT_TRUE(opened.has_value()) << state.report();
    ProgramWalk::keepShot(x, window, run, QStringLiteral("0-two-bands.png"));
    EXPECT_FALSE(FilterBandFacts::controlsShown(opened->pane)) << FilterBandFacts::describe(opened->pane);
    const int edits = DocumentHistory::undoSteps(state.read());
    ASSERT_GE(edits, 0) << state.report();

    // The buttons of the upper band would lie on its upper edge at the pane's right end (delete,
    // solo and enable) and its move handle on the lower edge, where the pane says they take the
    // pointer while shown. Each press goes 5 pixels beside the edge, on the button's square but
    // off the frame line: a press on the pane there.
    const FilterBandFacts::Band upper = opened->band(2);
    const FilterBandFacts::Band lower = opened->band(1);
    const struct
    {
        const char* control;
        bool onLowerEdge;
    } hidden[] = {{"delete", false}, {"enable", false}, {"solo", false}, {"move", true}};
    int step = 0;
    for (const auto& press : hidden) {
        SCOPED_TRACE(press.control);
        const QRect square = upper.control(QLatin1String(press.control));
        ASSERT_FALSE(square.isEmpty()) << FilterBandFacts::describe(opened->pane);
        const int edge = press.onLowerEdge ? upper.lower : upper.upper;
        const QPoint beside(square.center().x(), press.onLowerEdge ? edge + 5 : edge - 5);
        ASSERT_TRUE(square.contains(beside)) << FilterBandFacts::describe(opened->pane);
        // Over the edge first, as a hand comes to a button: the band under the pointer becomes the
        // one being edited, its controls still hidden.
        XdoTool::park(QPoint(beside.x(), edge));
        const QString part = press.onLowerEdge ? QStringLiteral("2 lower edge") : QStringLiteral("2 upper edge");
        ASSERT_TRUE(waitForBands(
                        state, 2, [&](const BandsShown& s) { return FilterBandFacts::edited(s.pane) == part; }, 20000,
                        QStringLiteral("over-the-edge"))
                        .has_value())
            << state.report();
        ASSERT_TRUE(XdoTool::click(beside));
        // Then onto the lower band's edge: once the pane has the pointer there it has taken the
        // press before.
        XdoTool::park(onEdge(*opened, lower, lower.lower));
        const std::optional<BandsShown> pressed = waitForBands(
            state, 2, [](const BandsShown& s) { return FilterBandFacts::edited(s.pane) == QStringLiteral("1 lower edge"); },
            20000, QStringLiteral("press-taken"));
        ASSERT_TRUE(pressed.has_value()) << state.report();
        XdoTool::park(tones->away);
        ProgramWalk::keepShot(x, window, run, QStringLiteral("%1-pressed-%2.png").arg(++step).arg(press.control));
        EXPECT_EQ(pressed->hz, opened->hz) << "both bands stay where they were";
        EXPECT_EQ(pressed->band(2).upper, upper.upper);
        EXPECT_EQ(pressed->band(2).lower, upper.lower);
        EXPECT_FALSE(FilterBandFacts::controlsShown(pressed->pane));
        // Neither disabled nor solo.
        EXPECT_EQ(pressed->band(1).state, QStringLiteral("enabled"));
        EXPECT_EQ(pressed->band(2).state, QStringLiteral("enabled"));
        EXPECT_EQ(DocumentHistory::undoSteps(state.read()), edits) << "no edit";
    }
}

TEST(ProgramSliderEdits, EachBandControlIsOneUndoableEditThatTheSessionRecordKeeps)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    // Two bands above the tone and a note slider below it: with a slider the slider layer shows
    // the bands' controls while the pointer is over a band.
    ProgramRun run(QStringLiteral("band-controls"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(writeTonesFile(signal, "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"1\">"
                                       "<Sliders><Note f=\"120.0\" o=\"0\" b=\"0.0\"/></Sliders>"
                                       "<FrequencyFilter inclusive=\"true\"><Filter lowerFrequency=\"500\" "
                                       "upperFrequency=\"650\"/><Filter lowerFrequency=\"900\" "
                                       "upperFrequency=\"1200\"/></FrequencyFilter></SliderData></Harvelin>"));
    QProcess& program = run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    ASSERT_TRUE(state.settle(90000)) << state.report() << "\n" << run.diagnostics();
    ASSERT_TRUE(waitForBands(state, 2).has_value()) << state.report();
    ProgramWalk::keepShot(x, window, run, QStringLiteral("0-bands.png"));
    std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_NE(before.find("<FrequencyFilter"), std::string::npos) << "the record holds the bands: " << before;

    // The upper band's controls, where the pane lays them out along its edges: the move handle on
    // its lower edge, the mode buttons, the strength slider, the enable toggle and the delete
    // button along its upper edge.
    struct Step
    {
        const char* control;
        /// How far the pointer moves while held (none: a click).
        QPoint by;
    };
    const Step steps[] = {
        {"move", QPoint(0, -20)}, {"strength", QPoint(40, 0)}, {"exclusive", QPoint()},
        {"enable", QPoint()},     {"delete", QPoint()},
    };
    X11Keys keys;
    const QString executed = QStringLiteral("Change frequency filter");
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.control);
        ++number;
        const QString name = QLatin1String(step.control);
        // Over the band's upper edge first, clear of its controls: it becomes the band being
        // edited and the layer shows its controls.
        const std::optional<BandsShown> now = waitForBands(state, 2);
        ASSERT_TRUE(now.has_value()) << state.report();
        XdoTool::park(onEdge(*now, now->band(2), now->band(2).upper));
        const std::optional<BandsShown> over = waitForBands(
            state, 2,
            [](const BandsShown& s) {
                return FilterBandFacts::controlsShown(s.pane) && FilterBandFacts::edited(s.pane) == QStringLiteral("2 upper edge");
            },
            20000, QStringLiteral("band-edited"));
        ASSERT_TRUE(over.has_value()) << state.report();
        const QRect control = over->band(2).control(name);
        ASSERT_FALSE(control.isEmpty()) << FilterBandFacts::describe(over->pane);
        // The strength slider is pressed 10 pixels into it (its rectangle reaches half a handle
        // beyond its ends), the rest in their middle.
        const QPoint press = name == QStringLiteral("strength")
                                 ? QPoint(control.left() + control.height() / 2 + 10, control.center().y())
                                 : control.center();
        XdoTool::park(press);
        ASSERT_TRUE(waitForBands(
                        state, 2,
                        [&](const BandsShown& s) { return FilterBandFacts::edited(s.pane) == QStringLiteral("2 ") + name; },
                        20000, QStringLiteral("on-%1").arg(name))
                        .has_value())
            << state.report();
        ProgramWalk::keepShot(x, window, run, QStringLiteral("%1-%2-here.png").arg(number).arg(step.control));
        const int seen = DocumentHistory::undoSteps(state.read());
        ASSERT_GE(seen, 0) << state.report();
        if (step.by.isNull())
            ASSERT_TRUE(XdoTool::click(press));
        else
            ASSERT_TRUE(XdoTool::drag(press, press + step.by));
        XdoTool::park(tones->away);
        ASSERT_TRUE(DocumentHistory::waitForEdit(state, seen, executed))
            << "the history's entry is \"Change frequency filter\"\n" << state.report();
        ProgramWalk::keepShot(x, window, run, QStringLiteral("%1-%2-done.png").arg(number).arg(step.control));
        const std::string after = waitForRecord(run, [&](const std::string& r) { return r != before; }, 20000);
        ASSERT_NE(after, before) << "the edit is in the session record";
        EXPECT_EQ(DocumentHistory::undoSteps(state.read()), seen + 1) << "one edit";

        ASSERT_TRUE(DocumentHistory::step(state, keys, window, QStringLiteral("u"), executed)) << state.report();
        EXPECT_EQ(waitForRecord(run, [&](const std::string& r) { return r == before; }, 20000), before)
            << "Undo gives back the bands before the edit";
        ASSERT_TRUE(DocumentHistory::step(state, keys, window, QStringLiteral("r"), executed)) << state.report();
        EXPECT_EQ(waitForRecord(run, [&](const std::string& r) { return r == after; }, 20000), after)
            << "Redo gives back the bands after it";
        before = after;
    }
    // What the five edits left: one band, exclusive.
    std::size_t bands = 0;
    for (std::size_t at = before.find("<Filter "); at != std::string::npos; at = before.find("<Filter ", at + 1))
        ++bands;
    EXPECT_EQ(bands, 1u) << before;
    EXPECT_NE(before.find("inclusive=\"false\""), std::string::npos) << before;

    // A crash now (kill -9): the next start restores the document with the edited bands.
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    run.start({}, true);
    ASSERT_TRUE(restoredDocumentShown(state)) << state.report() << "\n" << run.diagnostics();
    const std::string restored = waitForRecord(run, [&](const std::string& r) { return r == before; }, 30000);
    EXPECT_EQ(restored, before) << "the restored document's bands are the edited ones\n" << run.diagnostics();
}

TEST(ProgramSliderEdits, ABandInsertedFromTheScalesContextMenuIsOneUndoableEditThatTheSessionRecordKeeps)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("band-menu"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(writeTonesFile(signal, "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" "
                                       "numSliders=\"0\"></SliderData></Harvelin>"));
    QProcess& program = run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    ASSERT_TRUE(state.settle(90000)) << state.report() << "\n" << run.diagnostics();
    const ProgramState::Snapshot layout = state.read();
    const ProgramState::Pane* spectrogram = NoteSliderFacts::paneOf(layout);
    const ProgramState::Pane* scale =
        spectrogram != nullptr ? layout.documents.front().pane(QStringLiteral("Frequency scale")) : nullptr;
    ASSERT_TRUE(scale != nullptr) << state.report();
    ProgramWalk::keepShot(x, window, run, QStringLiteral("0-no-band.png"));
    const std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_FALSE(before.empty()) << "the document's session record holds its sliders";
    ASSERT_EQ(before.find("<Filter "), std::string::npos) << before;

    // The frequency scale stands left of the spectrogram; its context menu's "Insert Frequency
    // Filter" places a band at the frequency under the pointer (700 Hz, above the tone).
    const std::optional<int> row = PanePoints::rowOf(*scale, 700.0);
    ASSERT_TRUE(row.has_value()) << state.report();
    const QPoint onScale(scale->rect.center().x(), *row);
    const QString executed = QStringLiteral("Change frequency filter");
    const int edits = DocumentHistory::undoSteps(state.read());
    ASSERT_GE(edits, 0) << state.report();
    std::string why;
    ASSERT_TRUE(PointerMenus::chooseFromContextMenu(x, run, onScale, QStringLiteral("Insert Frequency Filter"), nullptr,
                                                    QStringLiteral("band-menu"), &why))
        << why;
    XdoTool::park(tones->away);
    ASSERT_TRUE(DocumentHistory::waitForEdit(state, edits, executed)) << "one undoable edit\n" << state.report();
    const std::string after = waitForRecord(run, [&](const std::string& r) { return r != before; }, 20000);
    ASSERT_NE(after.find("<Filter "), std::string::npos) << "the session record holds the band: " << after;
    EXPECT_TRUE(ProgramWalk::waitForChanged(x, run, QStringLiteral("tones.wav"), 20000).has_value())
        << "the document shows its changes: " << ProgramWalk::titles(x, run);
    const std::optional<BandsShown> inserted = waitForBands(state, 1);
    ASSERT_TRUE(inserted.has_value()) << state.report();
    EXPECT_LT(inserted->hz.front().first, 700.0) << "the band lies around the frequency under the pointer";
    EXPECT_GT(inserted->hz.front().second, 700.0) << "the band lies around the frequency under the pointer";
    ProgramWalk::keepShot(x, window, run, QStringLiteral("1-band-inserted.png"));

    X11Keys keys;
    ASSERT_TRUE(DocumentHistory::step(state, keys, window, QStringLiteral("u"), executed)) << state.report();
    EXPECT_EQ(waitForRecord(run, [&](const std::string& r) { return r == before; }, 20000), before)
        << "Undo takes the band away";
    ProgramWalk::keepShot(x, window, run, QStringLiteral("2-undone.png"));
    ASSERT_TRUE(DocumentHistory::step(state, keys, window, QStringLiteral("r"), executed)) << state.report();
    EXPECT_EQ(waitForRecord(run, [&](const std::string& r) { return r == after; }, 20000), after)
        << "Redo brings it back";
    EXPECT_EQ(DocumentHistory::undoSteps(state.read()), edits + 1) << "one edit";

    // A crash now (kill -9): the next start restores the document with the band.
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    run.start({}, true);
    ASSERT_TRUE(restoredDocumentShown(state)) << state.report() << "\n" << run.diagnostics();
    const std::string restored = waitForRecord(run, [&](const std::string& r) { return r == after; }, 30000);
    EXPECT_EQ(restored, after) << "the restored document has the band\n" << run.diagnostics();
}

} // namespace ProgramSliderEditsTest_detail
