// The note-slider drags of a frequency pane: limits that never cross the fundamental, the
// reposition drag that decides its direction, and the pane's painter kept while nothing it was
// built for changed. The tone-ruler drag: a resonance's ruler carries its tone-generator
// resonance along and the engine's listeners hear of it.
#include "FrequencyPaneRig.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include "views/framework/CDPI.h"
#include "views/frequency/FrequencyViewInput.h"
#include "views/frequency/states/FreqViewState.h"
#include "views/frequency/states/LimitDragState.h"
#include "views/frequency/states/RepositionSlider.h"
#include "views/painters/FreqViewGLPainterBase.h"

#include <gtest/gtest.h>

namespace FrequencySliderStatesTests {

using FrequencyPaneRig::Document;
using namespace FreqViewStates;

struct SliderDrags : ::testing::Test, Document
{
    SliderDrags()
    {
        place(pane, 400, 300);
        slider = &addSlider(pane);
        pane.frequencyInput(); // its wait state starts from an empty hit
        pane.sliderHit.set(0, slider, 0, partOvertoneLimit, 0);
    }
    GuiControllerQt& controller() { return pane.frequencyInput()->controller(); }
    int yOf(double hz) { return int(std::lround(pane.frequencyPixelOf(hz))); }

    FrequencyViewSpectrogram pane{session.get(), nullptr, nullptr, 2};
    Slider* slider = nullptr;
};

TEST_F(SliderDrags, LimitsNeverCrossTheFundamental)
{
    controller().setMousePosition(QPoint(200, yOf(880.0)));
    controller().setState(moveOvertoneLimitState);
    auto* state = static_cast<LimitDragState*>(controller().currentState());
    EXPECT_EQ(pane.getCursorType(), 1) << "resize along the frequency axis";
    state->onMouseMove({}, QPoint(200, 290)); // far below the fundamental
    EXPECT_FLOAT_EQ(state->limit, 440.0f);
    EXPECT_EQ(slider->numOvertones, 0);
    state->onMouseMove({}, QPoint(200, yOf(1800.0) - CDPI::scaled(15.0)));
    EXPECT_EQ(slider->numOvertones, 3) << "the handle sits one handle size above the pointer's limit";
    controller().setState(waitState);
    EXPECT_EQ(pane.getCursorType(), 0);

    pane.sliderHit.set(0, slider, 0, partUndertoneLimit, 0); // the wait state forgot the hit
    controller().setState(moveUndertoneLimitState);
    state = static_cast<LimitDragState*>(controller().currentState());
    state->onMouseMove({}, QPoint(200, 5)); // far above
    EXPECT_FLOAT_EQ(state->limit, 440.0f);
    EXPECT_EQ(slider->numUndertones, 0);
}

TEST_F(SliderDrags, ARepositionDragDecidesItsDirectionFirst)
{
    pane.sliderHit.code = partReposition;
    const QPoint anchor(200, 150);
    struct Case
    {
        int dt, df, moves, direction;
    };
    const Case cases[] = {
        {10, 2, 6, 1},  // time dominates after six moves
        {10, 2, 5, 0},  // not before
        {10, 10, 8, 0}, // equal distances stay undecided
        {1, 5, 6, 2},   // frequency
    };
    for (const Case& c : cases) {
        controller().setState(waitState);
        controller().setMousePosition(anchor);
        controller().setState(repositionSliderState);
        auto* state = static_cast<RepositionSlider*>(controller().currentState());
        for (int i = 0; i < c.moves; ++i)
            state->onMouseMove({}, anchor + QPoint(c.dt, -c.df));
        EXPECT_EQ(state->direction, c.direction) << c.dt << "/" << c.df << " x" << c.moves;
    }
    controller().setState(waitState);
}

TEST_F(SliderDrags, ThePaneKeepsItsPainterWhileNothingItWasBuiltForChanged)
{
    FreqViewGLPainterBase* painter = pane.getPainter();
    ASSERT_NE(painter, nullptr) << "the first options application made the spectrogram's painter";
    EXPECT_FALSE(painter->isSpectrumPainter());
    pane.applyOptions(true);
    EXPECT_EQ(pane.getPainter(), painter);
    place(pane, 300, 300, false); // the frequency axis turns horizontal
    EXPECT_NE(pane.getPainter(), nullptr);
    EXPECT_FALSE(pane.getPainter()->isFrequencyVertical());
}

struct ToneListener : AppEngineListener
{
    void onToneGeneratorChanged(bool flag) override
    {
        ++changes;
        lastFlag = flag;
    }
    int changes = 0;
    bool lastFlag = false;
};

TEST_F(SliderDrags, AResonanceRulerCarriesItsResonanceAndTheListenersHearOfIt)
{
    options().snapMode = 0;
    FormantPathNode& node = handle->getToneGeneratorOptions().getSelectedNode();
    const FormantPathNode savedNode = node;
    node.filters.assign(2, Options::FilterParam());
    node.filters[0].frequency = 220.0;
    node.filters[1].frequency = 880.0;
    for (Options::FilterParam& f : node.filters)
        f.enabled = true;
    RulerData& rulers = handle->getRulerData(session.get());
    const RulerData savedRulers = rulers;
    rulers.rebuildIndexedRulers(node.filters, 9999);
    ASSERT_EQ(rulers.indexedRulers.size(), 2u);
    rulers.indexedRulers[0].pixelA = yOf(220.0);
    rulers.indexedRulers[1].pixelA = yOf(880.0);

    ToneListener listener;
    controller().setMousePosition(QPoint(200, yOf(880.0)));
    controller().setState(moveRulerState);
    controller().currentState()->onMouseMove({}, QPoint(200, yOf(440.0)));
    EXPECT_NEAR(node.filters[1].frequency, 440.0, 4.0) << "the resonance follows its ruler while dragged";
    EXPECT_DOUBLE_EQ(node.filters[1].frequency, double(rulers.indexedRulers[1].value));
    EXPECT_DOUBLE_EQ(node.filters[0].frequency, 220.0);
    EXPECT_GE(listener.changes, 1) << "the panes and the tone generator's page hear of each step";
    controller().setState(waitState);
    EXPECT_TRUE(listener.lastFlag) << "the release tells of the changed tone generator";
    EXPECT_EQ(rulers.activeRuler, nullptr);

    node = savedNode;
    rulers = savedRulers;
}

} // namespace FrequencySliderStatesTests
