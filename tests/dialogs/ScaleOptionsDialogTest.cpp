// The frequency-scale settings page: each control changes the setting it names while the page
// applies itself (the apply timer) or at once (notation, concert pitch), the settings survive an
// apply and a reload through the settings XML, a pending range edit survives a reload of the page,
// and the small rules: one note in both boxes, a reset to the pitch in use, the notation in use,
// the spacing field of "Fixed increments", the label toggles that act through the main window.
#include "dialogs/options/ScaleOptionsDialog.h"

#include "Engine/session/SliderData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/StringTableQt.h"
#include "dialogs/options/SettingsPageServices.h"
#include "engine/AppEngineStateTestSupport.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "widgets/ColorSchemeCombo.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/ScaleWidgetController.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace ScaleOptionsDialogTests {

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

FrequencyConverter& notes()
{
    return FrequencyConverter::getInstance();
}

// Runs the event loop until `done` holds or five seconds pass (the page applies itself 500 ms
// after the last edit).
bool waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class ScaleOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = options();
        savedColorByFrequency = options().analyzerDisplayType->colorPitchByFrequency;
        savedColorMap = options().analyzerDisplayType->pitchFrequencyColorMap;
        o().drawTempered = true;
        o().frequencyBackgroundLineType = 0;
        o().frequencyBackgroundLineSpacing = 1000.0;
        options().analyzerDisplayType->colorPitchByFrequency = false;
        resetNotes();
        LinLogConverter& s = scale();
        s.setScaleMode(LinLogConverter::logarithmicMode, false);
        s.setRange(false, 65.0, 4186.0);
        SettingsPageServices::commandAction = nullptr;
    }
    void TearDown() override
    {
        SettingsPageServices::commandAction = nullptr;
        static_cast<Options::SkarnelOptionsValues&>(options()) = saved;
        options().analyzerDisplayType->colorPitchByFrequency = savedColorByFrequency;
        options().analyzerDisplayType->pitchFrequencyColorMap = savedColorMap;
        resetNotes();
    }
    static void resetNotes()
    {
        notes().a1Freq = 440.0;
        notes().useSharpAccidental = true;
        notes().setNotation(1);
        notes().buildNoteTables();
    }
    static Options::SkarnelOptions& o() { return options(); }
    LinLogConverter& scale() { return engine.handle->getLinLogConverter(); }
    static int row(QComboBox* box, const char* text)
    {
        const int r = box->findText(QString::fromUtf8(text));
        EXPECT_GE(r, 0) << text;
        return r;
    }

    Options::SkarnelOptionsValues saved;
    bool savedColorByFrequency = false;
    std::string savedColorMap;
    StringTableQt texts;
    AppEngineStateTestSupport::EngineUnderTest engine;
};

