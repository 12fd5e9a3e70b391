// The navigation settings: the trackpad tab's load, slider bounds and apply (a main-window refresh
// only when the overlay setting changed); the pointer tab's drag labels, box couplings and the
// eight settings it writes; the container's pass-through, help topic per tab and remembered tab.
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/NavigationOptionsDialog.h"
#include "dialogs/options/NavigationOptionsParent.h"
#include "dialogs/options/SettingsPageServices.h"
#include "dialogs/options/TrackpadDialog.h"
#include "widgets/HVSlider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace NavigationOptionsTests {

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

class NavigationOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Options::SkarnelOptions& o = options();
        o.enableDirectionalPinch = true;
        o.pinchSensitivityPercent = 100;
        o.showTouchGestureHelp = true;
        o.lockSelection2 = true;
        o.enableHoverCursor = false;
        o.showTimeCursor = true;
        o.showFrequencyCursor = true;
        o.showIntensityCursor = true;
        o.showTimeRangeCrosshair = false;
        o.enableHoverSpectrum = false;
        o.syncLTASwithSelection = false;
        o.activeNavigationSettingsTab = 0;
        SettingsPageServices::refreshMainWindow = [this] { ++refreshes; };
        SettingsPageServices::openHelp = [this](const std::string& topic) { helpTopics.push_back(topic); };
    }
    void TearDown() override
    {
        SettingsPageServices::refreshMainWindow = nullptr;
        SettingsPageServices::openHelp = nullptr;
    }

    int refreshes = 0;
    std::vector<std::string> helpTopics;
};

TEST_F(NavigationOptionsTest, TrackpadLoadsTheSettingsAndKeepsTheSliderInItsStepsAndBounds)
{
    options().enableDirectionalPinch = false;
    options().pinchSensitivityPercent = 150;
    options().showTouchGestureHelp = false;
    TrackpadDialog page;
    EXPECT_FALSE(page.m_directionalPinch->isChecked());
    EXPECT_TRUE(page.m_simplePinch->isChecked());
    EXPECT_FALSE(page.m_showGestureHelp->isChecked());
    EXPECT_EQ(page.m_pinchSensitivityValue->text(), QStringLiteral("150 %"));
    EXPECT_FALSE(page.isModified()); // loading is no change

    page.setTrackModifications(true);
    QTest::keyClick(page.m_pinchSensitivity, Qt::Key_Right);
    EXPECT_EQ(page.m_pinchSensitivity->value(), 155);
    EXPECT_EQ(page.m_pinchSensitivityValue->text(), QStringLiteral("155 %"));
    EXPECT_TRUE(page.isModified());
    EXPECT_TRUE(page.applyTimerObject().isActive());
    QTest::keyClick(page.m_pinchSensitivity, Qt::Key_PageUp);
    EXPECT_EQ(page.m_pinchSensitivity->value(), 180);
    QTest::keyClick(page.m_pinchSensitivity, Qt::Key_End);
    EXPECT_EQ(page.m_pinchSensitivity->value(), 400);
    QTest::keyClick(page.m_pinchSensitivity, Qt::Key_PageUp);
    EXPECT_EQ(page.m_pinchSensitivity->value(), 400);
    QTest::keyClick(page.m_pinchSensitivity, Qt::Key_Home);
    EXPECT_EQ(page.m_pinchSensitivity->value(), 25);
    QTest::keyClick(page.m_pinchSensitivity, Qt::Key_Left);
    EXPECT_EQ(page.m_pinchSensitivity->value(), 25);
}

TEST_F(NavigationOptionsTest, TrackpadAppliesItsValuesAndRefreshesTheWindowOnlyForTheOverlay)
{
    TrackpadDialog page;
    EXPECT_TRUE(page.m_directionalPinch->isChecked()); // the defaults
    EXPECT_EQ(page.m_pinchSensitivity->value(), 100);
    EXPECT_TRUE(page.m_showGestureHelp->isChecked());

    page.m_simplePinch->setChecked(true);
    page.m_pinchSensitivity->setValue(250);
    page.OnOK();
    EXPECT_FALSE(options().enableDirectionalPinch);
    EXPECT_EQ(options().pinchSensitivityPercent, 250);
    EXPECT_EQ(refreshes, 0);

    page.m_showGestureHelp->setChecked(false);
    page.OnOK();
    EXPECT_FALSE(options().showTouchGestureHelp);
    EXPECT_EQ(refreshes, 1);

    page.m_trackpadHelpLabel->linkActivated(QStringLiteral("anything"));
    EXPECT_EQ(helpTopics, std::vector<std::string>{"ref-settings-trackpad"});
}

TEST_F(NavigationOptionsTest, DragSelectsShowsTheInvertedLockAndRelabelsTheTableAtOnce)
{
    NavigationOptionsDialog page;
    EXPECT_FALSE(page.m_dragSelects->isChecked());
    EXPECT_EQ(page.m_noModifierDragLabel->text(), QStringLiteral("Set playback position"));
    EXPECT_EQ(page.m_commandDragLabel->text(), QStringLiteral("Set selection"));
    EXPECT_EQ(page.m_commandKeyLabel->text(), QStringLiteral("Ctrl"));
    EXPECT_EQ(page.m_dragSelectsLabel->text(), QStringLiteral("(when off, hold Ctrl to select)"));

    page.setTrackModifications(true);
    page.m_dragSelects->setChecked(true);
    EXPECT_EQ(page.m_noModifierDragLabel->text(), QStringLiteral("Set selection"));
    EXPECT_EQ(page.m_commandDragLabel->text(), QStringLiteral("Set selection (always)"));
    EXPECT_TRUE(page.applyTimerObject().isActive());
    EXPECT_TRUE(options().lockSelection2); // written by the apply, not at once
    page.OnApplyTimer();
    EXPECT_FALSE(options().lockSelection2);
}

