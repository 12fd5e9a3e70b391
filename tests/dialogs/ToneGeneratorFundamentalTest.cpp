// The "Fundamental & Overtones" tab under real keyboard input: edits reach the record when the
// window stores the page, loading shows a record without reporting changes, the pitch-movement
// types show and lock their controls, the harmonics count enables spacing and amplitude, the
// custom amplitude bars switch the amplitude type, and the from-note follows the tone selection.
#include "common/WidgetInput.h"
#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"
#include "fakes/RegisteredEngine.h"

#include "widgets/FontStyleComboBox.h"
#include "widgets/FreqRangeWidgetController.h"
#include "widgets/HarmonicAmplitudeEditor.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/generator/ToneDispatcher.h"
#include "Engine/generator/ToneSelectionOwner.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace ToneGeneratorFundamentalTests {

using WidgetInput::chooseEntry;
using WidgetInput::typeNumber;

class ToneGeneratorFundamentalTest : public ::testing::Test
{
protected:
    void makePage()
    {
        page = std::make_unique<ToneGeneratorFundamental>(nullptr, &record);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    RegisteredEngine engine;
    Options::ToneGeneratorOptions record;
    std::unique_ptr<ToneGeneratorFundamental> page;
};

TEST_F(ToneGeneratorFundamentalTest, EditsReachTheRecordWhenStored)
{
    using Page = ToneGeneratorFundamental;
    using Record = Options::ToneGeneratorOptions;
    struct Case
    {
        const char* name;
        std::function<void(Page&)> edit;
        std::function<void(const Record&)> check;
    };
    const Case cases[] = {
        {"breathiness", [](Page& p) { typeNumber(p.m_editSpinBreathiness, "12.5"); },
         [](const Record& r) { EXPECT_DOUBLE_EQ(r.breathiness, 12.5); }},
        {"white noise", [](Page& p) { ASSERT_TRUE(chooseEntry(p.m_waveformTypeCombo, "White Noise")); },
         [](const Record& r) { EXPECT_EQ(r.waveformType, 1); }},
        {"log sweep", [](Page& p) { ASSERT_TRUE(chooseEntry(p.m_fundamentalTypeCombo, "Sweep (log)")); },
         [](const Record& r) { EXPECT_EQ(r.fundamentalType, 7); }},
        {"from frequency keeps one octave",
         [](Page& p) { typeNumber(p.m_editSpinScaleMin, "300"); },
         [](const Record& r) {
             EXPECT_DOUBLE_EQ(r.fundamentalFrom, 300.0);
             EXPECT_DOUBLE_EQ(r.fundamentalTo, 600.0);
         }},
        {"smoothness takes whole percent only",
         [](Page& p) {
             ASSERT_TRUE(chooseEntry(p.m_fundamentalTypeCombo, "Major scale"));
             typeNumber(p.m_editSpinScaleTransition, "33.6");
         },
         [](const Record& r) { EXPECT_DOUBLE_EQ(r.transitionFraction, 33.0); }},
        {"harmonics up to a frequency",
         [](Page& p) {
             ASSERT_TRUE(chooseEntry(p.m_overtoneNumberCombo, "Up to frequency:"));
             typeNumber(p.m_editSpinNumHarmonics, "5000");
         },
         [](const Record& r) {
             EXPECT_EQ(r.overtoneNumberType, 2);
             EXPECT_EQ(r.maxHarmonicFrequency, 5000);
             EXPECT_EQ(r.numHarmonics, 12); // written only while its type is chosen
         }},
        {"harmonic count stays within 100",
         [](Page& p) { typeNumber(p.m_editSpinNumHarmonics, "150"); },
         [](const Record& r) { EXPECT_EQ(r.numHarmonics, 15); }},
        {"factor spacing",
         [](Page& p) {
             ASSERT_TRUE(chooseEntry(p.m_overtoneSpacingCombo, "Fundamental factor:"));
             typeNumber(p.m_editSpinLacunarity, "1.257");
         },
         [](const Record& r) {
             EXPECT_EQ(r.overtoneSpacingType, 3);
             EXPECT_DOUBLE_EQ(r.addFactor, 1.25);
             EXPECT_DOUBLE_EQ(r.lacunarity, 2.0);
         }},
        {"tilt in dB",
         [](Page& p) {
             ASSERT_TRUE(chooseEntry(p.m_overtoneAmplitudeCombo, "Tilt (dB/Octave):"));
             typeNumber(p.m_editSpinAmplitudeDBDelta, "-3.5");
         },
         [](const Record& r) {
             EXPECT_EQ(r.overtoneAmplitudeType, 0);
             EXPECT_DOUBLE_EQ(r.harmonicAmplitudeDelta, -3.5);
         }},
        {"click track",
         [](Page& p) {
             ASSERT_TRUE(chooseEntry(p.m_fundamentalTypeCombo, "Click Track"));
             typeNumber(p.m_clickTrackTempo, "90");
             typeNumber(p.m_clickTrackBeatsPerMeasure, "3");
             typeNumber(p.m_clickDuration, "250"); // at most 100 ms: the 0 is refused
         },
         [](const Record& r) {
             EXPECT_EQ(r.fundamentalType, 12);
             EXPECT_DOUBLE_EQ(r.clickTempo, 90.0);
             EXPECT_EQ(r.beatsPerMeasure, 3);
             EXPECT_EQ(r.clickDuration, 25);
         }},
        {"add sliders",
         [](Page& p) {
             ASSERT_TRUE(chooseEntry(p.m_fundamentalTypeCombo, "Major triad"));
             QTest::mouseClick(p.m_addSliders, Qt::LeftButton, {}, QPoint(6, p.m_addSliders->height() / 2));
         },
         [](const Record& r) { EXPECT_TRUE(r.addSliderPerNote); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = Options::ToneGeneratorOptions();
        makePage();
        QSignalSpy changed(page.get(), &ToneGeneratorFundamental::hasChanged);
        QSignalSpy frequency(page.get(), &ToneGeneratorFundamental::hasChangedFundamentalFrequency);
        c.edit(*page);
        EXPECT_GE(changed.count() + frequency.count(), 1);
        page->storeData();
        c.check(record);
    }
}

TEST_F(ToneGeneratorFundamentalTest, LoadingShowsTheRecordWithoutReportingOrWritingBack)
{
    makePage();
    record.waveformType = 0;
    record.fundamentalType = 9; // Intervals
    record.fundamentalFrom = 261.6;
    record.fundamentalTo = 1000.0;
    record.limitToOneOctave = false;
    record.breathiness = 7.25;
    record.overtoneNumberType = 1;
    record.overtoneSpacingType = 2;
    record.lacunarity = 1.5;
    record.overtoneAmplitudeType = 3;
    const Options::ToneGeneratorOptions before = record;
    QSignalSpy changed(page.get(), &ToneGeneratorFundamental::hasChanged);
    QSignalSpy layout(page.get(), &ToneGeneratorFundamental::hasChangedLayout);
    page->loadData();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(layout.count(), 0);
    EXPECT_EQ(page->m_fundamentalTypeCombo->currentText(), QStringLiteral("Intervals"));
    EXPECT_DOUBLE_EQ(page->m_editSpinScaleMin->value(), 261.6);
    EXPECT_DOUBLE_EQ(page->m_editSpinScaleMax->value(), 1000.0);
    EXPECT_DOUBLE_EQ(page->m_editSpinBreathiness->value(), 7.25);
    EXPECT_TRUE(page->m_editSpinNumHarmonics->isHidden());
    EXPECT_DOUBLE_EQ(page->m_editSpinLacunarity->value(), 1.5);
    EXPECT_TRUE(page->m_editSpinAmplitudeDBDelta->isHidden());
    // Intervals always return to the start and span their own intervals.
    EXPECT_TRUE(page->m_returnToStart->isChecked());
    EXPECT_FALSE(page->m_returnToStart->isEnabled());
    EXPECT_FALSE(page->m_octavesOnly->isChecked());
    EXPECT_FALSE(page->m_octavesOnly->isEnabled());
    EXPECT_EQ(record.returnToStart, before.returnToStart);
    EXPECT_DOUBLE_EQ(record.fundamentalTo, before.fundamentalTo);
    page->storeData();
    EXPECT_TRUE(record.returnToStart);
    EXPECT_FALSE(record.limitToOneOctave);

    // One octave re-derives the upper end from the lower, whatever the record held.
    record.fundamentalType = 1;
    record.limitToOneOctave = true;
    record.fundamentalFrom = 220.0;
    record.fundamentalTo = 1000.0;
    page->loadData();
    EXPECT_DOUBLE_EQ(page->range()->upperFrequency(), 440.0);
    EXPECT_DOUBLE_EQ(page->m_editSpinScaleMax->value(), 440.0);
}

TEST_F(ToneGeneratorFundamentalTest, PitchTypesShowTheirControls)
{
    makePage();
    ASSERT_TRUE(chooseEntry(page->m_fundamentalTypeCombo, "Constant Pitch"));
    EXPECT_TRUE(page->m_editSpinScaleMin->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(page->m_editSpinScaleMax), static_cast<QWidget*>(page->m_octavesOnly),
                       static_cast<QWidget*>(page->m_editSpinScaleTransition),
                       static_cast<QWidget*>(page->m_returnToStart), static_cast<QWidget*>(page->m_addSliders)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

    ASSERT_TRUE(chooseEntry(page->m_fundamentalTypeCombo, "Click Track"));
    EXPECT_FALSE(page->m_groupBox_Overtones->isVisible());
    EXPECT_TRUE(page->m_clickTrackWidget->isVisible());
    EXPECT_EQ(page->m_fromLabel->text(), QStringLiteral("Strong click:"));
    EXPECT_EQ(page->m_toLabel->text(), QStringLiteral("Weak click:"));

    ASSERT_TRUE(chooseEntry(page->m_fundamentalTypeCombo, "Use note sliders"));
    EXPECT_TRUE(page->m_sliderPitchText->isVisible());
    EXPECT_FALSE(page->m_editSpinScaleMin->isVisible());
    EXPECT_TRUE(page->m_sliderPitchText->toPlainText().contains(QStringLiteral("Load from note sliders")));

    ASSERT_TRUE(chooseEntry(page->m_waveformTypeCombo, "White Noise"));
    EXPECT_FALSE(page->m_scaleRange_groupBox->isVisible());
    EXPECT_FALSE(page->m_editSpinBreathiness->isVisible());
    EXPECT_EQ(page->m_stackedWidget->currentWidget(), page->page_2);
    ASSERT_TRUE(chooseEntry(page->m_waveformTypeCombo, "Sine Wave"));
    EXPECT_TRUE(page->m_scaleRange_groupBox->isVisible());
    EXPECT_EQ(page->m_stackedWidget->currentWidget(), page->page);
}

TEST_F(ToneGeneratorFundamentalTest, NoteSliderStepsAreListed)
{
    record.fundamentalType = 11;
    record.CustomSteps.sliders.resize(3);
    record.CustomSteps.sliders[0].fundamental = 220.0f;
    record.CustomSteps.sliders[1].fundamental = 440.0f;
    record.CustomSteps.sliders[2].fundamental = 880.0f;
    makePage();
    page->loadData();
    const QStringList lines = page->m_sliderPitchText->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("1: A3"));
    EXPECT_EQ(lines[1], QStringLiteral("2: A4"));
    EXPECT_EQ(lines[2], QStringLiteral("3: A5"));
}

TEST_F(ToneGeneratorFundamentalTest, HarmonicCountEnablesSpacingAndAmplitude)
{
    makePage();
    QSignalSpy changed(page.get(), &ToneGeneratorFundamental::hasChanged);
    QSignalSpy layout(page.get(), &ToneGeneratorFundamental::hasChangedLayout);
    typeNumber(page->m_editSpinNumHarmonics, "1");
    EXPECT_FALSE(page->m_overtoneSpacingCombo->isEnabled());
    EXPECT_FALSE(page->m_overtoneAmplitudeCombo->isEnabled());
    typeNumber(page->m_editSpinNumHarmonics, "2");
    EXPECT_TRUE(page->m_overtoneSpacingCombo->isEnabled());
    EXPECT_TRUE(page->m_editSpinAmplitudeDBDelta->isEnabled());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(layout.count(), 2);

    // A value of 0 changes the setting without a new layout.
    changed.clear();
    layout.clear();
    typeNumber(page->m_editSpinBreathiness, "5");
    typeNumber(page->m_editSpinBreathiness, "0");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(layout.count(), 1);
}

TEST_F(ToneGeneratorFundamentalTest, DrawnBarsBecomeCustomAmplitudes)
{
    record.overtoneAmplitudeType = 2;
    makePage();
    QSignalSpy harmonics(page.get(), &ToneGeneratorFundamental::hasChangedHarmonics);
    QSignalSpy changed(page.get(), &ToneGeneratorFundamental::hasChanged);
    HarmonicAmplitudeEditor* bars = page->m_harmonicAmplitudeEditor;
    ASSERT_EQ(record.CustomAmplitudes.size(), 100u); // computed from the tone when built
    const double column = bars->width() / 45.0;
    // Harmonic 3 dragged to the top margin: 0 dB.
    QTest::mousePress(bars, Qt::LeftButton, {}, QPoint(int(3 * column), int(0.05 * bars->height())));
    QTest::mouseRelease(bars, Qt::LeftButton, {}, QPoint(int(3 * column), int(0.05 * bars->height())));
    EXPECT_EQ(record.overtoneAmplitudeType, 4);
    EXPECT_DOUBLE_EQ(record.CustomAmplitudes[2], 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return harmonics.count() == 1; }, 1000));
    EXPECT_EQ(page->m_overtoneAmplitudeCombo->currentText(), QStringLiteral("Custom"));
    EXPECT_TRUE(page->m_editSpinAmplitudeDBDelta->isHidden());
    EXPECT_EQ(changed.count(), 0); // the window refreshes the player without storing
    page->storeData();
    EXPECT_EQ(record.overtoneAmplitudeType, 4);

    // The resonance entry only shows the record's filter state.
    record.applyFormantFilter = true;
    page->resonancesApplied()->trigger();
    page->storeData();
    EXPECT_TRUE(page->resonancesApplied()->isChecked());
}

TEST_F(ToneGeneratorFundamentalTest, FromNoteFollowsTheToneSelection)
{
    ToneSelectionOwner owner;
    ToneDispatcher& dispatcher = engine.handle->getToneDispatcher();
    dispatcher.setOwner(&owner);
    dispatcher.playSelection();
    record.fundamentalFrom = 220.0;
    record.fundamentalTo = 440.0;
    record.limitToOneOctave = false;
    makePage();
    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    const int a3 = notes.getNoteIndex(220.0, false);
    ASSERT_EQ(owner.getTones(3).size(), 1u);
    EXPECT_EQ(owner.getTones(3).front().key, a3);

    QSignalSpy frequency(page.get(), &ToneGeneratorFundamental::hasChangedFundamentalFrequency);
    // The same note from the keyboard changes nothing.
    Tone same;
    same.setNote(a3, a3);
    dispatcher.updateTone(nullptr, 0, same, true, false);
    EXPECT_EQ(frequency.count(), 0);
    // Another note moves the range to start on it, the upper end keeping its ratio.
    Tone c4;
    const int c4Index = notes.getNoteIndex(261.63, false);
    c4.setNote(c4Index, c4Index);
    dispatcher.updateTone(nullptr, 0, c4, true, false);
    EXPECT_EQ(frequency.count(), 1);
    EXPECT_NEAR(page->range()->lowerFrequency(), c4.frequency, 1e-3);
    EXPECT_NEAR(page->range()->upperFrequency(), 2.0 * c4.frequency, 1e-2);
    ASSERT_EQ(owner.getTones(3).size(), 1u);
    EXPECT_EQ(owner.getTones(3).front().key, c4Index);

    page.reset(); // closing empties the selection
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_TRUE(owner.getTones(channel).empty());
    dispatcher.clearAll(true);
    dispatcher.forgetOwner(&owner);
}

} // namespace ToneGeneratorFundamentalTests
