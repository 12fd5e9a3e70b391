// The resonance tab on the engine's own tone-generator profile: nodes rebuilt from a stepwise
// fundamental (and refused for a gliding one), a filter edited in the table reaching the profile
// and the engine once, the node's smoothness, colour and time, a reload after a filter was moved
// elsewhere, the apply switch that is saved only with the filters, the model pick, and the
// profile's resonances through the settings file's XML.
#include "dialogs/ModalStep.h"
#include "dialogs/tonegenerator/ToneGeneratorResonances.h"
#include "fakes/RegisteredEngine.h"

#include "views/vowelchart/FormantPathTimeline2.h"
#include "widgets/FilterParamEditor.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/generator/FormantPathNode.h"
#include "Engine/generator/PitchStepCurve.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ToneGeneratorResonancesTests {

struct CountingEngineListener : AppEngineListener
{
    void onToneGeneratorChanged(bool flag) override
    {
        ++count;
        lastFlag = flag;
    }
    int count = 0;
    bool lastFlag = false;
};

Options::FilterParam filter(double frequency, double bandwidth, bool enabled = true)
{
    Options::FilterParam f;
    f.frequency = frequency;
    f.bandwidth = bandwidth;
    f.gain = 1.0;
    f.enabled = enabled;
    return f;
}

FormantPathNode node(double timeFraction, std::uint32_t color, double firstFrequency)
{
    FormantPathNode n;
    n.timeFraction = timeFraction;
    n.color = color;
    n.smoothness = 30.0;
    n.duration = 0.1;
    n.filters = {filter(firstFrequency, 80.0), filter(firstFrequency * 3.0, 90.0)};
    return n;
}

class ToneGeneratorResonancesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = profile();
        Options::ToneGeneratorOptions& p = profile();
        p.duration = 5.0;
        p.applyFormantFilter = false;
        p.DefaultNode.filters = {filter(500.0, 80.0), filter(1500.0, 90.0)};
        p.Nodes = {node(0.0, 0xFF0000, 400.0), node(0.25, 0x00A0FF, 700.0), node(0.75, 0x00FF00, 300.0)};
        p.selectedNode = -1;
    }
    void TearDown() override
    {
        page.reset();
        profile() = saved;
    }

    Options::ToneGeneratorOptions& profile() { return engine.handle->getToneGeneratorOptions(); }

    void makePage()
    {
        page = std::make_unique<ToneGeneratorResonances>(nullptr, &profile());
        page->resize(900, 460);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->loadData();
    }

    // The table shows record i in row n - 1 - i, above the model row.
    QTableWidget& table() { return *page->m_filterParamsTable; }
    int rowOf(int record) { return int(profile().selectedFilters().size()) - 1 - record; }
    QString cell(int record, int column)
    {
        QTableWidgetItem* item = table().item(rowOf(record), column);
        return item ? item->text() : QString();
    }
    NumericEditWidget* openCell(int record, int column)
    {
        const QModelIndex index = table().model()->index(rowOf(record), column);
        table().setCurrentIndex(index);
        table().edit(index);
        NumericEditWidget* w = page->filterEditor()->cellDelegate()->openEditor();
        if (w) {
            EXPECT_TRUE(QTest::qWaitFor([w] { return w->isVisible(); }));
        }
        return w;
    }
    void selectNode(int index)
    {
        profile().selectedNode = index;
        page->m_formantPathTimeline->selectNodeFromOptions();
        emit page->m_formantPathTimeline->selectedNodeChanged();
    }

    RegisteredEngine engine;
    Options::ToneGeneratorOptions saved;
    std::unique_ptr<ToneGeneratorResonances> page;
};

TEST_F(ToneGeneratorResonancesTest, LoadPitchStepsPlacesOneNodePerStepAndTellsTheEngineOfAReplacement)
{
    Options::ToneGeneratorOptions& p = profile();
    p.fundamentalType = 2; // Major scale
    ASSERT_TRUE(p.isPitchedFundamental());
    p.transitionFraction = 40.0;
    makePage();
    CountingEngineListener listener;

    page->m_applyPitchTimeStepsMac->click();

    PitchStepCurve curve;
    curve.build(1000, p.returnToStart, p.fundamentalType, &p.CustomSteps, 100.0, 200.0, 40.0);
    ASSERT_GT(curve.stepTimes.size(), 3u);
    ASSERT_EQ(p.Nodes.size(), curve.stepTimes.size());
    const double duration = (curve.transitionLength - 1.0) / 999.0;
    for (size_t i = 0; i < p.Nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(p.Nodes[i].timeFraction, curve.stepTimes[i]);
        EXPECT_DOUBLE_EQ(p.Nodes[i].smoothness, 40.0);
        EXPECT_DOUBLE_EQ(p.Nodes[i].duration, duration);
    }
    EXPECT_NE(p.Nodes[1].color, p.Nodes[2].color);
    EXPECT_EQ(listener.count, 1);
    EXPECT_TRUE(listener.lastFlag);
    // The page heard the replacement and shows the new nodes on its timeline.
    EXPECT_EQ(page->m_formantPathTimeline->getNodes().size(), p.Nodes.size());
}

