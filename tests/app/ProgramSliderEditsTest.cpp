// A note-slider drag in the real program is an undoable edit: on the spectrogram of an opened
// recording (a tone with a pause, saved with four screen sliders in equal slots) the pointer
// of the test display drags the boundary between the second and third slider to the right. The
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
#include "PointerMenus.h"
#include "ProgramPanesPixels.h"
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "ProgramWalk.h"
#include "SettledShot.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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
    const QPoint origin = tones->origin;
    const QPoint away = tones->away;

    // The whole signal across the spectrogram: its columns are the pane's. The panes are read in
    // the spectrogram's own columns: beside it the keyboard lights the voice's key in red.
    QImage shot;
    ProgramState::Snapshot layout;
    ProgramRun::waitUntil([&] {
        shot = x.grab(*window);
        layout = state.read();
        return !shot.isNull() && ProgramPanesPixels(shot, layout, origin).showsGap();
    }, 60000);
    const ProgramPanesPixels panes(shot, layout, origin);
    ASSERT_TRUE(panes.showsGap()) << panes.report() << "\n" << run.diagnostics();
    shot.save(run.root() + QStringLiteral("/0-opened.png"));
    const ProgramPanesPixels::Span content = panes.spectrogramContent();
    const int row = panes.spectrogramRow() + 40;

    const std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_FALSE(before.empty()) << "the document's session record holds its sliders";

    // The boundary of the four slots nearest the middle of the signal: the slots divide the pane
    // (which panes beside it and the time range make wider than the signal) with thin dark grey
    // lines, found on a dark row below the tone's band.
    const int lineRow = std::min(panes.spectrogramRow() + 100, shot.height() - 1);
    int boundary = -1;
    const int middle = content.first + (content.end - content.first) / 2;
    for (int x = content.first + 10; x < content.end - 10; ++x) {
        const QRgb c = shot.pixel(x, lineRow);
        const bool slotLine = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) >= 50 && qRed(c) <= 100;
        if (slotLine && (boundary < 0 || std::abs(x - middle) < std::abs(boundary - middle)))
            boundary = x;
    }
    ASSERT_GE(boundary, 0) << "a slot boundary in the pane: " << panes.report();
    const int edits = DocumentHistory::undoSteps(state.read());
    ASSERT_GE(edits, 0) << state.report();
    ASSERT_TRUE(XdoTool::drag(origin + QPoint(boundary, row), origin + QPoint(boundary + 60, row)));
    XdoTool::park(away);
    ASSERT_TRUE(DocumentHistory::waitForEdit(state, edits, QStringLiteral("Resize note slider"))) << state.report();
    x.grab(*window).save(run.root() + QStringLiteral("/1-resized.png"));
    const std::string after = waitForRecord(run, [&](const std::string& r) { return r != before; }, 20000);
    EXPECT_NE(after, before) << "the edit is in the session record";

    X11Keys keys;
    ASSERT_TRUE(DocumentHistory::step(state, keys, *window, QStringLiteral("u"), QStringLiteral("Resize note slider")))
        << state.report();
    const std::string undone = waitForRecord(run, [&](const std::string& r) { return r == before; }, 20000);
    EXPECT_EQ(undone, before) << "Undo gives back the sliders before the drag";
    x.grab(*window).save(run.root() + QStringLiteral("/2-undone.png"));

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

/// The rows of the spectrogram where one colour that is not black runs across all of `columns`
/// (90 % of them), through the tone and through its pause alike: the frames of filter bands.
std::vector<int> bandRows(const QImage& shot, ProgramPanesPixels::Span columns, int top, int bottom)
{
    std::vector<int> rows;
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = top; y < bottom; ++y) {
        const QRgb c = image.pixel(columns.first + 2, y);
        if (qRed(c) + qGreen(c) + qBlue(c) < 90)
            continue;
        int same = 0;
        for (int x = columns.first; x < columns.end; ++x) {
            const QRgb p = image.pixel(x, y);
            same += std::abs(qRed(p) - qRed(c)) + std::abs(qGreen(p) - qGreen(c)) + std::abs(qBlue(p) - qBlue(c)) < 40;
        }
        if (same >= (columns.end - columns.first) * 9 / 10 && (rows.empty() || rows.back() < y - 1))
            rows.push_back(y);
    }
    return rows;
}