TEST_F(ScaleOptionsDialogTest, EachControlChangesTheSettingItNames)
{
    ScaleOptionsDialog page;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Frequency Scale"));
    EXPECT_EQ(page.getHelpTopic(), "ref-settings-scale");
    ASSERT_EQ(page.m_pitchNotationList->count(), 4);
    EXPECT_EQ(page.m_pitchNotationList->currentIndex(), 1);
    page.setTrackModifications(true);

    struct Row
    {
        const char* control;
        std::function<void()> edit;
        std::function<bool()> done; ///< the setting the control names took the edit
    };
    const Row rows[] = {
        {"m_minNoteCombo", [&] { page.m_minNoteCombo->setCurrentIndex(row(page.m_minNoteCombo, "A2")); },
         [&] { return scale().getRequiredMin() == 110.0; }},
        {"m_maxNoteCombo", [&] { page.m_maxNoteCombo->setCurrentIndex(row(page.m_maxNoteCombo, "A5")); },
         [&] { return scale().getRequiredMax() == 880.0; }},
        {"m_editSpinScaleMin", [&] { page.m_editSpinScaleMin->spinBox()->setValue(200.0); },
         [&] { return scale().getRequiredMin() == 200.0; }},
        {"m_editSpinScaleMax", [&] { page.m_editSpinScaleMax->spinBox()->setValue(3000.0); },
         [&] { return scale().getRequiredMax() == 3000.0; }},
        {"m_scaleLinearButton", [&] { page.m_scaleLinearButton->click(); },
         [&] { return scale().getScaleMode() == LinLogConverter::linearMode; }},
        {"m_scaleLogButton", [&] { page.m_scaleLogButton->click(); },
         [&] { return scale().getScaleMode() == LinLogConverter::logarithmicMode; }},
        {"m_pitchNotationList", [&] { page.m_pitchNotationList->setCurrentIndex(0); },
         [] { return notes().getNotation() == 0; }},
        {"m_flatButton", [&] { page.m_flatButton->click(); }, [] { return !notes().useSharpAccidental; }},
        {"m_sharpButton", [&] { page.m_sharpButton->click(); }, [] { return notes().useSharpAccidental; }},
        {"m_editSpinConcertPitch", [&] { page.m_editSpinConcertPitch->spinBox()->setValue(442.5); },
         [] { return notes().a1Freq == 442.5; }},
        {"m_resetConcertPitch", [&] { page.m_resetConcertPitch->click(); }, [] { return notes().a1Freq == 440.0; }},
        {"m_drawTemperedButton", [&] { page.m_drawTemperedButton->click(); }, [] { return !o().drawTempered; }},
        {"m_backgroundLineType", [&] { page.m_backgroundLineType->setCurrentIndex(2); },
         [] { return o().frequencyBackgroundLineType == 2; }},
        {"m_editSpinLineSpacing", [&] { page.m_editSpinLineSpacing->spinBox()->setValue(250.0); },
         [] { return o().frequencyBackgroundLineSpacing == 250.0; }},
        {"m_colorPitchByFrequency", [&] { page.m_colorPitchByFrequency->click(); },
         [] { return o().analyzerDisplayType->colorPitchByFrequency; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        ASSERT_FALSE(r.done()) << "the setting had the value before the edit";
        r.edit();
        EXPECT_TRUE(waitFor(r.done));
        EXPECT_TRUE(waitFor([&] { return !page.isModified(); })) << "the page applied itself";
    }
    // The concert pitch moved the notes: A4 lies at the new pitch and the list follows.
    page.m_editSpinConcertPitch->spinBox()->setValue(415.0);
    EXPECT_EQ(notes().getNoteFrequency(57), 415.0);
    // The notation renamed the notes of both boxes at once.
    EXPECT_GE(page.m_minNoteCombo->findText(QStringLiteral("a1")), 0);
    EXPECT_GE(page.m_maxNoteCombo->findText(QStringLiteral("a1")), 0);
}

TEST_F(ScaleOptionsDialogTest, SettingsSurviveApplyAndReload)
{
    {
        ScaleOptionsDialog page;
        page.setTrackModifications(true);
        page.m_scaleLinearButton->click();
        page.m_editSpinScaleMin->spinBox()->setValue(150.0);
        page.m_editSpinScaleMax->spinBox()->setValue(2500.0);
        page.m_flatButton->click();
        page.m_editSpinConcertPitch->spinBox()->setValue(443.0);
        page.m_pitchNotationList->setCurrentIndex(2);
        page.m_backgroundLineType->setCurrentIndex(1);
        page.m_drawTemperedButton->click();
        page.OnOK();
    }
    // Written into the settings XML and read back into fresh objects, as a restart does.
    XmlDocument written("Settings");
    scale().writeXML(written.root().appendChild("LinLog"));
    notes().writeXML(written.root().appendChild("Notes"));
    const XmlDocument parsed = XmlDocument::parse(written.toString());
    scale().setDefaults();
    resetNotes();
    scale().readXML(parsed.root().findChild("LinLog"));
    notes().readXML(parsed.root().findChild("Notes"));

    ScaleOptionsDialog reloaded;
    EXPECT_TRUE(reloaded.m_scaleLinearButton->isChecked());
    EXPECT_EQ(reloaded.m_editSpinScaleMin->value(), 150.0);
    EXPECT_EQ(reloaded.m_editSpinScaleMax->value(), 2500.0);
    EXPECT_EQ(reloaded.m_minNoteCombo->currentIndex(), ScaleWidgetController::notePosition(150.0));
    EXPECT_TRUE(reloaded.m_flatButton->isChecked());
    EXPECT_EQ(reloaded.m_editSpinConcertPitch->value(), 443.0);
    EXPECT_EQ(reloaded.m_pitchNotationList->currentIndex(), 2);
    EXPECT_EQ(reloaded.m_backgroundLineType->currentIndex(), 1);
    EXPECT_FALSE(reloaded.m_drawTemperedButton->isChecked());
    EXPECT_FALSE(reloaded.isModified());
}

TEST_F(ScaleOptionsDialogTest, APendingEditSurvivesAReloadAndTheReloadShowsChangesMadeElsewhere)
{
    ScaleOptionsDialog page;
    page.setTrackModifications(true);
    page.m_editSpinScaleMax->spinBox()->setValue(2000.0);
    ASSERT_TRUE(page.isModified());
    // The sheet reloads every page when another page applies; this one's edit is not yet written.
    page.setTrackModifications(false);
    page.updateFromOptions();
    page.setTrackModifications(true);
    EXPECT_EQ(scale().getRequiredMax(), 2000.0);
    EXPECT_EQ(page.m_editSpinScaleMax->value(), 2000.0);

    // A profile changed the pitch and the scale: the page shows them, and its next apply keeps them.
    notes().a1Freq = 432.0;
    notes().buildNoteTables();
    scale().setRange(false, 80.0, 1000.0);
    page.updateFromOptions();
    EXPECT_EQ(page.m_editSpinConcertPitch->value(), 432.0);
    EXPECT_EQ(page.m_editSpinScaleMin->value(), 80.0);
    page.OnOK();
    EXPECT_EQ(notes().a1Freq, 432.0);
    EXPECT_EQ(scale().getRequiredMin(), 80.0);
}

// Regression: showing the engine's scale dropped its snapping to piano keys, so opening and
// closing the settings (every page applies on close) moved the axis ends off the key edges.
TEST_F(ScaleOptionsDialogTest, ApplyingWithoutEditsKeepsAScaleSnappedToKeys)
{
    scale().setRange(true, 65.0, 4186.0);
    const double workingMin = scale().getWorkingMin();
    const double workingMax = scale().getWorkingMax();
    ASSERT_LT(workingMin, 65.0);
    ScaleOptionsDialog page;
    page.setTrackModifications(true);
    page.onOutputZoomSlot1();
    page.OnOK();
    EXPECT_TRUE(scale().getAdjustPianoKeys());
    EXPECT_DOUBLE_EQ(scale().getWorkingMin(), workingMin);
    EXPECT_DOUBLE_EQ(scale().getWorkingMax(), workingMax);
    EXPECT_EQ(page.m_editSpinScaleMin->value(), 65.0) << "the field shows the requested end";
}

TEST_F(ScaleOptionsDialogTest, EdgeCasesOfTheControls)
{
    ScaleOptionsDialog page;
    page.setTrackModifications(true);

    // One note in both boxes: up to the next higher note; at the top, from the note below it.
    page.m_minNoteCombo->setCurrentIndex(row(page.m_minNoteCombo, "A4"));
    page.m_maxNoteCombo->setCurrentIndex(row(page.m_maxNoteCombo, "A4"));
    EXPECT_EQ(page.workingScale().getRequiredMin(), 440.0);
    EXPECT_EQ(page.workingScale().getRequiredMax(), 466.0);
    page.m_maxNoteCombo->setCurrentIndex(0); // A4 .. C10
    page.m_minNoteCombo->setCurrentIndex(0); // C10 in both boxes
    EXPECT_EQ(page.workingScale().getRequiredMin(), 15804.0);
    EXPECT_EQ(page.workingScale().getRequiredMax(), 16744.0);
    page.OnOK();

    // Nothing changes: a reset to the pitch in use, the notation in use.
    page.m_resetConcertPitch->click();
    page.m_pitchNotationList->setCurrentIndex(page.m_pitchNotationList->currentIndex());
    EXPECT_FALSE(page.isModified());

    // The spacing field shows only for fixed increments, as stored.
    EXPECT_TRUE(page.m_editSpinLineSpacing->isHidden());
    page.m_backgroundLineType->setCurrentIndex(2);
    EXPECT_TRUE(page.m_editSpinLineSpacing->isHidden()) << "until the page is reloaded";
    page.OnOK();
    page.updateFromOptions();
    EXPECT_FALSE(page.m_editSpinLineSpacing->isHidden());

    // The label toggles act through the main window's commands and do not mark the page.
    SliderData& sliders = engine.handle->getSliderData();
    sliders.showNoteName = false;
    sliders.showFrequency = false;
    page.updateFromOptions();
    QAction noteName;
    QAction frequency;
    QObject::connect(&noteName, &QAction::triggered, [&] { sliders.showNoteName = !sliders.showNoteName; });
    QObject::connect(&frequency, &QAction::triggered, [&] { sliders.showFrequency = !sliders.showFrequency; });
    int triggered = 0;
    SettingsPageServices::commandAction = [&](int id) -> QAction* {
        ++triggered;
        return id == 163 ? &noteName : id == 164 ? &frequency : nullptr;
    };
    page.m_displayNote->click();
    page.m_displayFrequency->click();
    EXPECT_TRUE(sliders.showNoteName);
    EXPECT_TRUE(sliders.showFrequency);
    EXPECT_EQ(triggered, 2);
    EXPECT_FALSE(page.isModified());
}

} // namespace ScaleOptionsDialogTests
