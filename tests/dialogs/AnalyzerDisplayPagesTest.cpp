// The hidden tabs of the analyzer view settings, driven on the page objects: the spectral peaks
// page (clamped load, deferred apply, a settings change while an edit is pending), the EGG page
// (stored values shown from the start and after Reset, the short-term view's two bits, the
// criterion level at once, edits that must not be lost) and the vibrato page (fresh values and
// clamping, the view box and its frame, the curve boxes at once, Reset, the debounced apply).
#include "Engine/settings/AnalyzerDisplayType.h"
#include "common/DisplayChild.h"
#include "dialogs/ColorSchemeComboModel.h"
#include "dialogs/options/EggSettingsDialog.h"
#include "dialogs/options/SpectrogramPeaksSettings.h"
#include "dialogs/options/VibratoSettingsDialog.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeCombo.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QLabel>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace AnalyzerDisplayPagesTests {

using Options::WindowVisibility;

/// Types text into a numeric editor and commits it with Return, as the user does.
void typeInto(NumericEditWidget* edit, const QString& text)
{
    NumericEditSpinBox* box = edit->spinBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

/// Runs the event loop until the page's pending apply has run (its single-shot timer).
bool waitForApply(const OptionsPage& page)
{
    QElapsedTimer guard;
    guard.start();
    while (page.applyTimerObject().isActive() && guard.elapsed() < 10000)
        QTest::qWait(20);
    return !page.applyTimerObject().isActive();
}

class AnalyzerDisplayPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(&o(), &Options::SkarnelOptions::getInstance());
        o().analyzerData = Options::AnalyzerData();
        o().analyzerDisplayType->displaySpectrogramPeaks = false;
        o().eggDisplaySettings.setDefaults();
        o().lmOptions.setDefaults();
        o().vibratoDisplaySettings.setDefaults();
        o().windowLayout.windowVisibility = WindowVisibility();
        o().analyzerDisplayType->showMeanPitchLine = true;
        o().analyzerDisplayType->showVibratoCycles = false;
    }
    Options::SkarnelOptions& o() { return engine.options(); }
    int pendingLevel() { return engine.handle->getPendingUpdateLevel(); }

    RegisteredEngine engine;
};

// ---- spectral peaks ----

TEST_F(AnalyzerDisplayPagesTest, PeaksPageShowsTheStoredValuesClampedAndAppliesOnlyWhenModified)
{
    o().analyzerData.numSpectrogramPeaks = 20;
    o().analyzerData.minPeakFrequency = 50;
    o().analyzerData.maxPeakFrequency = 5000;
    o().analyzerData.minPeakIntensity = -72;
    o().analyzerDisplayType->displaySpectrogramPeaks = true;
    SpectrogramPeaksSettings page;
    EXPECT_EQ(page.getHelpTopic(), "ref-settings-display-peaks");
    EXPECT_EQ(page.m_numPeaks->value(), 12.0);
    EXPECT_EQ(page.m_minIntensity->value(), -72.0);
    EXPECT_EQ(page.m_minFrequency->value(), 50.0);
    EXPECT_EQ(page.m_maxFrequency->value(), 5000.0);
    EXPECT_TRUE(page.m_displaySpectrogramPeaks->isChecked());
    EXPECT_FALSE(page.isModified());

    page.OnOK(); // nothing changed: nothing written, no update
    EXPECT_EQ(o().analyzerData.numSpectrogramPeaks, 20);
    EXPECT_EQ(pendingLevel(), 0);

    page.setTrackModifications(true);
    page.m_displaySpectrogramPeaks->click();
    EXPECT_TRUE(page.isModified());
    EXPECT_TRUE(o().analyzerDisplayType->displaySpectrogramPeaks) << "deferred until the apply";
    page.OnOK();
    EXPECT_EQ(o().analyzerData.numSpectrogramPeaks, 12) << "the shown, clamped value is stored";
    EXPECT_FALSE(o().analyzerDisplayType->displaySpectrogramPeaks);
    EXPECT_EQ(pendingLevel(), 4);
    EXPECT_FALSE(page.isModified());
}