TEST_F(ToneGeneratorResonancesTest, LoadPitchStepsForAGlideExplainsAndChangesNothing)
{
    profile().fundamentalType = 6; // linear sweep
    ASSERT_FALSE(profile().isPitchedFundamental());
    makePage();
    CountingEngineListener listener;
    QString shown;
    ModalStep::on<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->windowTitle() + "|" + box->text();
        box->button(QMessageBox::Ok)->click();
    });
    page->m_applyPitchTimeStepsMac->click();
    EXPECT_EQ(shown, "Lumarel|To use this button, select a stepwise fundamental pitch type.");
    EXPECT_EQ(profile().Nodes.size(), 3u);
    EXPECT_EQ(listener.count, 0);
}

TEST_F(ToneGeneratorResonancesTest, AFilterEditedInTheTableReachesTheNodeAndTheDefaultAndTellsTheEngineOnce)
{
    makePage();
    selectNode(1);
    EXPECT_EQ(cell(0, 1), "700.0");
    CountingEngineListener listener;
    QSignalSpy changed(page.get(), &ToneGeneratorResonances::hasChanged);

    NumericEditWidget* w = openCell(0, 1);
    ASSERT_NE(w, nullptr);
    w->spinBox()->setValue(820.0);
    QTest::keyClick(w->spinBox(), Qt::Key_Return);

    Options::ToneGeneratorOptions& p = profile();
    EXPECT_DOUBLE_EQ(p.Nodes[1].filters[0].frequency, 820.0);
    // The default node follows the node being edited; the other nodes keep their frequencies.
    EXPECT_DOUBLE_EQ(p.DefaultNode.filters[0].frequency, 820.0);
    EXPECT_DOUBLE_EQ(p.Nodes[0].filters[0].frequency, 400.0);
    EXPECT_EQ(listener.count, 1);

    // Switching a filter off in one node switches it off in every node.
    page->filterEditor()->checkboxOf(1)->click();
    for (const FormantPathNode& n : p.Nodes)
        EXPECT_FALSE(n.filters[1].enabled);
    EXPECT_EQ(listener.count, 2);
}

TEST_F(ToneGeneratorResonancesTest, TheApplySwitchIsStoredWhenClicked)
{
    // The switch shapes the generated sound, so a click alone must reach the profile and the
    // window (which tells the live player); a reload sets it without a signal.
    makePage();
    QSignalSpy changed(page.get(), &ToneGeneratorResonances::hasChanged);
    ModalStep::clickIndicator(page->m_applyFormantFilter);
    ASSERT_TRUE(page->m_applyFormantFilter->isChecked());
    EXPECT_TRUE(profile().applyFormantFilter);
    EXPECT_EQ(changed.count(), 1);
    ModalStep::clickIndicator(page->m_applyFormantFilter);
    EXPECT_FALSE(profile().applyFormantFilter);
    EXPECT_EQ(changed.count(), 2);
    profile().applyFormantFilter = true;
    page->loadData();
    EXPECT_TRUE(page->m_applyFormantFilter->isChecked());
    EXPECT_EQ(changed.count(), 2);
    page->filterEditor()->resetGains();
    EXPECT_TRUE(profile().applyFormantFilter);
}

