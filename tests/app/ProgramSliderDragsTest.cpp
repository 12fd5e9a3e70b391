// Every kind of note-slider drag in the real program is one undoable edit: on the spectrogram of
// an opened recording (a low tone with a pause, saved with two screen sliders of one overtone
// each) the test display's pointer drags the first slider's overtone and undertone limit
// handles, its bottom line by the line itself (in the signal's pause, clear of the label, which
// plays the line instead), and its reposition box up (a change of frequency) and sideways (a move
// in time). After each drag the history names the edit with its kind's text,
// the document's session record holds the changed slider, Edit > Undo gives back the record's
// sliders before the drag byte for byte and Edit > Redo those after it. Dragged without Alt, a
// line snaps to the spectrum's peak under the pointer. The edits, the history and where the
// slider's lines and handles lie are read from the program's state (ProgramState, DocumentHistory,
// NoteSliderFacts).
#include "DocumentHistory.h"
#include "NoteSliderFacts.h"
#include "PanePoints.h"
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProgramSliderDragsTest_detail {

using NoteSliderFacts::Slider;
using ProgramSliderRecord::waitForRecord;

/// The middle of the signal's pause (2 to 2.5 s) on the spectrogram: only the sliders' lines are
/// drawn there.
constexpr double pauseMiddle = 2.25;

/// An attribute of the first slider ("Note") of a record's sliders; empty when it is not written.
std::string firstNote(const std::string& record, const std::string& name)
{
    const std::size_t note = record.find("<Note ");
    if (note == std::string::npos)
        return {};
    const std::size_t close = record.find('>', note);
    const std::string element = record.substr(note, close - note);
    const std::size_t at = element.find(' ' + name + "=\"");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + name.size() + 3;
    return element.substr(from, element.find('"', from) - from);
}

double number(const std::string& text)
{
    return text.empty() ? 0.0 : std::atof(text.c_str());
}

struct Drag
{
    const char* text;
    /// Where the press goes (on the first slider, in the spectrogram pane) and how far the
    /// pointer moves while held.
    std::function<QPoint(const Slider&, const ProgramState::Pane&)> press;
    QPoint by;
    /// A key held through the drag: Alt turns the built-in snapping to spectral peaks off, so
    /// that a line follows the pointer.
    const char* held;
    /// What the edit did to the first slider (record before, record after).
    std::function<bool(const std::string&, const std::string&)> changed;
};

bool higher(const std::string& before, const std::string& after)
{
    return number(firstNote(after, "f")) > number(firstNote(before, "f")) &&
           firstNote(after, "b") == firstNote(before, "b");
}

TEST(ProgramSliderDrags, EachKindOfSliderDragUndoesAndRedoesToItsSnapshots)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("slider-drags"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    // The tone at 110 Hz lies below the sliders' lines.
    ASSERT_TRUE(ProgramSliderRecord::writeTonesFile(
        signal,
        "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\"><Sliders>"
        "<Note f=\"400.0\" o=\"1\" b=\"0.0\"/><Note f=\"600.0\" o=\"1\" b=\"1.0\" e=\"2.0\"/>"
        "</Sliders></SliderData></Harvelin>",
        110.0));
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const std::optional<xcb_window_t> window = tones->id;
    const QPoint away = tones->away;
    state.onFailure = [&](const QString& reason) { ProgramWalk::keepShot(x, *window, run, reason + QStringLiteral("-failed.png")); };
    // The panes are laid out again once the analysis is in: the sliders are read only after that.
    ASSERT_TRUE(NoteSliderFacts::settledSlider(state, 1, 2, 60000)) << state.report() << "\n" << run.diagnostics();
    std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_FALSE(before.empty()) << "the document's session record holds its sliders";

    // The limit handles lie beyond the top and the bottom line, the reposition box below the
    // bottom line, all on the slider's middle; the bottom line is pressed in the pause, where no
    // label or tone is drawn.
    const auto inPause = [](const Slider& s, const ProgramState::Pane& pane) {
        return QPoint(PanePoints::columnOf(pane, pauseMiddle).value_or(-1), s.bottom());
    };
    const auto more = [](const char* name) {
        return [name](const std::string& b, const std::string& a) {
            return number(firstNote(a, name)) > number(firstNote(b, name));
        };
    };
    const Drag drags[] = {
        {"Change number of overtones", [](const Slider& s, const ProgramState::Pane&) { return s.overtoneHandle.center(); },
         QPoint(0, -80), "", more("o")},
        {"Change number of undertones", [](const Slider& s, const ProgramState::Pane&) { return s.undertoneHandle.center(); },
         QPoint(0, 110), "", more("u")},
        {"Change note slider frequency", inPause, QPoint(0, -40), "alt", higher},
        {"Change note slider frequency", [](const Slider& s, const ProgramState::Pane&) { return s.box.center(); },
         QPoint(0, -40), "alt", higher},
        {"Move note slider", [](const Slider& s, const ProgramState::Pane&) { return s.box.center(); }, QPoint(60, 0), "",
         [](const std::string& b, const std::string& a) {
             return number(firstNote(a, "b")) > number(firstNote(b, "b")) && firstNote(a, "f") == firstNote(b, "f");
         }},
    };
    X11Keys keys;
    int step = 0;
    for (const Drag& drag : drags) {
        const QString text = QString::fromLatin1(drag.text);
        SCOPED_TRACE(drag.text);
        ++step;
        ProgramState::Pane pane;
        const std::optional<Slider> found = NoteSliderFacts::settledSlider(state, 1, 2, 30000, &pane);
        ASSERT_TRUE(found.has_value()) << "the first slider's lines and handles\n" << state.report();
        const Slider& slider = *found;
        ASSERT_GE(slider.lines.size(), 2u) << NoteSliderFacts::describe(slider);
        const QPoint press = drag.press(slider, pane);
        ASSERT_TRUE(pane.rect.contains(press)) << NoteSliderFacts::describe(slider) << "\n" << state.report();
        // Hovered, the slider shows its handles where the press goes (the program takes the moves
        // before the press; the picture is for the developer).
        XdoTool::park(press + QPoint(0, -3));
        XdoTool::park(press);
        ProgramWalk::keepShot(x, *window, run, QStringLiteral("drag-%1-pressed-here.png").arg(step));
        const int edits = DocumentHistory::undoSteps(state.last());
        ASSERT_GE(edits, 0) << state.report();
        ASSERT_TRUE(XdoTool::drag(press, press + drag.by, 24, QString::fromLatin1(drag.held)));
        XdoTool::park(away);
        ASSERT_TRUE(DocumentHistory::waitForEdit(state, edits, text))
            << "the history's entry is \"" << drag.text << "\"\n" << state.report();
        ProgramWalk::keepShot(x, *window, run, QStringLiteral("drag-%1-done.png").arg(step));
        // The program writes the record as it executes the command (never during the drag), so
        // the first record that differs is the one after the edit.
        const std::string after = waitForRecord(run, [&](const std::string& r) { return r != before; }, 20000);
        ASSERT_NE(after, before) << "the edit is in the session record";
        EXPECT_TRUE(drag.changed(before, after)) << "before: " << before << "\nafter: " << after;

        ASSERT_TRUE(DocumentHistory::step(state, keys, *window, QStringLiteral("u"), text)) << state.report();
        EXPECT_EQ(waitForRecord(run, [&](const std::string& r) { return r == before; }, 20000), before)
            << "Undo gives back the sliders before the drag";
        ASSERT_TRUE(DocumentHistory::step(state, keys, *window, QStringLiteral("r"), text)) << state.report();
        EXPECT_EQ(waitForRecord(run, [&](const std::string& r) { return r == after; }, 20000), after)
            << "Redo gives back the sliders after it";
        before = after;
    }
}

// A slider line dragged over a sound with peak snapping on (the built-in snap mode, no key held)
// lands on a spectral peak: on a 110 Hz tone with six harmonics, the first slider's bottom line
// (400 Hz), pressed in the tone, is dragged up by 30 pixels, undone, and dragged up by 34. Both
// drags end on the same frequency to the last digit, though the pointer ended some 15 Hz apart:
// the spectrum's peak of the fifth harmonic, which the analysis's short window draws within 2 %
// of 550 Hz.
TEST(ProgramSliderDrags, ALineDraggedWithPeakSnappingLandsOnTheSpectralPeak)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("slider-snap"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(ProgramSliderRecord::writeTonesFile(
        signal,
        "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\"><Sliders>"
        "<Note f=\"400.0\" o=\"1\" b=\"0.0\"/><Note f=\"600.0\" o=\"1\" b=\"1.0\" e=\"2.0\"/>"
        "</Sliders></SliderData></Harvelin>",
        110.0, 6));
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    state.onFailure = [&](const QString& reason) { ProgramWalk::keepShot(x, window, run, reason + QStringLiteral("-failed.png")); };
    // The panes are laid out again once the analysis is in: the sliders are read only after that.
    ASSERT_TRUE(NoteSliderFacts::settledSlider(state, 1, 2, 60000)) << state.report() << "\n" << run.diagnostics();
    const std::string before = waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
    ASSERT_FALSE(before.empty());

    const QString text = QStringLiteral("Change note slider frequency");
    X11Keys keys;
    std::vector<double> landed;
    for (const int up : {30, 34}) {
        SCOPED_TRACE(up);
        ProgramState::Pane pane;
        const std::optional<Slider> found = NoteSliderFacts::settledSlider(state, 1, 2, 30000, &pane);
        ASSERT_TRUE(found.has_value()) << state.report();
        ASSERT_EQ(found->lines.size(), 2u) << NoteSliderFacts::describe(*found);
        // Left of the pause, in the tone (the spectrum there has its peaks), clear of the label.
        const std::optional<int> pause = PanePoints::columnOf(pane, pauseMiddle);
        ASSERT_TRUE(pause.has_value()) << state.report();
        const QPoint press(*pause - 45, found->bottom());
        XdoTool::park(press + QPoint(0, -3));
        XdoTool::park(press);
        const int edits = DocumentHistory::undoSteps(state.last());
        ASSERT_GE(edits, 0) << state.report();
        ASSERT_TRUE(XdoTool::drag(press, press + QPoint(0, -up)));
        XdoTool::park(tones->away);
        ASSERT_TRUE(DocumentHistory::waitForEdit(state, edits, text)) << state.report();
        ProgramWalk::keepShot(x, window, run, QStringLiteral("snap-%1.png").arg(up));
        // Written as the command executes: the first record that differs is the one after it.
        const std::string after = waitForRecord(run, [&](const std::string& r) { return r != before; }, 20000);
        ASSERT_NE(after, before);
        landed.push_back(number(firstNote(after, "f")));
        if (landed.size() == 1) {
            ASSERT_TRUE(DocumentHistory::step(state, keys, window, QStringLiteral("u"), text)) << state.report();
            EXPECT_EQ(waitForRecord(run, [&](const std::string& r) { return r == before; }, 20000), before);
        }
    }
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[0], landed[1]) << "both drags end on the same peak";
    EXPECT_NEAR(landed[1], 550.0, 11.0) << "the fifth harmonic's peak";
}

} // namespace ProgramSliderDragsTest_detail
