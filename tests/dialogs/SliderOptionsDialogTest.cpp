// The note-slider settings page: every control reaches the setting it names (slider data or
// options root), the count entry and "fixate" follow each other, "no snapping" remembers which
// snapping it came from, "note name" and "frequency" set the global label flags to the box's state
// at once (never a blind toggle) without marking the page, and engine slider changes reload the
// page quietly.
#include "dialogs/options/SliderOptionsDialog.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/SettingsPageServices.h"
#include "engine/AppEngineStateTestSupport.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace SliderOptionsDialogTests {

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

class SliderOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Options::SkarnelOptions& o = options();
        saved = o;
        o.drawTransparentSliders = false;
        o.sliderTransparencyValue = 80;
        o.snapMode = 2;
        o.remoteControlSingleSlider = false;
        o.pianoSetsActiveSlider = true;
        o.playSlidersInStereo = true;
        SettingsPageServices::commandAction = nullptr;
    }
    void TearDown() override
    {
        SettingsPageServices::commandAction = nullptr;
        static_cast<Options::SkarnelOptionsValues&>(options()) = saved;
    }

    SliderData& global() { return engine.handle->getSliderData(); }

    Options::SkarnelOptionsValues saved;
    AppEngineStateTestSupport::EngineUnderTest engine;
};

TEST_F(SliderOptionsDialogTest, EveryControlWritesTheSettingItNames)
{
    FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
    ASSERT_NE(session, nullptr);
    SliderData& sliders = session->getSliderData();
    SliderOptionsDialog page;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Note Sliders"));
    EXPECT_EQ(page.getHelpTopic(), "ref-settings-sliders");

    struct Row {
        QCheckBox* box;
        std::function<bool()> setting;
    };
    const Row rows[] = {
        {page.m_showSliders, [&] { return sliders.showSliders; }},
        {page.m_hideMiddleLabels, [&] { return sliders.hideMiddleLabels; }},
        {page.m_onlyUndertoneOctaves, [&] { return sliders.drawOnlyUndertoneOctaves; }},
        {page.m_highlightNoteBoundaries, [&] { return sliders.highlightNoteBoundaries; }},
        {page.m_playbackPlaySliders, [&] { return sliders.playbackPlay; }},
        {page.m_playTopLabels, [&] { return sliders.playTopLabels; }},
        {page.m_playBottomLabels, [&] { return sliders.playBottomLabels; }},
        {page.m_transparentSliders, [] { return options().drawTransparentSliders; }},
        {page.m_playStereo, [] { return options().playSlidersInStereo; }},
        {page.m_remoteControlSingleSlider, [] { return options().remoteControlSingleSlider; }},
        {page.m_pianoSetsSlider, [] { return options().pianoSetsActiveSlider; }},
        {page.m_displayNote, [&] { return sliders.showNoteName; }},
        {page.m_displayFrequency, [&] { return sliders.showFrequency; }},
    };
    page.setTrackModifications(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box->objectName().toStdString());
        const bool before = row.setting();
        EXPECT_EQ(row.box->isChecked(), before);
        row.box->click();
        page.OnOK();
        EXPECT_EQ(row.setting(), !before);
        // Put back, the setting is as it was.
        row.box->click();
        page.OnOK();
        EXPECT_EQ(row.setting(), before);
    }

    page.m_editSpinSliderTransparency->spinBox()->setValue(35);
    page.OnOK();
    EXPECT_EQ(options().sliderTransparencyValue, 35);
    // Only 20 to 90 percent.
    page.m_editSpinSliderTransparency->spinBox()->setValue(5);
    page.m_editSpinSliderTransparency->spinBox()->setValue(150);
    page.OnOK();
    EXPECT_EQ(options().sliderTransparencyValue, 90);

    page.m_editSpinNumSliders->spinBox()->setValue(3);
    EXPECT_TRUE(page.isModified());
    page.OnOK();
    EXPECT_EQ(sliders.numSliders, 3);
    EXPECT_FALSE(page.isModified());
}