TEST_F(AnalyzerDisplayPagesTest, PeaksPageStoresTypedValuesAsTheyAreEvenASwappedRange)
{
    SpectrogramPeaksSettings page;
    page.setTrackModifications(true);
    struct Case
    {
        NumericEditWidget* edit;
        const char* typed;
    };
    const Case cases[] = {{page.m_numPeaks, "5"}, {page.m_minIntensity, "-40"},
                          {page.m_minFrequency, "8000"}, {page.m_maxFrequency, "1000"}};
    for (const Case& c : cases)
        typeInto(c.edit, QString::fromLatin1(c.typed));
    EXPECT_TRUE(page.isModified());
    ASSERT_TRUE(waitForApply(page));
    EXPECT_EQ(o().analyzerData.numSpectrogramPeaks, 5);
    EXPECT_EQ(o().analyzerData.minPeakIntensity, -40.0);
    EXPECT_EQ(o().analyzerData.minPeakFrequency, 8000.0);
    EXPECT_EQ(o().analyzerData.maxPeakFrequency, 1000.0);
    EXPECT_EQ(pendingLevel(), 4);
}

TEST_F(AnalyzerDisplayPagesTest, PeaksPageKeepsAPendingEditWhenTheSettingsChangeElsewhere)
{
    SpectrogramPeaksSettings page;
    page.setTrackModifications(true);
    typeInto(page.m_numPeaks, QStringLiteral("7"));
    ASSERT_TRUE(page.isModified());
    o().notifyOptionsChanged(nullptr); // a change made elsewhere
    EXPECT_EQ(o().analyzerData.numSpectrogramPeaks, 7) << "the user's edit is written, not dropped";
    EXPECT_EQ(page.m_numPeaks->value(), 7.0);
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(pendingLevel(), 4);
}

// ---- EGG ----

TEST_F(AnalyzerDisplayPagesTest, EggPageShowsTheStoredValuesBeforeAnyApplyAndWritesThemBackUnchanged)
{
    Options::EggDisplaySettings& display = o().eggDisplaySettings;
    display.eggAudioDelay = 2.5;
    display.eggHistoryShowCQ = true;
    display.displayShortTermAudio = true;
    display.shortTermEggOnTop = false;
    display.showSecondaryShortTermEgg = false;
    o().lmOptions.smoothingRadius = 3.0;
    o().lmOptions.criterionLevel = 0.4;
    o().lmOptions.useDEGGPeaks = false;
    o().windowLayout.windowVisibility.setEggHistoryPane(true);
    o().windowLayout.windowVisibility.setBits13And14(true);
    const Options::EggDisplaySettings before = display;
    const std::uint32_t bitsBefore = o().windowLayout.windowVisibility.bits();

    EggSettingsDialog page;
    EXPECT_EQ(page.getHelpTopic(), "ref-settings-display-egg");
    EXPECT_EQ(page.m_audioDelay->value(), 2.5);
    EXPECT_EQ(page.m_smoothingRadius->value(), 3.0);
    EXPECT_EQ(page.m_criterionLevelWidget->value(), 40.0);
    EXPECT_FALSE(page.m_usedEGGPeaks->isChecked());
    EXPECT_TRUE(page.m_CQHistoryButton->isChecked());
    EXPECT_TRUE(page.m_shortTermAudioEggButton->isChecked());
    EXPECT_TRUE(page.m_eggHistoryCQ->isChecked());
    EXPECT_TRUE(page.m_shortTermAudio->isChecked());
    EXPECT_FALSE(page.m_eggOnTop->isChecked());
    EXPECT_FALSE(page.m_showSecondaryShortTermEGG->isChecked());
    EXPECT_FALSE(page.isModified());
    EXPECT_TRUE(page.m_invertAudioDisplayPolarity->isHidden());
    EXPECT_TRUE(page.m_cyclePosCursor->isHidden());

    // An apply of one change leaves every other setting as it was.
    page.setTrackModifications(true);
    page.m_eggHistoryDEGGMax->click();
    page.OnOK();
    EXPECT_TRUE(display.eggHistoryShowMax);
    display.eggHistoryShowMax = before.eggHistoryShowMax;
    EXPECT_EQ(display.eggAudioDelay, before.eggAudioDelay);
    EXPECT_EQ(display.eggHistoryShowCQ, before.eggHistoryShowCQ);
    EXPECT_EQ(display.shortTermEggOnTop, before.shortTermEggOnTop);
    EXPECT_EQ(display.eggColorMap2, before.eggColorMap2);
    EXPECT_EQ(o().lmOptions.smoothingRadius, 3.0);
    EXPECT_EQ(o().lmOptions.criterionLevel, 0.4);
    EXPECT_EQ(o().windowLayout.windowVisibility.bits(), bitsBefore);
    EXPECT_EQ(pendingLevel(), 4);
}