/// What the settled window shows of the bands: its picture, the panes read from it, the columns
/// the rows are read in (around the spectrogram's pause: beside it the keyboard lights the voice's
/// key in red), the pane's bottom row (the tone lies below the bands) and the rows of the bands'
/// edges. The panes are laid out more than once after the opening: the rows count once two
/// pictures of the settled program in a row give `edges` rows alike.
struct BandView
{
    QImage shot;
    std::optional<ProgramPanesPixels> panes;
    ProgramPanesPixels::Span inner;
    int paneBottom = 0;
    std::vector<int> rows;
};

BandView settledBands(X11Windows& x, const ProgramRun& run, ProgramState& state, xcb_window_t window, QPoint origin,
                      std::size_t edges)
{
    BandView view;
    std::vector<int> previous;
    ProgramRun::waitUntil([&] {
        const SettledShot::Shot settled =
            SettledShot::settledShot(x, run, state, window, 30000, QStringLiteral("unsettled-bands.png"));
        if (!settled.still)
            return false;
        view.shot = settled.image;
        view.panes.emplace(view.shot, state.read(), origin);
        if (!view.panes->showsGap())
            return false;
        const ProgramPanesPixels::Span gap = view.panes->spectrogramGap();
        view.inner = {gap.first - 40, gap.end + 40};
        view.paneBottom = view.panes->spectrogramRow();
        view.rows = bandRows(view.shot, view.inner, 60, view.paneBottom);
        const bool agree = view.rows.size() == edges && view.rows == previous;
        previous = view.rows;
        return agree;
    }, 60000);
    return view;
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
    const QPoint origin = tones->origin;
    const QPoint away = tones->away;
    // The band's two frame lines run on through the tone's pause, where the spectrogram is black.
    const BandView view = settledBands(x, run, state, *window, origin, 2);
    QImage shot = view.shot;
    const std::optional<ProgramPanesPixels> panes = view.panes;
    const ProgramPanesPixels::Span inner = view.inner;
    const int paneBottom = view.paneBottom;
    const std::vector<int> before = view.rows;
    ASSERT_TRUE(panes.has_value());
    shot.save(run.root() + QStringLiteral("/0-band.png"));
    ASSERT_EQ(before.size(), 2u) << "the band's upper and lower edge";
    const ProgramPanesPixels::Span gap = panes->spectrogramGap();

    // The upper edge (the upper row) 30 pixels up: the band reaches higher, its lower edge stays.
    // Right of the pause: the strength slider and the mode buttons lie along the left part of
    // the edge, the toggles at its right end.
    const int column = (gap.end + panes->spectrogramContent().end) / 2;
    ASSERT_TRUE(XdoTool::drag(origin + QPoint(column, before[0]), origin + QPoint(column, before[0] - 30)));
    XdoTool::park(away);
    std::vector<int> after;
    ProgramRun::waitUntil([&] {
        shot = x.grab(*window);
        after = bandRows(shot, inner, 60, paneBottom);
        return after.size() == 2 && after[0] < before[0] - 20;
    }, 20000);
    shot.save(run.root() + QStringLiteral("/1-band-dragged.png"));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(after[0], before[0] - 30, 3) << "the upper edge followed the pointer";
    EXPECT_NEAR(after[1], before[1], 1) << "the lower edge stayed";

    // With Shift the lower edge down takes the upper edge as far up: both edges keep the band's
    // middle. Shift is the fine drag as well: the logical pointer moves a fraction of the real
    // motion, counted from the first move the program sees with Shift, and that move goes all
    // the way. The drag's first step is therefore seen on its own before the rest: on a loaded
    // machine the program merges the moves it has not read yet, and a first move seen only tens
    // of pixels on took the edges that far unscaled, the upper one out of the pane.
    const QPoint press = origin + QPoint(column, after[1]);
    const QPoint first = press + QPoint(0, 2);
    const QString shift = QStringLiteral("shift");
    ASSERT_TRUE(XdoTool::run(XdoTool::dragPress(press, shift) + XdoTool::moveTo(first)));
    std::vector<int> anchored;
    const bool firstSeen = ProgramRun::waitUntil([&] {
        anchored = bandRows(x.grab(*window), inner, 60, paneBottom);
        return anchored.size() == 2 && anchored[1] > after[1];
    }, 20000);
    ASSERT_TRUE(XdoTool::run(XdoTool::dragRelease(first, first + QPoint(0, 248), 24, shift)));
    XdoTool::park(away);
    ASSERT_TRUE(firstSeen) << "the lower edge took the drag's first step";
    std::vector<int> symmetric;
    ProgramRun::waitUntil([&] {
        shot = x.grab(*window);
        symmetric = bandRows(shot, inner, 60, paneBottom);
        return symmetric.size() == 2 && symmetric[1] > after[1] + 10;
    }, 20000);
    shot.save(run.root() + QStringLiteral("/2-band-symmetric.png"));
    ASSERT_EQ(symmetric.size(), 2u);
    EXPECT_GT(symmetric[1], after[1] + 10) << "the lower edge followed the pointer";
    EXPECT_NEAR(symmetric[0] + symmetric[1], after[0] + after[1], 2)
        << "the upper edge moved as far up as the lower edge down: " << symmetric[0] << ", " << symmetric[1];
}

