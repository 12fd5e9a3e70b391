// The parameter table's copies taken from a session: the kinds mask (sliders only in screen mode),
// write-back refused when the session's list changed length, a slider frequency written back as
// one undoable slider edit, resonances handed back into a longer list, and row levels read from
// the session's current spectrum.
#include "AppEngineStateTestSupport.h"

#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectrumResult.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FilterParamEditorData.h"

#include <gtest/gtest.h>

namespace FilterParamEditorDataTests {

struct SessionData
{
    AppEngineStateTestSupport::EngineUnderTest t;
    FileSession session{t.handle, nullptr};
    FilterParamEditorData data;

    SessionData()
    {
        t.engine->options.syncRulersAcrossWindows = false;
        SliderData& s = session.getSliderData();
        s.rulers.freeRulers.clear();
        s.rulers.addFreeRuler(300.0f);
        s.rulers.addFreeRuler(900.0f);
        s.frequencyFilter.filters = {FrequencyFilter(100.0f, 300.0f, 1.0f)};
        s.sliders.assign(3, Slider());
        s.sliders[0].setFrequency(false, 110.0f);
        s.sliders[1].setFrequency(false, 220.0f);
        s.numSliders = 2;
    }
};

TEST(FilterParamEditorData, TheKindsMaskPicksWhatIsCopied)
{
    struct Case
    {
        const char* name;
        int kinds;
        bool timeline;
        size_t rulers, filters, sliders;
    };
    const Case cases[] = {
        {"everything in screen mode", 7, false, 2, 1, 2},
        {"rulers and sliders in timeline mode", 5, true, 2, 0, 0},
        {"filters only", 2, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionData d;
        d.session.getSliderData().temporal = c.timeline;
        d.data.loadFromSession(&d.session, c.kinds);
        EXPECT_EQ(d.data.rulers.size(), c.rulers);
        EXPECT_EQ(d.data.frequencyFilters.size(), c.filters);
        EXPECT_EQ(d.data.sliders.size(), c.sliders);
        EXPECT_EQ(size_t(d.data.itemCount()), c.rulers + c.filters + c.sliders);
    }
}

TEST(FilterParamEditorData, WriteBackGoesToTheSameEntryOrNowhere)
{
    SessionData d;
    d.data.loadFromSession(&d.session, 7);
    SliderData& s = d.session.getSliderData();
    // Rows: ruler 0, ruler 1, filter 0, slider 0, slider 1.
    d.data.getItem(1).setFrequency(950.0);
    d.data.getItem(2).setBandwidth(50.0);
    d.data.getItem(2).setEnabled(false);
    d.data.getItem(3).setFrequency(123.0);
    d.data.applyRuler(1);
    d.data.applyFrequencyFilter(0);
    EXPECT_EQ(s.rulers.freeRulers[1].value, 950.0f);
    EXPECT_EQ(s.frequencyFilter.filters[0].lowerFrequency, 175.0f);
    EXPECT_FALSE(s.frequencyFilter.filters[0].enabled);

    // The session's slider list holds three, the copies two: no write.
    d.data.applySliderFrequency(0);
    EXPECT_EQ(s.sliders[0].fundamental, 110.0f);
    d.data.sliders.push_back(Slider());
    d.data.applySliderFrequency(0);
    EXPECT_EQ(s.sliders[0].fundamental, 123.0f);

    // The session gained a ruler: the copies no longer match, nothing is written.
    s.rulers.addFreeRuler(2000.0f);
    d.data.getItem(0).setFrequency(333.0);
    d.data.applyRuler(0);
    EXPECT_EQ(s.rulers.freeRulers[0].value, 300.0f);
    d.data.applyRuler(5);
}

TEST(FilterParamEditorData, ASliderFrequencyWrittenBackIsOneUndoableSliderEdit)
{
    SessionData d;
    SliderData& s = d.session.getSliderData();
    s.sliders.resize(2);
    d.data.loadFromSession(&d.session, FilterParamEditorData::sliderKind);
    ASSERT_EQ(d.data.sliders.size(), 2u);
    CommandHistory& history = d.session.getCommandHistory();
    const int commands = history.size();

    // Unchanged: nothing recorded.
    d.data.applySliderFrequency(1);
    EXPECT_EQ(history.size(), commands);
    EXPECT_FALSE(d.session.isModified());

    d.data.getItem(1).setFrequency(247.0);
    d.data.applySliderFrequency(1);
    EXPECT_EQ(s.sliders[1].fundamental, 247.0f);
    ASSERT_EQ(history.size(), commands + 1);
    std::vector<std::string> texts;
    history.undoTexts(texts);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Change note slider frequency");
    EXPECT_TRUE(d.session.isModified());
    d.session.undo();
    EXPECT_EQ(s.sliders[1].fundamental, 220.0f);
    d.session.redo();
    EXPECT_EQ(s.sliders[1].fundamental, 247.0f);
}

TEST(FilterParamEditorData, SharedRulersAreEditedWhereTheyLive)
{
    SessionData d;
    d.t.engine->options.syncRulersAcrossWindows = true;
    RulerData& shared = d.t.handle->getRulerData(&d.session);
    shared.freeRulers.clear();
    shared.addFreeRuler(500.0f);
    d.data.loadFromSession(&d.session, 1);
    ASSERT_EQ(d.data.rulers.size(), 1u);
    EXPECT_EQ(d.data.rulers[0].value, 500.0f);
    d.data.getItem(0).setFrequency(640.0);
    d.data.applyRuler(0);
    EXPECT_EQ(shared.freeRulers[0].value, 640.0f);
    EXPECT_EQ(d.session.getSliderData().rulers.freeRulers.size(), 2u);
    EXPECT_EQ(d.session.getSliderData().rulers.freeRulers[0].value, 300.0f);
}

TEST(FilterParamEditorData, ResonancesGoBackIntoALongerListWithTheRestSwitchedOff)
{
    FilterParamEditorData data;
    std::vector<Options::FilterParam> nodes(3);
    for (size_t i = 0; i < 3; ++i) {
        nodes[i].frequency = 500.0 * double(i + 1);
        nodes[i].enabled = true;
    }
    data.setNodes(nodes, 2);
    ASSERT_EQ(data.itemCount(), 3);
    data.getItem(1).setGain(3.0);

    std::vector<Options::FilterParam> longer(5);
    for (auto& n : longer) {
        n.enabled = true;
        n.frequency = 42.0;
    }
    data.getNodes(longer);
    ASSERT_EQ(longer.size(), 5u);
    EXPECT_EQ(longer[1].gain, 3.0);
    EXPECT_EQ(longer[2].frequency, 1500.0);
    EXPECT_FALSE(longer[3].enabled);
    EXPECT_FALSE(longer[4].enabled);
    EXPECT_EQ(longer[4].frequency, 42.0);

    std::vector<Options::FilterParam> shorter(1);
    int mode = 0;
    data.getNodes(shorter, &mode);
    ASSERT_EQ(shorter.size(), 3u);
    EXPECT_EQ(shorter[2].frequency, 1500.0);
    EXPECT_EQ(mode, 2);
}

TEST(FilterParamEditorData, RowLevelsComeFromTheCurrentSpectrum)
{
    SessionData d;
    FreqViewModelSpectrum spectrum;
    FrequencyAnalyzer& analyzer = d.session.getFrequencyAnalyzer();
    analyzer.halfPoints = 512;
    analyzer.binWidth = 10.0;

    // No spectrum computed yet: the rows keep their levels.
    d.data.loadFromSession(&d.session, 1);
    EXPECT_EQ(d.data.rulers[0].intensity, RulerData::noIntensity);

    d.session.getSpectrogramModel().setSpectrumModel(&spectrum);
    SpectrumResult& result = spectrum.currentResult();
    result.values.assign(512, -90.0f);
    result.values[30] = -12.0f; // 300 Hz
    result.values[90] = -24.0f; // 900 Hz
    d.data.updateLevels();
    EXPECT_EQ(d.data.rulers[0].intensity, -12.0f);
    EXPECT_EQ(d.data.rulers[1].intensity, -24.0f);

    // A spectrum of another length is not read.
    result.values.assign(100, 0.0f);
    d.data.updateLevels();
    EXPECT_EQ(d.data.rulers[0].intensity, -12.0f);
    d.session.getSpectrogramModel().setSpectrumModel(nullptr);
}

} // namespace FilterParamEditorDataTests