TEST_F(AnalyzerDisplayPagesTest, EggPageShortTermViewSetsOrClearsBothItsBits)
{
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start);
        o().windowLayout.windowVisibility.setBits13And14(start);
        EggSettingsDialog page;
        page.setTrackModifications(true);
        page.m_shortTermAudioEggButton->click();
        page.OnOK();
        EXPECT_EQ(o().windowLayout.windowVisibility.isSet(WindowVisibility::shortTermAudioPane), !start);
        EXPECT_EQ(o().windowLayout.windowVisibility.isSet(WindowVisibility::shortTermEggPane), !start);
    }
}

TEST_F(AnalyzerDisplayPagesTest, EggPageCriterionLevelAppliesAtOnceAndOtherEditsWaitButAreNeverLost)
{
    EggSettingsDialog page;
    page.setTrackModifications(true);
    typeInto(page.m_criterionLevelWidget, QStringLiteral("35"));
    EXPECT_DOUBLE_EQ(o().lmOptions.criterionLevel, 0.35);
    EXPECT_EQ(pendingLevel(), 2);
    EXPECT_FALSE(page.isModified());

    // The audio delay and the mini short-term EGG alone are edits: the apply writes them.
    typeInto(page.m_audioDelay, QStringLiteral("3.2"));
    EXPECT_TRUE(page.isModified());
    page.m_showSecondaryShortTermEGG->click();
    ASSERT_TRUE(waitForApply(page));
    EXPECT_DOUBLE_EQ(o().eggDisplaySettings.eggAudioDelay, 3.2);
    EXPECT_FALSE(o().eggDisplaySettings.showSecondaryShortTermEgg);
    EXPECT_DOUBLE_EQ(o().lmOptions.criterionLevel, 0.35);
    EXPECT_EQ(pendingLevel(), 4);

    // Another colour map for the dEGG wavegram is written by name.
    ColorSchemeCombo* combo = page.m_dEggWavegramColormap;
    int other = -1;
    for (int row = 0; row < combo->count() && other < 0; ++row)
        if (row != combo->currentIndex() && (combo->model()->flags(combo->model()->index(row, 0)) & Qt::ItemIsEnabled)
            && !combo->itemData(row, ColorSchemeCombo::nameRole).toString().isEmpty())
            other = row;
    if (other < 0)
        return; // no colour maps in this process
    combo->setCurrentIndex(other);
    EXPECT_TRUE(page.isModified());
    page.OnOK();
    EXPECT_EQ(QString::fromStdString(o().eggDisplaySettings.dEggColorMap),
              combo->itemData(other, ColorSchemeCombo::nameRole).toString());
}

