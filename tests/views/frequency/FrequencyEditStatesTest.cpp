// The drags of a frequency pane as edits: every note-slider drag (a line by the line, both limits,
// resize, reposition in time and in frequency) is one undoable command with its kind's text whose
// undo and redo give back the sliders before and after it byte for byte; the frequency filter
// band's edges, symmetric edges, move handle, strength slider with its neutral snap, and its
// delete, enable, solo and mode buttons, pressed where the painters draw them.
#include "FrequencyPaneRig.h"

#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSessionImplementation.h"
#include "platform/xml/XmlDocument.h"
#include "views/frequency/FrequencyViewInput.h"
#include "views/frequency/states/FilterStates.h"
#include "views/frequency/states/FreqViewState.h"
#include "views/frequency/states/RepositionSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace FrequencyEditStatesTests {

using FrequencyPaneRig::Document;
using namespace FreqViewStates;

std::string xmlOf(SliderData& sliders)
{
    XmlDocument out(SliderData::elementName);
    sliders.writeXML(out.root());
    return out.toString();
}

struct EditStates : ::testing::Test, Document
{
    EditStates()
    {
        place(pane, 400, 300);
        slider = &addSlider(pane);
        pane.frequencyInput();
    }
    GuiControllerQt& controller() { return pane.frequencyInput()->controller(); }
    GuiState& state() { return *controller().currentState(); }
    int yOf(double hz) { return int(std::lround(pane.frequencyPixelOf(hz))); }
    std::string undoText()
    {
        std::vector<std::string> texts;
        session->getCommandHistory().undoTexts(texts);
        return texts.empty() ? std::string() : texts.front();
    }

    FrequencyViewSpectrogram pane{session.get(), nullptr, nullptr, 2};
    Slider* slider = nullptr;
};

struct Drag
{
    const char* text;
    int part;
    StateIndex state;
    std::vector<QPoint> moves;
};

TEST_F(EditStates, EverySliderDragIsOneCommandThatUndoesAndRedoesToItsSnapshots)
{
    const int y440 = yOf(440.0);
    const Drag drags[] = {
        {"Change note slider frequency", partLine, moveState, {QPoint(200, yOf(500.0)), QPoint(200, yOf(520.0))}},
        {"Change number of overtones", partOvertoneLimit, moveOvertoneLimitState, {QPoint(200, yOf(2000.0))}},
        {"Change number of undertones", partUndertoneLimit, moveUndertoneLimitState, {QPoint(200, yOf(100.0))}},
        {"Resize note slider", partEndEdge, resizeSliderState, {QPoint(300, y440), QPoint(320, y440)}},
        // Six moves mostly in time: a move in time.
        {"Move note slider", partReposition, repositionSliderState, std::vector<QPoint>(8, QPoint(260, y440 + 2))},
        // Mostly in frequency: a change of frequency.
        {"Change note slider frequency", partReposition, repositionSliderState,
         std::vector<QPoint>(8, QPoint(201, y440 - 30))},
    };
    SliderData& sliders = session->getSliderData();
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.text);
        controller().setState(waitState);
        slider = &sliders.sliders[0];
        pane.sliderHit.set(0, slider, 0, d.part, 0);
        if (d.part == partEndEdge)
            slider->edgeDrag = Slider::rightEdgeDrag;
        const std::string before = xmlOf(sliders);
        const int commands = session->getCommandHistory().size();
        controller().setMousePosition(QPoint(200, y440));
        controller().setState(d.state);
        for (const QPoint& p : d.moves)
            state().onMouseMove({}, p);
        state().onLeftButtonUp({}, d.moves.back());
        ASSERT_EQ(controller().currentState(), controller().stateAt(waitState));
        const std::string after = xmlOf(sliders);
        EXPECT_NE(after, before) << "the drag changed the slider";
        EXPECT_EQ(session->getCommandHistory().size(), commands + 1);
        EXPECT_EQ(undoText(), d.text);
        session->undo();
        EXPECT_EQ(xmlOf(sliders), before);
        session->redo();
        EXPECT_EQ(xmlOf(sliders), after);
    }
}

// ---- play focus ----

struct PlayFocus : ::testing::Test, Document
{
    PlayFocus()
    {
        place(pane, 400, 300);
        slider = &addSlider(pane); // 440 Hz with one overtone
        pane.frequencyInput();
    }
    std::vector<float> sounding() const
    {
        std::vector<float> out;
        for (const Tone& t : dispatcher.getTones(nullptr, FrequencyView::sliderToneChannel))
            out.push_back(t.frequency);
        return out;
    }
    GuiControllerQt& controller() { return pane.frequencyInput()->controller(); }

    ToneDispatcher dispatcher;
    FrequencyViewSpectrogram pane{session.get(), &dispatcher, nullptr, 2};
    Slider* slider = nullptr;
};

