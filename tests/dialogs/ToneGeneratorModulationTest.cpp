// The "Modulation" tab under real input: rows chosen with the mouse and switched with the Space
// key, values typed into the sub-pages reach the record's modifier parameters at once, checking a
// row switches on the rows it hangs under, loading emits nothing, the pitch branch follows the
// waveform, and the gradient sub-page converts units, derives step sizes and shows the effective
// range.
#include "common/WidgetInput.h"
#include "dialogs/tonegenerator/ToneGeneratorModulation.h"
#include "fakes/RegisteredEngine.h"

#include "widgets/ClickableLabel.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/settings/ToneGeneratorOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace ToneGeneratorModulationTests {

using WidgetInput::chooseEntry;
using WidgetInput::typeNumber;

class ToneGeneratorModulationTest : public ::testing::Test
{
public: // the table of edits works on the fixture
    void makePage()
    {
        page = std::make_unique<ToneGeneratorModulation>(nullptr, &record);
        page->loadData();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    /// Clicks the row's item in the tree (its parents are expanded first).
    void selectRow(int row)
    {
        QTreeWidgetItem* item = page->rowItem(row);
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        QTreeWidget* tree = page->m_noiseTarget;
        tree->scrollToItem(item);
        // On the row's text in the first column, where its check box lives.
        const QPoint text(tree->columnViewportPosition(0) + tree->columnWidth(0) * 3 / 4,
                          tree->visualItemRect(item).center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, text);
        ASSERT_EQ(tree->currentItem(), item);
    }
    /// Selects the row and toggles its check box with the Space key.
    void toggleRow(int row)
    {
        selectRow(row);
        QTest::keyClick(page->m_noiseTarget, Qt::Key_Space);
    }
    bool checked(int row) const { return page->rowItem(row)->checkState(0) == Qt::Checked; }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

    RegisteredEngine engine;
    Options::ToneGeneratorOptions record;
    std::unique_ptr<ToneGeneratorModulation> page;
};

TEST_F(ToneGeneratorModulationTest, EditsReachTheRecordAtOnce)
{
    using Page = ToneGeneratorModulationTest;
    using Record = Options::ToneGeneratorOptions;
    struct Case
    {
        const char* name;
        int row;
        std::function<void(Page&)> edit;
        std::function<void(const Record&)> check;
    };
    const Case cases[] = {
        {"pitch irregularity frequency", 1, [](Page& t) { typeNumber(t.page->m_editSpinNoiseFrequency, "7.5"); },
         [](const Record& r) { EXPECT_DOUBLE_EQ(r.NoiseParams.at(0).frequency, 7.5); }},
        {"pitch irregularity range in cent", 1, [](Page& t) { typeNumber(t.page->m_editSpinNoiseAmplitude, "357"); },
         [](const Record& r) { EXPECT_DOUBLE_EQ(r.NoiseParams.at(0).amplitude, 357.0); }},
        {"volume irregularity overtones", 13, [](Page& t) { typeNumber(t.page->m_editSpinNumHarmonics, "3"); },
         [](const Record& r) { EXPECT_EQ(r.NoiseParams.at(1).numOvertones, 3); }},
        {"vibrato amplitude", 2, [](Page& t) { typeNumber(t.page->m_editSpinSineAmplitude, "80"); },
         [](const Record& r) { EXPECT_DOUBLE_EQ(r.SineWaveParams.at(0).amplitude, 80.0); }},
        {"tremolo frequency", 14, [](Page& t) { typeNumber(t.page->m_editSpinSineFrequency, "6.25"); },
         [](const Record& r) { EXPECT_DOUBLE_EQ(r.SineWaveParams.at(1).frequency, 6.25); }},
        {"volume gradient end", 12, [](Page& t) { typeNumber(t.page->m_editSpinScaleMax, "150"); },
         [](const Record& r) { EXPECT_DOUBLE_EQ(r.GradientParams.at(1).to, 150.0); }},
        {"gradient type", 8, [](Page& t) { ASSERT_TRUE(chooseEntry(t.page->m_gradientTypeCombo, "Bell curve")); },
         [](const Record& r) { EXPECT_EQ(r.GradientParams.at(3).type, 1); }},
        {"compression", 11, [](Page& t) { t.click(t.page->m_compressDynamicRange); },
         [](const Record& r) { EXPECT_TRUE(r.compressDynamicRange); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = Options::ToneGeneratorOptions();
        makePage();
        selectRow(c.row);
        QSignalSpy changed(page.get(), &ToneGeneratorModulation::hasChanged);
        c.edit(*this);
        EXPECT_GE(changed.count(), 1);
        EXPECT_EQ(record.selectedModifier, c.row);
        c.check(record);
    }
}

TEST_F(ToneGeneratorModulationTest, SelectingShowsTheRowWithoutReporting)
{
    makePage();
    QSignalSpy changed(page.get(), &ToneGeneratorModulation::hasChanged);
    selectRow(2);
    EXPECT_EQ(page->m_stackedWidget->currentWidget(), page->m_sinePage);
    EXPECT_EQ(page->m_breadCrumbLabel->text(), ToneGeneratorModulation::modifierDescription(2));
    EXPECT_EQ(page->m_editSpinSineAmplitude->spinBox()->suffix(), QStringLiteral(" cent"));
    selectRow(14);
    EXPECT_EQ(page->m_editSpinSineAmplitude->spinBox()->suffix(), QStringLiteral(" dB"));
    selectRow(11);
    EXPECT_EQ(page->m_stackedWidget->currentWidget(), page->m_normalizationPage);
    selectRow(9);
    EXPECT_EQ(page->m_stackedWidget->currentWidget(), page->m_noisePage);
    EXPECT_EQ(page->m_editSpinNoiseAmplitude->spinBox()->suffix(), QStringLiteral("%"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(record.NoiseParams.empty()); // looking at a row stores nothing
    EXPECT_TRUE(ToneGeneratorModulation::modifierDescription(23).isEmpty());
}

TEST_F(ToneGeneratorModulationTest, CheckingARowSwitchesOnItsParents)
{
    makePage();
    QSignalSpy changed(page.get(), &ToneGeneratorModulation::hasChanged);
    toggleRow(4); // gradient on the frequency of the pitch's sine wave
    EXPECT_TRUE(checked(4));
    EXPECT_TRUE(checked(2));
    EXPECT_TRUE(record.isModifierEnabled(4));
    EXPECT_TRUE(record.isModifierEnabled(2));
    EXPECT_EQ(page->rowItem(3)->data(0, Qt::CheckStateRole), QVariant()); // group rows have no box
    EXPECT_EQ(changed.count(), 1);

    toggleRow(2); // unchecking leaves the rows beneath alone
    EXPECT_FALSE(record.isModifierEnabled(2));
    EXPECT_TRUE(record.isModifierEnabled(4));
    EXPECT_TRUE(checked(4));

    toggleRow(13);
    changed.clear();
    QTest::mouseClick(page->m_uncheckAll, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    for (int row = 0; row < 23; ++row) {
        EXPECT_FALSE(record.isModifierEnabled(row)) << row;
        EXPECT_FALSE(checked(row)) << row;
    }
}

TEST_F(ToneGeneratorModulationTest, LoadingShowsTheRecordWithoutReporting)
{
    record.magnitudeType = 5;
    record.fromMagnitude = -150.0; // beyond the field's range
    record.normalizationInterval = 2.5;
    record.compressDynamicRange = false;
    record.selectedModifier = 13;
    record.setModifierEnabled(13, true);
    record.waveformType = 1;
    page = std::make_unique<ToneGeneratorModulation>(nullptr, &record);
    QSignalSpy changed(page.get(), &ToneGeneratorModulation::hasChanged);
    page->loadData();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(page->m_normalizeBeforeFilterButton->isChecked());
    EXPECT_TRUE(page->m_targetMagnitude->isEnabled());
    EXPECT_FALSE(page->m_normalizationInterval->isEnabled());
    EXPECT_EQ(page->m_noiseTarget->currentItem(), page->rowItem(13));
    EXPECT_EQ(page->m_stackedWidget->currentWidget(), page->m_noisePage);
    EXPECT_TRUE(checked(13));
    // White noise has no pitch: the pitch branch is off, the volume branch stays.
    EXPECT_TRUE(page->rowItem(0)->isDisabled());
    EXPECT_TRUE(page->rowItem(6)->isDisabled());
    EXPECT_FALSE(page->rowItem(11)->isDisabled());
    EXPECT_FALSE(page->rowItem(22)->isDisabled());
    page->saveNormalization();
    EXPECT_EQ(record.magnitudeType, 1);
    EXPECT_DOUBLE_EQ(record.fromMagnitude, -100.0);
    EXPECT_DOUBLE_EQ(record.normalizationInterval, 2.5);

    record.waveformType = 0;
    page->updateModifierTreeEnabled();
    EXPECT_FALSE(page->rowItem(0)->isDisabled());
    record.fundamentalType = 12; // a click track has no pitch either
    page->updateModifierTreeEnabled();
    EXPECT_TRUE(page->rowItem(1)->isDisabled());
}

TEST_F(ToneGeneratorModulationTest, NormalizationModesAndOvertoneRule)
{
    makePage();
    selectRow(11);
    click(page->m_dontNormalizeButton);
    EXPECT_FALSE(page->m_targetMagnitude->isEnabled());
    page->saveNormalization();
    EXPECT_EQ(record.magnitudeType, 2);
    click(page->m_normalizeAfterFilterButton);
    EXPECT_TRUE(page->m_targetMagnitude->isEnabled());
    page->saveNormalization();
    EXPECT_EQ(record.magnitudeType, 0);

    selectRow(5);
    typeNumber(page->m_editSpinNumHarmonics, "1");
    EXPECT_FALSE(page->m_editSpinLacunarity->isEnabled());
    EXPECT_FALSE(page->m_editSpinAmplitudeDBDelta->isEnabled());
    typeNumber(page->m_editSpinNumHarmonics, "2");
    EXPECT_TRUE(page->m_editSpinLacunarity->isEnabled());
    EXPECT_EQ(record.NoiseParams.at(2).numOvertones, 2);
}

TEST_F(ToneGeneratorModulationTest, VolumeGradientSwitchesBetweenDecibelAndPercent)
{
    Options::GradientParam& g = record.GradientParams[1];
    g.row = 12;
    g.isLog = true;
    g.from = -150.0;
    g.to = 0.0;
    g.stepSize = 15.0;
    makePage();
    selectRow(12);
    EXPECT_TRUE(page->m_logButton->isChecked());
    EXPECT_EQ(page->m_logButton->text(), QStringLiteral("log (dB)"));
    EXPECT_EQ(page->m_effectiveRangeLabel->text(), QStringLiteral("-\u221e dB to 0.0 dB"));
    click(page->m_linButton);
    EXPECT_FALSE(record.GradientParams.at(1).isLog);
    EXPECT_DOUBLE_EQ(record.GradientParams.at(1).from, 0.0);
    EXPECT_DOUBLE_EQ(record.GradientParams.at(1).to, 100.0);
    EXPECT_EQ(record.GradientParams.at(1).numSteps(), 10); // the number of steps is kept
    EXPECT_EQ(page->m_effectiveRangeLabel->text(), QStringLiteral("0.0% to 100.0%<br/>(-\u221e to 0.00 dB)"));

    // A frequency gradient in cent shows the modulated sine's frequencies.
    record.SineWaveParams[1].frequency = 5.0;
    Options::GradientParam& f = record.GradientParams[4];
    f.row = 16;
    f.isLog = true;
    f.from = -1200.0;
    f.to = 1200.0;
    selectRow(16);
    EXPECT_EQ(page->m_logButton->text(), QStringLiteral("log (cent)"));
    EXPECT_EQ(page->m_effectiveRangeLabel->text(), QStringLiteral("-1200 cent to 1200 cent<br/>(2.50 Hz to 10.00 Hz)"));
    // An amplitude gradient stays in percent in both scales.
    selectRow(20);
    EXPECT_EQ(page->m_logButton->text(), QStringLiteral("log (%)"));
}

TEST_F(ToneGeneratorModulationTest, StepsFollowTheirCountOrTheFundamental)
{
    Options::GradientParam& g = record.GradientParams[3];
    g.row = 8;
    g.type = 2;
    g.from = 100.0;
    g.to = 200.0;
    g.stepSize = 10.0;
    record.fundamentalType = 0; // constant pitch: the gradient counts its own steps
    makePage();
    selectRow(8);
    EXPECT_TRUE(page->m_editSpinNumSteps->isVisible());
    EXPECT_EQ(page->m_editSpinNumSteps->value(), 10.0);
    QSignalSpy changed(page.get(), &ToneGeneratorModulation::hasChanged);
    typeNumber(page->m_editSpinNumSteps, "5");
    EXPECT_DOUBLE_EQ(record.GradientParams.at(3).stepSize, 20.0);
    EXPECT_DOUBLE_EQ(page->m_editSpinStepSize->value(), 20.0);
    EXPECT_EQ(changed.count(), 1);

    // A stepped fundamental dictates the count and the return.
    record.fundamentalType = 4; // major triad
    record.returnToStart = true;
    page->refreshCurrentGradient();
    EXPECT_FALSE(page->m_editSpinNumSteps->isEnabled());
    EXPECT_FALSE(page->m_returnToStart->isEnabled());
    EXPECT_TRUE(page->m_returnToStart->isChecked());
    EXPECT_EQ(page->m_numStepsLabel->text(), QStringLiteral("Steps (from pitch):"));
    EXPECT_EQ(page->m_editSpinNumSteps->value(), record.pitchStepCount(100));
    EXPECT_GT(record.pitchStepCount(100), 0);

    // The swap exchanges the ends as typing them would.
    ASSERT_TRUE(chooseEntry(page->m_gradientTypeCombo, "Straight line"));
    click(page->m_swapFromToButtonMac);
    EXPECT_DOUBLE_EQ(record.GradientParams.at(3).from, 200.0);
    EXPECT_DOUBLE_EQ(record.GradientParams.at(3).to, 100.0);
}

} // namespace ToneGeneratorModulationTests