TEST_F(ToneGeneratorResonancesTest, TheSelectedNodeShowsItsColourTimeAndSmoothness)
{
    makePage();
    // No node selected: the node display is hidden and the smoothness cannot be edited.
    EXPECT_FALSE(page->m_selectedNodeTime->isVisible());
    EXPECT_FALSE(page->m_editSpinTransitionSmoothness->isEnabled());
    EXPECT_EQ(cell(0, 1), "500.0");

    selectNode(1);
    EXPECT_TRUE(page->m_selectedNodeTime->isVisible());
    EXPECT_EQ(page->m_selectedNodeTime->text(), QLocale().toString(1.25, 'f', 2) + "s");
    EXPECT_EQ(page->m_selectedNodeImage->color, QColor(0x00, 0xA0, 0xFF));
    EXPECT_TRUE(page->m_editSpinTransitionSmoothness->isEnabled());
    EXPECT_DOUBLE_EQ(page->m_editSpinTransitionSmoothness->value(), 30.0);

    QSignalSpy changed(page.get(), &ToneGeneratorResonances::hasChanged);
    page->m_editSpinTransitionSmoothness->spinBox()->setFocus();
    page->m_editSpinTransitionSmoothness->spinBox()->selectAll();
    QTest::keyClicks(page->m_editSpinTransitionSmoothness->spinBox(), "65");
    QTest::keyClick(page->m_editSpinTransitionSmoothness->spinBox(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(profile().Nodes[1].smoothness, 65.0);
    EXPECT_DOUBLE_EQ(profile().Nodes[1].duration, 0.0);
    EXPECT_EQ(changed.count(), 1);

    // The last node leads nowhere.
    selectNode(2);
    EXPECT_FALSE(page->m_editSpinTransitionSmoothness->isEnabled());
}

TEST_F(ToneGeneratorResonancesTest, AFilterMovedElsewhereShowsAfterTheEnginesNotice)
{
    makePage();
    selectNode(1);
    FormantPathNode::FilterHandle handle;
    handle.filterIndex = 1;
    handle.frequency = 2345.0;
    ASSERT_TRUE(profile().Nodes[1].moveFilter(handle, false));
    EXPECT_EQ(cell(1, 1), "2100.0");
    engine.handle->notifyToneGeneratorChanged(nullptr, false);
    EXPECT_EQ(cell(1, 1), "2345.0");
}

TEST_F(ToneGeneratorResonancesTest, ReloadingEmitsNothingAndTheModelPickReachesTheProfile)
{
    makePage();
    selectNode(0);
    QSignalSpy changed(page.get(), &ToneGeneratorResonances::hasChanged);
    QSignalSpy layout(page.get(), &ToneGeneratorResonances::hasChangedLayout);
    profile().Nodes[0].smoothness = 12.0;
    engine.handle->notifyToneGeneratorChanged(nullptr, false);
    EXPECT_DOUBLE_EQ(page->m_editSpinTransitionSmoothness->value(), 12.0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(layout.count(), 0);

    QComboBox* models = page->filterEditor()->modelSelector();
    ASSERT_NE(models, nullptr);
    const int cos = models->findData(2);
    ASSERT_GE(cos, 0);
    models->setCurrentIndex(cos);
    EXPECT_EQ(profile().formantModelType, 2);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ToneGeneratorResonancesTest, ShowResonanceCurveSwitchesTheEngineOnAndReloadsUnchecked)
{
    makePage();
    Options::AnalyzerDisplayType& display = *engine.options().analyzerDisplayType;
    const bool savedCurve = display.resonanceCurve;
    display.setResonanceCurve(false);
    CountingEngineListener listener;

    ModalStep::clickIndicator(page->m_showSpectralEnvelope);
    EXPECT_TRUE(display.resonanceCurve) << "the engine makes the resonance rulers";
    EXPECT_EQ(listener.count, 1);
    // The engine's notice reloads the page, and the display option reads as off.
    EXPECT_FALSE(page->m_showSpectralEnvelope->isChecked());

    // Unchecking asks nothing of the engine.
    page->m_showSpectralEnvelope->setChecked(true);
    ModalStep::clickIndicator(page->m_showSpectralEnvelope);
    EXPECT_EQ(listener.count, 1);
    display.setResonanceCurve(savedCurve);
}

TEST_F(ToneGeneratorResonancesTest, TheProfilesResonancesSurviveTheSettingsXml)
{
    makePage();
    selectNode(1);
    NumericEditWidget* w = openCell(0, 2);
    ASSERT_NE(w, nullptr);
    w->spinBox()->setValue(123.0);
    QTest::keyClick(w->spinBox(), Qt::Key_Return);
    ModalStep::clickIndicator(page->m_applyFormantFilter);
    page->filterEditor()->resetGains(); // saves the switch with the filters

    // Written and parsed as the user settings file holds it.
    XmlDocument written("ToneGeneratorOptions");
    profile().writeXML(written.root());
    const XmlDocument parsed = XmlDocument::parse(written.toString());
    Options::ToneGeneratorOptions reread;
    reread.readXML(parsed.root());
    ASSERT_TRUE(reread.applyFormantFilter);
    ASSERT_EQ(reread.Nodes.size(), 3u);
    EXPECT_DOUBLE_EQ(reread.Nodes[1].filters[0].bandwidth, 123.0);
    EXPECT_DOUBLE_EQ(reread.Nodes[1].timeFraction, 0.25);
    EXPECT_EQ(reread.Nodes[1].color, 0x00A0FFu);
    EXPECT_DOUBLE_EQ(reread.DefaultNode.filters[0].bandwidth, 123.0);
}

} // namespace ToneGeneratorResonancesTests