TEST_F(PlayFocus, WithTopLabelsTheFundamentalSoundsWithTheTopLineUntilTheRelease)
{
    SliderData& sliders = session->getSliderData();
    for (const bool top : {false, true}) {
        SCOPED_TRACE(top ? "playTopLabels" : "the line alone");
        sliders.playTopLabels = top;
        pane.sliderHit.set(0, slider, 0, partLabel, 0);
        pane.sliderHit.init(0, slider, 0);
        controller().setState(playFocusFrequencyState);
        EXPECT_EQ(sounding(), top ? std::vector<float>({440.0f, 880.0f}) : std::vector<float>({440.0f}));
        controller().currentState()->onLeftButtonUp({}, QPoint(200, 150));
        EXPECT_TRUE(sounding().empty()) << "the release stops every tone";
    }
    // The overtone line pressed alone sounds alone.
    pane.sliderHit.set(0, slider, 0, partLabel, 0);
    pane.sliderHit.init(0, slider, 1);
    controller().setState(playFocusFrequencyState);
    EXPECT_EQ(sounding(), std::vector<float>({880.0f}));
    controller().currentState()->onLeftButtonUp({}, QPoint(200, 150));
    EXPECT_TRUE(sounding().empty());
}

TEST_F(PlayFocus, HeldThePointerPlaysTheLineWhoseLabelItCrosses)
{
    session->getSliderData().playTopLabels = false;
    const Line* overtone = slider->findLine(1);
    ASSERT_NE(overtone, nullptr);
    const QRect label = overtone->labelRect[0];
    ASSERT_FALSE(label.isEmpty()) << "the slider overlay laid the label out";
    pane.sliderHit.set(0, slider, 0, partLabel, 0);
    pane.sliderHit.init(0, slider, 0);
    controller().setState(playFocusFrequencyState);
    ASSERT_EQ(sounding(), std::vector<float>({440.0f}));
    GuiState& held = *controller().currentState();
    // Right of the label on the overtone's line: a line is no label, the fundamental goes on.
    held.onMouseMove({}, QPoint(label.right() + 60, overtone->pixel[0]));
    EXPECT_EQ(sounding(), std::vector<float>({440.0f}));
    held.onMouseMove({}, label.center());
    EXPECT_EQ(sounding(), std::vector<float>({880.0f})) << "the overtone's label plays it instead";
    held.onLeftButtonUp({}, label.center());
    EXPECT_TRUE(sounding().empty());
}

// ---- frequency filter bands ----

struct BandStates : EditStates
{
    BandStates()
    {
        FrequencyFilterMetrics(1.0, 1.5).layout(layout, 400, true, 0);
        pane.getDrawingContext()->filterLayout = &layout;
        filters().filters = {FrequencyFilter(200.0f, 400.0f, 1.0f), FrequencyFilter(1000.0f, 1500.0f, 1.0f)};
        filters().updateAnyEnabled();
        // The bands' controls are drawn with the slider layer, which shows only with note sliders:
        // one slider high above the bands, out of the way of their controls.
        session->getSliderData().sliders.clear();
        addSlider(pane, 3200.0f, 0);
    }
    FrequencyFilterData& filters() { return session->getSliderData().frequencyFilter; }
    /// The row of a band edge as the bands are drawn.
    int rowOf(float hz) { return int(FrequencyFilterData::paneCoordinate(filterEnvironment(pane), hz)); }
    double hzAt(int row) { return FrequencyFilterData::frequencyAtCoordinate(filterEnvironment(pane), row); }

    /// Hover, press, moves and release as the pointer does them.
    void drag(QPoint press, const std::vector<QPoint>& moves, Qt::KeyboardModifiers modifiers = {})
    {
        controller().setState(waitState);
        state().onMouseMove(modifiers, press);
        controller().setMousePosition(press);
        state().onLeftButtonDown(modifiers, press);
        for (const QPoint& p : moves)
            state().onMouseMove(modifiers, p);
        state().onLeftButtonUp(modifiers, moves.empty() ? press : moves.back());
    }

    FilterControlLayout layout;
};

