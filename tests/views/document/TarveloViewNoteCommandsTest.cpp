// The document view's commands on filters, rulers, slider labels, tracks, the voice-range chart
// and the window layout, with the states of their actions, on an engine under test.
#include "views/document/DocumentViewFixture.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/RulerData.h"
#include "views/voicerange/AmbitusView.h"

#include <QAction>

#include <algorithm>

namespace TarveloViewNoteCommandsTests {

class TarveloViewNoteCommandsTest : public DocumentViewFixture
{
protected:
    FrequencyFilterData& filters() { return view->session()->getSliderData().frequencyFilter; }
    AppEngine& app() { return *view->engine(); }

    struct State
    {
        bool enabled;
        bool checked;
    };
    template <typename Update>
    State stateOf(Update update)
    {
        QAction action;
        (view.get()->*update)(&action);
        return {action.isEnabled(), action.isChecked()};
    }
};

TEST_F(TarveloViewNoteCommandsTest, FilterCommandsAddAtTheCursorOrTheFallbackPitchAndKeepOneModeChecked)
{
    // Without filters every filter mode entry is disabled.
    for (auto update : {&TarveloView::onUpdateFilterFilterplayback, &TarveloView::onUpdateFilterApplyfilters,
                        &TarveloView::onUpdateFilterIsinclusive, &TarveloView::onUpdateFilterIsexclusive})
        EXPECT_FALSE(stateOf(update).enabled);

    // From the menu (no pointer over the analyzer, no selection): placed at 200 Hz.
    LogCapture log;
    app().setCursorFrequency(0.0f);
    view->OnFilterAddFilter();
    ASSERT_EQ(filters().filters.size(), 1u);
    const FrequencyFilter& first = filters().filters.front();
    EXPECT_LT(first.lowerFrequency, 200.0f);
    EXPECT_GT(first.upperFrequency, 200.0f);
    EXPECT_TRUE(log.lines(QStringLiteral("(Message)")).contains(QStringLiteral("OnFilterAddFilter")));

    // From the frequency scale: nothing without a cursor frequency, else a band around it.
    view->onFreqscaleNewfilter();
    EXPECT_EQ(filters().filters.size(), 1u);
    app().setCursorFrequency(1000.0f);
    view->onFreqscaleNewfilter();
    ASSERT_EQ(filters().filters.size(), 2u);
    EXPECT_TRUE(std::any_of(filters().filters.begin(), filters().filters.end(), [](const FrequencyFilter& f) {
        return f.lowerFrequency < 1000.0f && f.upperFrequency > 1000.0f;
    }));

    // Inclusive and exclusive: exactly one checked after each.
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            view->onFilterIsexclusive();
        else
            view->onFilterIsinclusive();
        const State inclusive = stateOf(&TarveloView::onUpdateFilterIsinclusive);
        const State exclusive = stateOf(&TarveloView::onUpdateFilterIsexclusive);
        EXPECT_TRUE(inclusive.enabled && exclusive.enabled);
        EXPECT_NE(inclusive.checked, exclusive.checked);
        EXPECT_EQ(inclusive.checked, round == 1);
    }

    const bool active = filters().active;
    view->onFilterFilterplayback();
    EXPECT_NE(filters().active, active);
    EXPECT_EQ(stateOf(&TarveloView::onUpdateFilterFilterplayback).checked, filters().active);

    view->onFilterDisableall();
    EXPECT_TRUE(std::none_of(filters().filters.begin(), filters().filters.end(),
                             [](const FrequencyFilter& f) { return f.enabled; }));
    view->onFilterEnableall();
    EXPECT_TRUE(std::all_of(filters().filters.begin(), filters().filters.end(),
                            [](const FrequencyFilter& f) { return f.enabled; }));
    view->onFilterDeleteall();
    EXPECT_TRUE(filters().filters.empty());
    EXPECT_FALSE(stateOf(&TarveloView::onUpdateFilterApplyfilters).enabled);
}

TEST_F(TarveloViewNoteCommandsTest, FrequencyRulersAreAddedAtTheCursorAndTheActiveOneDeleted)
{
    RulerData& rulers = app().getRulerData(view->session());
    rulers.clear(true);
    app().setCursorFrequency(0.0f);
    view->onFreqscaleNewruler();
    EXPECT_TRUE(rulers.freeRulers.empty());
    EXPECT_FALSE(view->session()->isModified());

    app().setCursorFrequency(330.0f);
    view->onFreqscaleNewruler();
    ASSERT_EQ(rulers.freeRulers.size(), 1u);
    EXPECT_FLOAT_EQ(rulers.freeRulers.front().value, 330.0f);
    EXPECT_TRUE(view->session()->isModified());

    // Without an active ruler the delete does nothing; with one it goes and the pointer is cleared.
    view->onFreqscaleDeleteruler();
    EXPECT_EQ(rulers.freeRulers.size(), 1u);
    rulers.activeRuler = &rulers.freeRulers.front();
    view->onFreqscaleDeleteruler();
    EXPECT_TRUE(rulers.freeRulers.empty());
    EXPECT_EQ(rulers.activeRuler, nullptr);
}