TEST_F(AnalyzerDisplayPagesTest, EggPageResetRestoresTheAnalysisDefaultsAndShowsThem)
{
    o().lmOptions.criterionLevel = 0.2;
    o().lmOptions.useDEGGPeaks = false;
    o().lmOptions.smoothingRadius = 4.0;
    o().lmOptions.eggPitchThreshold = 0.3;
    o().lmOptions.secondPeakDelta = 2.0;
    o().lmOptions.hysteresisAngleDelta = 9.0;
    EggSettingsDialog page;
    page.setTrackModifications(true);
    page.m_defaultSettingsButton->click();
    EXPECT_EQ(o().lmOptions.criterionLevel, 0.5);
    EXPECT_TRUE(o().lmOptions.useDEGGPeaks);
    EXPECT_EQ(o().lmOptions.smoothingRadius, 1.5);
    EXPECT_EQ(o().lmOptions.eggPitchThreshold, 0.65);
    EXPECT_EQ(o().lmOptions.secondPeakDelta, 10.0);
    EXPECT_EQ(o().lmOptions.hysteresisAngleDelta, 4.0);
    EXPECT_EQ(page.m_criterionLevelWidget->value(), 50.0);
    EXPECT_EQ(page.m_smoothingRadius->value(), 1.5);
    EXPECT_TRUE(page.m_usedEGGPeaks->isChecked());
    EXPECT_TRUE(page.isModified());
    page.OnOK(); // writes the defaults it shows
    EXPECT_EQ(o().lmOptions.criterionLevel, 0.5);
    EXPECT_EQ(o().lmOptions.smoothingRadius, 1.5);
}

// ---- vibrato ----