TEST_F(BandStates, EdgesFollowThePointerAndShiftMovesBothAroundTheCentre)
{
    // The upper edge of the lower band up to the row of 600 Hz.
    drag(QPoint(200, rowOf(400.0f)), {QPoint(200, rowOf(500.0f)), QPoint(200, rowOf(600.0f))});
    EXPECT_NEAR(filters().filters[0].upperFrequency, hzAt(rowOf(600.0f)), 0.01);
    EXPECT_FLOAT_EQ(filters().filters[0].lowerFrequency, 200.0f);
    EXPECT_FALSE(filters().dragging);

    // The lower edge down to 150 Hz.
    drag(QPoint(200, rowOf(200.0f)), {QPoint(200, rowOf(150.0f))});
    EXPECT_NEAR(filters().filters[0].lowerFrequency, hzAt(rowOf(150.0f)), 0.01);

    // With Shift the upper edge pulls both edges apart around the band's middle row.
    const FrequencyFilter band = filters().filters[1];
    const int upper = rowOf(band.upperFrequency);
    const int lower = rowOf(band.lowerFrequency);
    const int centre = lower + (upper - lower) / 2;
    drag(QPoint(200, upper), {QPoint(200, upper - 10)}, Qt::ShiftModifier);
    const int d = std::abs(upper - 10 - centre);
    EXPECT_NEAR(filters().filters[1].upperFrequency, hzAt(centre - d), 0.01);
    EXPECT_NEAR(filters().filters[1].lowerFrequency, hzAt(centre + d), 0.01);

    // An edge dragged across the other one goes on as that edge; the band stays ordered.
    drag(QPoint(200, rowOf(filters().filters[0].upperFrequency)), {QPoint(200, rowOf(100.0f))});
    EXPECT_LE(filters().filters[0].lowerFrequency, filters().filters[0].upperFrequency);
    EXPECT_NEAR(filters().filters[0].lowerFrequency, hzAt(rowOf(100.0f)), 0.01);
}

TEST_F(BandStates, TheMoveHandleShiftsEveryBand)
{
    const std::vector<FrequencyFilter> before = filters().filters;
    // The move handle lies on the active band's lower edge (frequency axis vertical).
    const int x = int(layout.moveHandle.start + layout.handleSize);
    const int row = rowOf(before[0].lowerFrequency);
    state().onMouseMove({}, QPoint(200, rowOf(before[0].upperFrequency))); // the band becomes active
    drag(QPoint(x, row), {QPoint(x, row - 10), QPoint(x, row - 20)});
    ASSERT_EQ(filters().filters.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const LinLogConverter& axis = *pane.getFrequencyConverter();
        EXPECT_NEAR(axis.frequencyToPixel(filters().filters[i].lowerFrequency),
                    axis.frequencyToPixel(before[i].lowerFrequency) + 20.0, 0.01);
        EXPECT_NEAR(axis.frequencyToPixel(filters().filters[i].upperFrequency),
                    axis.frequencyToPixel(before[i].upperFrequency) + 20.0, 0.01);
    }
}

TEST_F(BandStates, TheStrengthSliderSnapsToNeutralNearItsMiddle)
{
    ASSERT_TRUE(layout.hasSlider());
    state().onMouseMove({}, QPoint(200, rowOf(400.0f)));
    const int row = rowOf(400.0f);
    // Near the neutral pixel: exactly 1.
    filters().filters[0].strength = 0.5f;
    drag(QPoint(layout.unityPixel + 3, row), {QPoint(layout.unityPixel + 3, row)});
    EXPECT_EQ(filters().filters[0].strength, 1.0f);
    // Beyond the snap: another strength; past the slider's end: the end's strength.
    drag(QPoint(layout.unityPixel + 3, row), {QPoint(layout.unityPixel + 20, row)});
    EXPECT_GT(filters().filters[0].strength, 1.0f);
    drag(QPoint(layout.unityPixel, row), {QPoint(0, row)});
    EXPECT_NEAR(filters().filters[0].strength, FrequencyFilterMetrics::pixelToStrength(layout, layout.sliderStart), 1e-6);
    EXPECT_FALSE(filters().dragging);
}

TEST_F(BandStates, TheBandsButtonsActOnTheList)
{
    const int upper = rowOf(400.0f);
    auto press = [&](double along) { drag(QPoint(int(along), upper), {}); };
    state().onMouseMove({}, QPoint(200, upper));
    ASSERT_EQ(filters().activeFilter, &filters().filters[0]);

    press(layout.exclusiveButton.start + 7);
    EXPECT_FALSE(filters().inclusive);
    EXPECT_FLOAT_EQ(filters().filters[1].strength, 0.0f);
    press(layout.inclusiveButton.start + 7);
    EXPECT_TRUE(filters().inclusive);

    press(layout.enableToggle.start + 7);
    EXPECT_FALSE(filters().filters[0].enabled);
    press(layout.enableToggle.start + 7);
    EXPECT_TRUE(filters().filters[0].enabled);

    press(layout.soloToggle.start + 7);
    EXPECT_EQ(filters().soloFilter, &filters().filters[0]);
    press(layout.soloToggle.start + 7);
    EXPECT_EQ(filters().soloFilter, nullptr);

    press(layout.deleteButton.start + 7);
    ASSERT_EQ(filters().filters.size(), 1u);
    EXPECT_FLOAT_EQ(filters().filters[0].lowerFrequency, 1000.0f);
    EXPECT_EQ(controller().currentState(), controller().stateAt(waitState));
}