TEST_F(NavigationOptionsTest, CouplingsTurnTheNeededBoxesOnAndTheHoverSpectrumOff)
{
    struct Step
    {
        const char* what;
        QCheckBox* NavigationOptionsDialog::*box;
        bool on;
        bool crosshair, timeLine, frequencyLine, intensityLine, timeRange, hover;
    };
    using D = NavigationOptionsDialog;
    // From the defaults (crosshair off, all three lines on, no time range, no hover spectrum),
    // one step after the other.
    const Step steps[] = {
        {"time line off", &D::m_showTimeCursorLine, false, false, false, true, true, false, false},
        {"frequency line off", &D::m_showFrequencyCursorLine, false, false, false, false, true, false, false},
        {"hover on turns crosshair and time line on", &D::m_enableHover, true, true, true, false, true, false, true},
        {"crosshair off turns hover off", &D::m_showCrosshair, false, false, true, false, true, false, false},
        {"hover on again", &D::m_enableHover, true, true, true, false, true, false, true},
        {"time line off turns hover off", &D::m_showTimeCursorLine, false, true, false, false, true, false, false},
        {"intensity line off", &D::m_showIntensityCursorLine, false, true, false, false, false, false, false},
        {"time range on turns time and frequency lines on", &D::m_showTimeRangeOnCrosshair, true, true, true, true,
         false, true, false},
    };
    NavigationOptionsDialog page;
    page.setTrackModifications(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (page.*step.box)->setChecked(step.on);
        EXPECT_EQ(page.m_showCrosshair->isChecked(), step.crosshair);
        EXPECT_EQ(page.m_showTimeCursorLine->isChecked(), step.timeLine);
        EXPECT_EQ(page.m_showFrequencyCursorLine->isChecked(), step.frequencyLine);
        EXPECT_EQ(page.m_showIntensityCursorLine->isChecked(), step.intensityLine);
        EXPECT_EQ(page.m_showTimeRangeOnCrosshair->isChecked(), step.timeRange);
        EXPECT_EQ(page.m_enableHover->isChecked(), step.hover);
    }
    page.OnOK();
    EXPECT_TRUE(options().enableHoverCursor);
    EXPECT_TRUE(options().showTimeCursor);
    EXPECT_TRUE(options().showFrequencyCursor);
    EXPECT_FALSE(options().showIntensityCursor);
    EXPECT_TRUE(options().showTimeRangeCrosshair);
    EXPECT_FALSE(options().enableHoverSpectrum);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(NavigationOptionsTest, HiddenAverageSpectrumBoxKeepsItsSettingThroughLoadAndApply)
{
    for (bool value : {true, false}) {
        options().syncLTASwithSelection = value;
        NavigationOptionsDialog page;
        EXPECT_TRUE(page.m_LTASgroupBox->isHidden());
        page.OnOK();
        EXPECT_EQ(options().syncLTASwithSelection, value);
    }
}

TEST_F(NavigationOptionsTest, ContainerPassesThroughAndRemembersItsTab)
{
    options().activeNavigationSettingsTab = 1;
    {
        NavigationOptionsParent container;
        ASSERT_EQ(container.m_tabWidget->count(), 2);
        EXPECT_EQ(container.m_tabWidget->currentIndex(), 1);
        EXPECT_EQ(container.getHelpTopic(), "ref-settings-trackpad");
        container.m_tabWidget->setCurrentIndex(0);
        EXPECT_EQ(container.getHelpTopic(), "ref-settings-navigation");

        container.setTrackModifications(true);
        EXPECT_TRUE(container.pointerPage->tracksModifications());
        EXPECT_TRUE(container.trackpadPage->tracksModifications());

        options().pinchSensitivityPercent = 300;
        options().lockSelection2 = false;
        container.updateFromOptions();
        EXPECT_EQ(container.trackpadPage->m_pinchSensitivity->value(), 300);
        EXPECT_TRUE(container.pointerPage->m_dragSelects->isChecked());
        EXPECT_FALSE(container.trackpadPage->isModified()); // a reload is no change

        container.trackpadPage->m_simplePinch->setChecked(true);
        container.pointerPage->m_enableHover->setChecked(true);
        container.OnOK();
        EXPECT_FALSE(options().enableDirectionalPinch);
        EXPECT_TRUE(options().enableHoverSpectrum);
    }
    EXPECT_EQ(options().activeNavigationSettingsTab, 0);
}

TEST_F(NavigationOptionsTest, ModifierTextsNameTheKeysOfThisPlatform)
{
    EXPECT_EQ(NavigationOptionsDialog::modifierKeyText(Qt::ControlModifier, true), QStringLiteral("Ctrl"));
    EXPECT_EQ(NavigationOptionsDialog::modifierKeyText(Qt::AltModifier, false), QStringLiteral("Alt"));
    EXPECT_EQ(NavigationOptionsDialog::modifierKeyText(Qt::ShiftModifier, true), QStringLiteral("Shift"));
    EXPECT_TRUE(NavigationOptionsDialog::modifierKeyText(Qt::MetaModifier, true).isEmpty());
}

} // namespace NavigationOptionsTests