TEST_F(AnalyzerDisplayPagesTest, VibratoPageFreshStartShowsTheDefaultsClampedWithTheFrameOff)
{
    VibratoSettingsDialog page;
    EXPECT_EQ(page.getHelpTopic(), "ref-settings-display-vibrato");
    struct Shown
    {
        NumericEditWidget* edit;
        double value;
        const char* text;
    };
    const Shown shown[] = {{page.m_rateFrom, 0.0, "0.00 Hz"},       {page.m_rateTo, 10.0, "10.00 Hz"},
                           {page.m_extentFrom, 0.0, "0 cent"},      {page.m_extentTo, 200.0, "200 cent"},
                           {page.m_meanInterval, 200.0, "200 ms"},  {page.m_minimumPeriod, 25.0, "25 ms"},
                           {page.m_peakThreshold, 5.0, "5.0 cent"}, {page.m_maxMeanStep, 100.0, "100.0 cent"},
                           {page.m_vibratoTimeResolution, 100.0, "100.0 steps/s"}};
    for (const Shown& s : shown) {
        EXPECT_DOUBLE_EQ(s.edit->value(), s.value) << s.edit->objectName().toStdString();
        EXPECT_EQ(s.edit->spinBox()->text(), QLatin1String(s.text)) << s.edit->objectName().toStdString();
    }
    EXPECT_FALSE(page.m_displayVibratoView->isChecked());
    EXPECT_FALSE(page.m_showMeanPitch->isChecked());
    EXPECT_TRUE(page.m_showRate->isChecked());
    EXPECT_TRUE(page.m_showExtent->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(page.m_showRate), static_cast<QWidget*>(page.m_rateFrom),
                       static_cast<QWidget*>(page.m_extentTo), static_cast<QWidget*>(page.label_2)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(page.isModified());

    page.OnOK(); // writes what it shows, asks for no update
    EXPECT_EQ(o().vibratoDisplaySettings.rateFrom, 0.0);
    EXPECT_EQ(o().vibratoDisplaySettings.meanInterval, 0.2);
    EXPECT_EQ(pendingLevel(), 0);
}

TEST_F(AnalyzerDisplayPagesTest, VibratoViewBoxEnablesTheFrameAndTheCurveBoxesApplyAtOnce)
{
    o().vibratoDisplaySettings.showRate = false;
    o().vibratoDisplaySettings.showExtent = false;
    VibratoSettingsDialog page;
    page.setTrackModifications(true);
    EXPECT_FALSE(page.m_showRate->isChecked());

    page.m_displayVibratoView->click();
    EXPECT_TRUE(page.m_showRate->isChecked()) << "a shown view draws at least the rate";
    EXPECT_TRUE(page.m_rateFrom->isEnabled());
    EXPECT_TRUE(page.m_showExtent->isEnabled());
    EXPECT_TRUE(page.isModified());
    page.OnOK();
    EXPECT_TRUE(o().windowLayout.windowVisibility.isSet(WindowVisibility::vibratoView));
    EXPECT_TRUE(o().vibratoDisplaySettings.showRate);

    // "Extent" is stored at once; the view bit follows rate-or-extent and the box mirrors it.
    page.m_showExtent->click();
    EXPECT_TRUE(o().vibratoDisplaySettings.showExtent);
    page.m_showRate->click();
    EXPECT_FALSE(o().vibratoDisplaySettings.showRate);
    EXPECT_TRUE(o().windowLayout.windowVisibility.isSet(WindowVisibility::vibratoView));
    EXPECT_TRUE(page.m_displayVibratoView->isChecked());
    page.m_showExtent->click();
    EXPECT_FALSE(o().windowLayout.windowVisibility.isSet(WindowVisibility::vibratoView));
    EXPECT_FALSE(page.m_displayVibratoView->isChecked());
    EXPECT_FALSE(page.m_rateFrom->isEnabled());
    EXPECT_TRUE(page.isModified());
}

TEST_F(AnalyzerDisplayPagesTest, VibratoPageAppliesTypedEditsAfterTheDebounceAndKeepsAShownView)
{
    o().windowLayout.windowVisibility.setVibratoView(true);
    VibratoSettingsDialog page;
    page.setTrackModifications(true);
    ASSERT_TRUE(page.m_displayVibratoView->isChecked());
    page.clearModified();
    typeInto(page.m_meanInterval, QStringLiteral("350"));
    typeInto(page.m_vibratoTimeResolution, QStringLiteral("150"));
    page.m_showVibratoCycles->click();
    EXPECT_EQ(o().vibratoDisplaySettings.meanInterval, 0.2) << "deferred";
    ASSERT_TRUE(waitForApply(page));
    EXPECT_DOUBLE_EQ(o().vibratoDisplaySettings.meanInterval, 0.35);
    EXPECT_EQ(o().analyzerData.vibratoTimeResolution, 150.0);
    EXPECT_TRUE(o().analyzerDisplayType->showVibratoCycles);
    EXPECT_TRUE(o().windowLayout.windowVisibility.isSet(WindowVisibility::vibratoView))
        << "an apply never hides the shown view";
    EXPECT_EQ(pendingLevel(), 4);
    EXPECT_FALSE(page.isModified());

    // A reload shows the stored values and marks nothing.
    o().vibratoDisplaySettings.maxMeanStep = 300;
    page.setTrackModifications(false);
    page.updateFromOptions();
    page.setTrackModifications(true);
    EXPECT_EQ(page.m_maxMeanStep->value(), 300.0);
    EXPECT_FALSE(page.isModified());
}

TEST_F(AnalyzerDisplayPagesTest, VibratoResetRestoresTheAnalysisValuesButKeepsTheCurveBoxes)
{
    o().windowLayout.windowVisibility.setVibratoView(true);
    VibratoSettingsDialog page;
    page.setTrackModifications(true);
    page.m_showExtent->click();
    typeInto(page.m_meanInterval, QStringLiteral("500"));
    page.OnOK();
    o().analyzerData.vibratoTimeResolution = 60;
    page.m_defaultSettingsButton->click();
    EXPECT_EQ(page.m_meanInterval->value(), 200.0);
    EXPECT_EQ(o().vibratoDisplaySettings.meanInterval, 0.2);
    EXPECT_EQ(o().analyzerData.vibratoTimeResolution, 100.0);
    EXPECT_EQ(page.m_vibratoTimeResolution->value(), 100.0);
    EXPECT_FALSE(page.m_showExtent->isChecked()) << "the box keeps its state";
    EXPECT_TRUE(page.isModified());
    page.OnOK();
    EXPECT_FALSE(o().vibratoDisplaySettings.showExtent) << "and the apply writes it back";
}

} // namespace AnalyzerDisplayPagesTests