/// The pane's columns [left, right] between the ends of a band's frame: the frame's sides are the
/// columns in the colour of the band's rows from its upper row to its lower one; the pane is the
/// one whose sides enclose the column `inside`.
std::pair<int, int> frameSides(const QImage& shot, int upper, int lower, int inside)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const QRgb c = image.pixel(inside, upper);
    const auto like = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return std::abs(qRed(p) - qRed(c)) + std::abs(qGreen(p) - qGreen(c)) + std::abs(qBlue(p) - qBlue(c)) < 40;
    };
    std::pair<int, int> sides{-1, -1};
    for (int x = 0; x < image.width(); ++x) {
        bool side = true;
        for (int y = upper + 2; side && y <= lower - 2; ++y)
            side = like(x, y);
        if (!side)
            continue;
        if (x < inside)
            sides.first = x;
        else if (sides.second < 0)
            sides.second = x;
    }
    return sides;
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
    const QPoint origin = tones->origin;
    const BandView view = settledBands(x, run, state, window, origin, 4);
    QImage shot = view.shot;
    const std::optional<ProgramPanesPixels> panes = view.panes;
    const ProgramPanesPixels::Span inner = view.inner;
    const int paneBottom = view.paneBottom;
    const std::vector<int> before = view.rows;
    ASSERT_TRUE(panes.has_value());
    ProgramWalk::keepShot(x, window, run, QStringLiteral("0-two-bands.png"));
    ASSERT_EQ(before.size(), 4u) << "both bands' edges";

    // The buttons of the upper band would lie on its upper edge at the pane's right end (delete
    // a handle from the end, solo and enable further left) and its move handle on the lower edge.
    // Each press goes 5 pixels beside the edge, on the button's square but off the frame line: a
    // press on the pane there.
    const int upper = before[0];
    const int lower = before[1];
    const int pause = (panes->spectrogramGap().first + panes->spectrogramGap().end) / 2;
    const QRgb frameColour = shot.pixel(pause, upper);
    const int right = frameSides(shot, upper, lower, pause).second + 1;
    ASSERT_GT(right, inner.end) << "the frame's right side, at the pane's right end";
    const struct
    {
        const char* control;
        QPoint at;
    } hidden[] = {
        {"delete", QPoint(right - 15, upper - 5)},
        {"enable", QPoint(right - 54, upper - 5)},
        {"solo", QPoint(right - 39, upper - 5)},
        {"move handle", QPoint(right - 46, lower + 5)},
    };
    int step = 0;
    for (const auto& press : hidden) {
        SCOPED_TRACE(press.control);
        // Over the edge first, as a hand comes to a button: the band under the pointer becomes the
        // one being edited.
        // Nothing shows that the program took the pointer over the edge (the layer stays hidden
        // without sliders): the walk gives it a moment.
        XdoTool::park(origin + QPoint(press.at.x(), press.at.y() == upper - 5 ? upper : lower));
        QThread::msleep(300);
        ASSERT_TRUE(XdoTool::click(origin + press.at));
        XdoTool::park(tones->away);
        // A press that acted would have the panes drawn anew: the picture is the settled
        // program's, standing still.
        const SettledShot::Shot pressed = SettledShot::settledShot(
            x, run, state, window, 60000, QStringLiteral("%1-unsettled-%2.png").arg(step + 1).arg(press.control));
        ASSERT_TRUE(pressed.still) << state.report();
        shot = pressed.image;
        ProgramWalk::keep(run, shot, QStringLiteral("%1-pressed-%2.png").arg(++step).arg(press.control));
        const std::vector<int> rows = bandRows(shot, inner, 60, paneBottom);
        EXPECT_EQ(rows, before) << "both bands stay where they were";
        // A disabled band is drawn in another colour: the frames keep theirs.
        EXPECT_EQ(shot.pixel(pause, upper), frameColour);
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
    const QPoint origin = tones->origin;
    const BandView view = settledBands(x, run, state, window, origin, 4);
    QImage shot = view.shot;
    const std::optional<ProgramPanesPixels> panes = view.panes;
    std::vector<int> rows = view.rows;
    ASSERT_TRUE(panes.has_value());
    ASSERT_EQ(rows.size(), 4u) << "both bands' edges";
    ProgramWalk::keepShot(x, window, run, QStringLiteral("0-bands.png"));
    std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_NE(before.find("<FrequencyFilter"), std::string::npos) << "the record holds the bands: " << before;

    // The pane's ends are where the recording starts (the whole of it is shown; the cursor line
    // there may hide the frame's left side) and where the frames turn at the right. The controls
    // are laid out along it (handle 15 at scale 1): along the upper band's upper edge the mode
    // buttons at its start, the strength slider after them, the enable and solo toggles and the
    // delete button at its end; the move handle on its lower edge.
    const int pause = (panes->spectrogramGap().first + panes->spectrogramGap().end) / 2;
    const int left = panes->spectrogramContent().first;
    const int right = frameSides(shot, rows[0], rows[1], pause).second + 1;
    const int length = right - left + 1;
    ASSERT_GT(length, 300) << "the band frames span the pane";
    const int sliderStart = int(std::lround(37.5 + (length - 4.118 * 15 - 37.5) / 8.0));

    struct Step
    {
        const char* control;
        /// The press (and its row: 0 the upper edge, 1 the lower edge) along the pane from its left end.
        int along;
        int edge;
        /// How far the pointer moves while held (none: a click).
        int by;
    };
    const Step steps[] = {
        {"move handle", length - 46, 1, -20},
        {"strength", sliderStart + 10, 0, 0},
        {"exclusive", 30, 0, 0},
        {"enable", length - 54, 0, 0},
        {"delete", length - 15, 0, 0},
    };
    X11Keys keys;
    const QString executed = QStringLiteral("Change frequency filter");
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.control);
        ++number;
        const QPoint press = origin + QPoint(left + step.along, rows[std::size_t(step.edge)]);
        // Over the band first: it becomes the band being edited and the layer shows its controls.
        // (Once shown they may stay, so no change of the picture tells that the program took the
        // pointer: the walk gives it a moment.)
        XdoTool::park(press + QPoint(0, step.edge == 0 ? 1 : -1));
        QThread::msleep(400);
        XdoTool::park(press);
        QThread::msleep(400);
        ProgramWalk::keepShot(x, window, run, QStringLiteral("%1-%2-here.png").arg(number).arg(step.control));
        const int seen = DocumentHistory::undoSteps(state.read());
        ASSERT_GE(seen, 0) << state.report();
        if (std::string(step.control) == "strength")
            ASSERT_TRUE(XdoTool::drag(press, press + QPoint(40, 0)));
        else if (step.by != 0)
            ASSERT_TRUE(XdoTool::drag(press, press + QPoint(0, step.by)));
        else
            ASSERT_TRUE(XdoTool::click(press));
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
        // Once shown, the controls cover parts of the frames: the rows are not read again. The
        // move handle moved every band with the pointer (its redo too).
        for (int& row : rows)
            row += step.by;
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
    // Read in the spectrogram's own columns: beside it the keyboard lights the voice's key in red.
    QImage shot;
    ProgramState::Snapshot layout;
    ProgramRun::waitUntil([&] {
        shot = x.grab(window);
        layout = state.read();
        return !shot.isNull() && ProgramPanesPixels(shot, layout, tones->origin).showsGap();
    }, 60000);
    const ProgramPanesPixels panes(shot, layout, tones->origin);
    ASSERT_TRUE(panes.showsGap()) << panes.report() << "\n" << run.diagnostics();
    ProgramWalk::waitForStillWindow(x, window);
    ProgramWalk::keepShot(x, window, run, QStringLiteral("0-no-band.png"));
    const std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_FALSE(before.empty()) << "the document's session record holds its sliders";
    ASSERT_EQ(before.find("<Filter "), std::string::npos) << before;

    // The frequency scale stands left of the spectrogram; its context menu's "Insert Frequency
    // Filter" places a band at the frequency under the pointer (above the tone).
    const QPoint onScale = tones->origin + QPoint(panes.spectrogramContent().first - 20,
                                                  std::max(panes.spectrogramRow() - 150, 100));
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