TEST_F(BandStates, EveryBandEditIsOneCommandThatUndoesAndRedoes)
{
    const auto bandsXml = [&] {
        XmlDocument out("FrequencyFilter");
        filters().writeXML(out.root());
        return out.toString();
    };
    // Where the lower band's edges are now (the edits before moved them).
    const auto upper = [&] { return rowOf(filters().filters[0].upperFrequency); };
    const auto lower = [&] { return rowOf(filters().filters[0].lowerFrequency); };
    const auto button = [&](double start) { drag(QPoint(int(start + 7), upper()), {}); };
    const int x = int(layout.moveHandle.start + layout.handleSize);
    const int unity = layout.unityPixel;
    const struct
    {
        const char* edit;
        std::function<void()> run;
    } edits[] = {
        {"upper edge", [&] { drag(QPoint(200, upper()), {QPoint(200, upper() - 10)}); }},
        {"move handle", [&] { drag(QPoint(x, lower()), {QPoint(x, lower() - 10), QPoint(x, lower() - 20)}); }},
        {"strength", [&] { drag(QPoint(unity, upper()), {QPoint(unity + 20, upper())}); }},
        {"exclusive", [&] { button(layout.exclusiveButton.start); }},
        {"enable", [&] { button(layout.enableToggle.start); }},
        {"delete", [&] { button(layout.deleteButton.start); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        const std::string before = bandsXml();
        const int commands = session->getCommandHistory().size();
        e.run();
        const std::string after = bandsXml();
        ASSERT_NE(after, before) << "the edit changed the bands";
        EXPECT_EQ(session->getCommandHistory().size(), commands + 1);
        EXPECT_EQ(undoText(), "Change frequency filter");
        session->undo();
        EXPECT_EQ(bandsXml(), before);
        session->redo();
        EXPECT_EQ(bandsXml(), after);
    }

    // The solo band is no part of the saved bands: its switch makes no command; neither does a
    // click on an edge that leaves it where it was.
    session->undo(); // the deleted band back
    ASSERT_EQ(filters().filters.size(), 2u);
    const int commands = session->getCommandHistory().size();
    button(layout.soloToggle.start);
    EXPECT_EQ(filters().soloFilter, &filters().filters[0]);
    drag(QPoint(100, rowOf(filters().filters[1].upperFrequency)), {});
    EXPECT_EQ(session->getCommandHistory().size(), commands);
}

TEST_F(BandStates, WithoutNoteSlidersTheHiddenControlsAreNotPressedAndTheEdgesStillDrag)
{
    // No slider layer, so none of the controls is drawn: a press where one would be is a press on
    // the pane (a drag select here), and the list stays as it was.
    session->getSliderData().sliders.clear();
    session->getSliderData().syncCount();
    options().lockSelection2 = false;
    const int upper = rowOf(400.0f);
    const int lower = rowOf(200.0f);
    const struct
    {
        const char* control;
        double along;
        int row;
    } hidden[] = {
        {"delete", layout.deleteButton.start + 7, upper},
        {"enable", layout.enableToggle.start + 7, upper},
        {"solo", layout.soloToggle.start + 7, upper},
        {"exclusive", layout.exclusiveButton.start + 7, upper},
        {"strength", double(layout.unityPixel + 20), upper},
        {"move handle", layout.moveHandle.start + layout.handleSize, lower},
    };
    const std::vector<FrequencyFilter> before = filters().filters;
    for (const auto& c : hidden) {
        SCOPED_TRACE(c.control);
        // 6 pixels off the edge: on the square the control would have, off the frame line.
        const QPoint point(int(c.along), c.row + (c.row == upper ? -6 : 6));
        controller().setState(waitState);
        state().onMouseMove({}, point);
        controller().setMousePosition(point);
        state().onLeftButtonDown({}, point);
        EXPECT_EQ(controller().currentState(), controller().stateAt(enterDragSelectState));
        state().onLeftButtonUp({}, point);
        ASSERT_EQ(filters().filters.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(filters().filters[i].lowerFrequency, before[i].lowerFrequency);
            EXPECT_EQ(filters().filters[i].upperFrequency, before[i].upperFrequency);
            EXPECT_EQ(filters().filters[i].strength, before[i].strength);
            EXPECT_EQ(filters().filters[i].enabled, before[i].enabled);
        }
        EXPECT_TRUE(filters().inclusive);
        EXPECT_EQ(filters().soloFilter, nullptr);
    }

    // The frames are drawn without the layer: an edge still follows the pointer.
    drag(QPoint(200, upper), {QPoint(200, rowOf(600.0f))});
    EXPECT_NEAR(filters().filters[0].upperFrequency, hzAt(rowOf(600.0f)), 0.01);
}

} // namespace FrequencyEditStatesTests