TEST_F(TarveloViewNoteCommandsTest, LabelSwitchesFollowTheGlobalSetIntoTheDocument)
{
    SliderData& global = app().getSliderData();
    SliderData& own = view->session()->getSliderData();
    const bool before = global.showNoteName;
    own.showNoteName = before;
    view->onToolbarShowNotename();
    EXPECT_EQ(global.showNoteName, !before);
    EXPECT_EQ(own.showNoteName, !before);
    EXPECT_EQ(stateOf(&TarveloView::onUpdateToolbarShowNotename).checked, !before);
    view->onToolbarShowNotename();
    EXPECT_EQ(own.showNoteName, before);

    // Fixed on screen is the opposite of anchored to time.
    const bool temporal = own.isTemporal();
    EXPECT_EQ(stateOf(&TarveloView::onUpdateToolbarFixslidersonscreen).checked, !temporal);
    view->onToolbarFixslidersonscreen();
    EXPECT_EQ(own.isTemporal(), !temporal);
    EXPECT_EQ(stateOf(&TarveloView::onUpdateToolbarFixslidersonscreen).checked, temporal);

    // Without a slider under a context menu the slider entries are disabled and do nothing.
    EXPECT_FALSE(stateOf(&TarveloView::onUpdateNoteslidercontextLocklabelformat).enabled);
    EXPECT_FALSE(stateOf(&TarveloView::onUpdateNoteslidercontextSelecttimerangeofthisslider).enabled);
    EXPECT_FALSE(stateOf(&TarveloView::onUpdateNoteslidercontextDeletethisnoteslider).enabled);
    view->onNoteslidercontextDeletethisnoteslider();
    view->onNoteslidercontextLocklabelformat();
}

TEST_F(TarveloViewNoteCommandsTest, ChartSwitchesTracksAndLayoutReset)
{
    const bool staff = AmbitusView::displayStaffLinesAndClef;
    view->onDisplaystafflinesandclef();
    EXPECT_EQ(AmbitusView::displayStaffLinesAndClef, !staff);
    EXPECT_EQ(stateOf(&TarveloView::onUpdateDisplaystafflinesandclef).checked, !staff);
    view->onDisplaystafflinesandclef();
    EXPECT_EQ(AmbitusView::displayStaffLinesAndClef, staff);

    // One track: nothing to hide, align or show again.
    const int visible = view->session()->getVisibleTracks();
    view->onHideThisTrack();
    EXPECT_EQ(view->session()->getVisibleTracks(), visible);
    EXPECT_FALSE(stateOf(&TarveloView::onUpdateHideThisTrack).enabled);
    EXPECT_FALSE(stateOf(&TarveloView::onUpdateAlignThisTrack).enabled);
    EXPECT_FALSE(stateOf(&TarveloView::onUpdateShowAllHiddenTracks).enabled);

    // The reset keeps the drawing choices and the shown panes, and resets the rest.
    Options::WindowLayout& layout = options().windowLayout;
    layout.staveDistance = 7;
    layout.waveViewHeight2 = 0.5;
    layout.waveformUseDB = true;
    layout.useVerticalScaleText = true;
    layout.showStereoChannelsSeparately = true;
    const std::uint32_t shown = layout.windowVisibility.bits();
    options().maxAmplitude = 3.0;
    view->onViewResetwindowlayout();
    EXPECT_EQ(layout.staveDistance, 3);
    EXPECT_DOUBLE_EQ(layout.waveViewHeight2, 0.25);
    EXPECT_FALSE(layout.showStereoChannelsSeparately);
    EXPECT_TRUE(layout.waveformUseDB);
    EXPECT_TRUE(layout.useVerticalScaleText);
    EXPECT_EQ(layout.windowVisibility.bits(), shown);
    EXPECT_DOUBLE_EQ(options().maxAmplitude, 1.0);
    // Ten seconds of the document in view.
    const int rate = view->session()->getSamplingRate();
    ASSERT_GT(rate, 0);
    EXPECT_EQ(view->session()->getTimeSelection().getVisibleRange().length(), 10 * rate);

    // Hiding the amplitude scale clears its bit.
    layout.windowVisibility.set(Options::WindowVisibility::timelineAmplitudeScale, true);
    view->onViewHideAmplitudeScale();
    EXPECT_FALSE(layout.windowVisibility.isSet(Options::WindowVisibility::timelineAmplitudeScale));
}

} // namespace TarveloViewNoteCommandsTests