TEST_F(SliderOptionsDialogTest, CountAndFixationFollowEachOther)
{
    SliderData& sliders = global();
    sliders.setTemporal(true);
    sliders.setNumSliders(0, true);
    {
        SliderOptionsDialog page;
        page.setTrackModifications(true);
        EXPECT_FALSE(page.m_slidersSpatial->isChecked());
        EXPECT_TRUE(page.m_editSpinNumSliders->isEnabled());
        // A positive count fixates at once; apply fixates before it counts.
        page.m_editSpinNumSliders->spinBox()->setValue(2);
        EXPECT_TRUE(page.m_slidersSpatial->isChecked());
        page.OnOK();
        EXPECT_FALSE(sliders.isTemporal());
        EXPECT_EQ(sliders.numSliders, 2);
    }

    sliders.setTemporal(true);
    {
        SliderOptionsDialog page;
        page.setTrackModifications(true);
        page.m_editSpinNumSliders->setValue(4);
        page.m_slidersSpatial->setChecked(false);
        EXPECT_FALSE(page.m_editSpinNumSliders->isEnabled());
        // Time-bound sliders ignore a changed count.
        page.OnOK();
        EXPECT_TRUE(sliders.isTemporal());
        EXPECT_EQ(sliders.numSliders, 2);
        page.m_slidersSpatial->click();
        EXPECT_TRUE(page.m_editSpinNumSliders->isEnabled());
    }
}

TEST_F(SliderOptionsDialogTest, NoSnappingRemembersWhereItCameFrom)
{
    struct Case {
        int stored;
        const char* shown;
        const char* chosen;
        int expected;
    };
    const Case cases[] = {
        {1, "m_snapModeTempered", "m_snapModeNone", 3}, {2, "m_snapModePeak", "m_snapModeNone", 0},
        {3, "m_snapModeNone", "m_snapModeNone", 3},     {0, "m_snapModeNone", "m_snapModeNone", 0},
        {3, "m_snapModeNone", "m_snapModePeak", 2},     {0, "m_snapModeNone", "m_snapModeTempered", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        options().snapMode = c.stored;
        SliderOptionsDialog page;
        EXPECT_TRUE(page.findChild<QRadioButton*>(QLatin1String(c.shown))->isChecked());
        page.findChild<QRadioButton*>(QLatin1String(c.chosen))->click();
        page.OnOK();
        EXPECT_EQ(options().snapMode, c.expected);
    }
}

TEST_F(SliderOptionsDialogTest, LabelTogglesSetTheCommandToTheBoxState)
{
    FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
    ASSERT_NE(session, nullptr);
    // A stand-in for the main window's command: it flips the global flag, as the real one does.
    QAction noteName;
    QAction frequency;
    int runs = 0;
    QObject::connect(&noteName, &QAction::triggered, [&] {
        ++runs;
        global().showNoteName = !global().showNoteName;
    });
    QObject::connect(&frequency, &QAction::triggered, [&] {
        ++runs;
        global().showFrequency = !global().showFrequency;
    });
    SettingsPageServices::commandAction = [&](int id) -> QAction* {
        return id == 163 ? &noteName : id == 164 ? &frequency : nullptr;
    };
    global().showNoteName = true;
    global().showFrequency = false;
    SliderOptionsDialog page;
    page.setTrackModifications(true);

    page.m_displayFrequency->click();
    EXPECT_TRUE(global().showFrequency);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(page.isModified());

    // The flag changed elsewhere without a reload: unchecking the box leaves the labels off
    // instead of turning them back on.
    global().showNoteName = false;
    page.m_displayNote->click();
    EXPECT_FALSE(global().showNoteName);
    EXPECT_EQ(runs, 1);
    page.m_displayNote->click();
    EXPECT_TRUE(global().showNoteName);
    EXPECT_EQ(runs, 2);

    // Without a main window the global set takes the state itself.
    SettingsPageServices::commandAction = nullptr;
    page.m_displayFrequency->click();
    EXPECT_FALSE(global().showFrequency);
    EXPECT_FALSE(page.isModified());
}

TEST_F(SliderOptionsDialogTest, EngineSliderChangesReloadThePageUnmodified)
{
    SliderData& sliders = global();
    sliders.setTemporal(false);
    sliders.playTopLabels = false;
    SliderOptionsDialog page;
    page.setTrackModifications(true);
    sliders.playTopLabels = true;
    sliders.setNumSliders(5, true);
    options().sliderTransparencyValue = 40;
    options().snapMode = 1;
    engine.handle->notifySlidersChanged();
    EXPECT_TRUE(page.m_playTopLabels->isChecked());
    EXPECT_EQ(page.m_editSpinNumSliders->value(), 5);
    EXPECT_EQ(page.m_editSpinSliderTransparency->value(), 40);
    EXPECT_TRUE(page.m_snapModeTempered->isChecked());
    EXPECT_FALSE(page.isModified());
}

} // namespace SliderOptionsDialogTests
