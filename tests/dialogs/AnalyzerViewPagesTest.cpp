// The Analyzer View page and its Acoustic tab: the immediate controls against the options they
// flip (with the options' own adjustments shown at once), the orientation couplings, the piano
// and staff boxes by display mode, the deferred controls written once by OnOK, a pending deferred
// edit kept when an immediate control or a change from elsewhere reloads the page, an unknown
// spectrum type kept, and the container's single tab, remembered tab, help and pass-through.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/AnalyzerOutputOptionsDialog.h"
#include "dialogs/options/AnalyzerViewSettingsParent.h"
#include "dialogs/options/EggSettingsDialog.h"
#include "dialogs/options/SpectrogramPeaksSettings.h"
#include "dialogs/options/VibratoSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace AnalyzerViewPagesTests {

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}
Options::AnalyzerDisplayType& display()
{
    return *options().analyzerDisplayType;
}
bool bit(int b)
{
    return options().windowLayout.windowVisibility.isSet(Options::WindowVisibility::Bit(b));
}

class AcousticPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Options::SkarnelOptions& o = options();
        o.analyzerDisplayMode = 3;
        o.showSpectrogramOrientation = true;
        o.windowLayout.spectrogramFrequencyVertical = true;
        o.windowLayout.spectrumFrequencyVertical = false;
        o.windowLayout.horzSpectrumStacked = false;
        o.windowLayout.windowVisibility = Options::WindowVisibility();
        display() = Options::AnalyzerDisplayType();
        display().displayPitch = 3;
        display().spectrumType2 = 2;
        page = std::make_unique<AnalyzerOutputOptionsDialog>();
        page->setTrackModifications(true);
    }
    std::unique_ptr<AnalyzerOutputOptionsDialog> page;
};

TEST_F(AcousticPageTest, ImmediateControlsFlipTheirSettingAtOnce)
{
    const struct
    {
        const char* name;
        std::function<QAbstractButton*(AnalyzerOutputOptionsDialog&)> control;
        std::function<bool()> setting;
    } cases[] = {
        {"spectrogram", [](auto& p) { return p.m_analyzerSpectrogramButton; }, [] { return display().displaySpectrogram; }},
        {"spectrum", [](auto& p) { return p.m_analyzerSpectrumButton; }, [] { return display().displaySpectrum; }},
        {"pitch on spectrogram", [](auto& p) { return p.m_displayPitchOnSpectrogramButton; }, [] { return (display().displayPitch & 2) != 0; }},
        {"pitch on spectrum", [](auto& p) { return p.m_displayPitchOnSpectrumButton; }, [] { return (display().displayPitch & 1) != 0; }},
        {"spectrogram piano", [](auto& p) { return p.m_pianoOnSpectrogram; }, [] { return bit(0); }},
        {"spectrogram staff", [](auto& p) { return p.m_staffViewOnSpectrogram; }, [] { return bit(1); }},
        {"spectrum piano (axes crossed)", [](auto& p) { return p.m_pianoOnSpectrum; }, [] { return bit(21); }},
        {"spectrum staff (axes crossed)", [](auto& p) { return p.m_staffViewOnSpectrum; }, [] { return bit(22); }},
        {"below spectrogram", [](auto& p) { return p.m_horzSpectrumStacked; }, [] { return options().windowLayout.horzSpectrumStacked; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAbstractButton* box = c.control(*page);
        const bool before = c.setting();
        EXPECT_EQ(box->isChecked(), before);
        box->click();
        EXPECT_EQ(c.setting(), !before);
        EXPECT_EQ(box->isChecked(), !before);
        EXPECT_FALSE(page->isModified()) << "immediate controls mark nothing";
        box->click();
        EXPECT_EQ(c.setting(), before) << "putting the control back restores the setting";
    }
}

TEST_F(AcousticPageTest, HidingTheLastViewShowsTheOtherAndOrientationsCouple)
{
    page->m_secondarySpectrumButton->click(); // mode 2
    EXPECT_EQ(options().analyzerDisplayMode, 2u);
    page->m_longTermViewButton->click(); // would hide both: the short-term view comes back
    EXPECT_EQ(options().analyzerDisplayMode, 1u);
    EXPECT_TRUE(page->m_secondarySpectrumButton->isChecked());
    EXPECT_FALSE(page->m_longTermViewButton->isChecked());
    // Showing the spectrogram's content while its view is hidden shows the view.
    page->m_analyzerSpectrogramButton->click();
    if (!display().displaySpectrogram)
        page->m_analyzerSpectrogramButton->click();
    EXPECT_TRUE(page->m_longTermViewButton->isChecked());

    EXPECT_TRUE(page->m_horzSpectrumStacked->isEnabled()) << "vertical spectrogram, horizontal spectrum";
    page->m_verticalSpectrumFrequency->click();
    EXPECT_TRUE(options().windowLayout.spectrumFrequencyVertical);
    EXPECT_TRUE(options().windowLayout.spectrogramFrequencyVertical);
    EXPECT_FALSE(page->m_horzSpectrumStacked->isEnabled());
    page->m_horizontalSpectrogramFrequency->click();
    EXPECT_FALSE(options().windowLayout.spectrogramFrequencyVertical);
    EXPECT_FALSE(options().windowLayout.spectrumFrequencyVertical);
    EXPECT_TRUE(page->m_horizontalSpectrumFrequency->isChecked());
}

TEST_F(AcousticPageTest, SameAxesSendTheShortTermPianoToTheLongTermView)
{
    page->m_verticalSpectrumFrequency->click(); // both vertical, both views shown
    ASSERT_TRUE(options().windowLayout.spectrogramFrequencyVertical);
    ASSERT_TRUE(options().windowLayout.spectrumFrequencyVertical);
    ASSERT_EQ(options().analyzerDisplayMode, 3u);
    const bool longTerm = bit(0);
    const bool shortTerm = bit(21);
    page->m_pianoOnSpectrum->click();
    EXPECT_EQ(bit(0), !longTerm);
    EXPECT_EQ(bit(21), shortTerm);
    EXPECT_EQ(page->m_pianoOnSpectrum->isChecked(), shortTerm) << "the box shows what the options hold";
    EXPECT_EQ(page->m_pianoOnSpectrogram->isChecked(), !longTerm);
}

TEST_F(AcousticPageTest, DeferredControlsAreWrittenOnceByOnOk)
{
    page->spectrumTypeButtons[3]->click();
    page->m_useSpectrumTransparency->click();
    page->m_normalizeSpectrumButton->click();
    page->m_trackPitchOn2ndSpectrumButton->click();
    page->m_trackFreqOn2ndSpectrum->click();
    page->m_trackIntensityOn2ndSpectrum->click();
    page->m_trackPitchNoteDisplay->click();
    page->m_displayHarmonicLabels->click();
    EXPECT_TRUE(page->isModified());
    EXPECT_EQ(display().spectrumType2, 2) << "nothing before the apply";
    page->OnOK();
    EXPECT_FALSE(page->isModified());
    EXPECT_EQ(display().spectrumType2, 5);
    EXPECT_FALSE(display().useSpectrumTransparency);
    EXPECT_TRUE(display().normalizeSpectrum);
    EXPECT_FALSE(display().trackPitchOn2ndSpectrum);
    EXPECT_FALSE(display().showFreqOn2ndSpectrum);
    EXPECT_FALSE(display().showIntensityOn2ndSpectrum);
    EXPECT_FALSE(display().trackPitchNoteDispatch);
    EXPECT_FALSE(display().harmonicsLabel);
}

TEST_F(AcousticPageTest, APendingDeferredEditSurvivesAReload)
{
    // An immediate control used within the apply delay.
    page->m_normalizeSpectrumButton->click();
    ASSERT_TRUE(page->isModified());
    page->m_pianoOnSpectrogram->click();
    EXPECT_TRUE(display().normalizeSpectrum);
    EXPECT_TRUE(page->m_normalizeSpectrumButton->isChecked());
    // A settings change from elsewhere.
    page->m_displayHarmonicLabels->click();
    options().notifyOptionsChanged(nullptr);
    EXPECT_FALSE(display().harmonicsLabel);
    EXPECT_FALSE(page->m_displayHarmonicLabels->isChecked());
    EXPECT_FALSE(page->isModified());
}

TEST_F(AcousticPageTest, AnUnknownSpectrumTypeShowsNoButtonAndIsKept)
{
    display().spectrumType2 = 1;
    page->updateFromOptions();
    for (QToolButton* button : page->spectrumTypeButtons)
        EXPECT_FALSE(button->isChecked());
    page->m_normalizeSpectrumButton->click();
    page->OnOK();
    EXPECT_EQ(display().spectrumType2, 1);
}

TEST_F(AcousticPageTest, OrientationButtonsHideWithTheirSettingAndKeepTheirPlace)
{
    options().showSpectrogramOrientation = false;
    page->show();
    page->updateFromOptions();
    EXPECT_FALSE(page->m_verticalSpectrogramFrequency->isVisible());
    EXPECT_TRUE(page->m_verticalSpectrogramFrequency->sizePolicy().retainSizeWhenHidden());
    EXPECT_FALSE(page->isModified());
}

// The orientation groups by keyboard: Tab enters a group at its checked button, also when the
// choice was set by the settings or by the other group's coupling, and an arrow key chooses the
// button it moves to.
TEST_F(AcousticPageTest, TabEntersAnOrientationGroupAtItsChoiceAndArrowsChoose)
{
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    auto tabFrom = [](QWidget* before) {
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    Options::WindowLayout& layout = options().windowLayout;

    // Set by the settings: the spectrum across.
    EXPECT_EQ(tabFrom(page->m_staffViewOnSpectrum), page->m_horizontalSpectrumFrequency);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(layout.spectrumFrequencyVertical) << "Up chose the spectrum's vertical axis";
    EXPECT_EQ(QApplication::focusWidget(), page->m_verticalSpectrumFrequency);

    // The spectrogram across takes the spectrum with it: each group is entered at its new choice.
    EXPECT_EQ(tabFrom(page->m_staffViewOnSpectrogram), page->m_verticalSpectrogramFrequency);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_FALSE(layout.spectrogramFrequencyVertical) << "Down chose the spectrogram's horizontal axis";
    EXPECT_FALSE(layout.spectrumFrequencyVertical);
    EXPECT_EQ(tabFrom(page->m_staffViewOnSpectrum), page->m_horizontalSpectrumFrequency);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(layout.spectrumFrequencyVertical);
    EXPECT_TRUE(layout.spectrogramFrequencyVertical) << "the spectrum up its pane takes the spectrogram";
    EXPECT_EQ(tabFrom(page->m_staffViewOnSpectrogram), page->m_verticalSpectrogramFrequency);
    EXPECT_FALSE(page->isModified()) << "the orientations are immediate controls";
}

TEST_F(AcousticPageTest, TheContainerShowsOneTabAndPassesTheFrameworkOn)
{
    page.reset();
    options().activeAnalyzerViewTab = 2;
    auto view = std::make_unique<AnalyzerViewSettingsParent>();
    ASSERT_EQ(view->m_tabWidget->count(), 1);
    EXPECT_EQ(view->m_tabWidget->tabText(0), "Acoustic");
    EXPECT_EQ(view->m_tabWidget->currentIndex(), 0);
    EXPECT_EQ(view->getHelpTopic(), "ref-settings-display");
    // The peaks, vibrato and EGG pages are built and kept, hidden, off the tab bar.
    ASSERT_NE(view->m_peakSettings, nullptr);
    ASSERT_NE(view->m_vibratoSettings, nullptr);
    ASSERT_NE(view->m_eggSettings, nullptr);
    for (QWidget* hidden : {static_cast<QWidget*>(view->m_peakSettings), static_cast<QWidget*>(view->m_vibratoSettings),
                            static_cast<QWidget*>(view->m_eggSettings)}) {
        EXPECT_EQ(view->m_tabWidget->indexOf(hidden), -1);
        EXPECT_TRUE(view->m_tabWidget->isAncestorOf(hidden)) << "owned by the tab widget";
    }

    view->setTrackModifications(true);
    view->m_acousticSettings->m_normalizeSpectrumButton->click();
    EXPECT_TRUE(view->m_acousticSettings->isModified());
    EXPECT_FALSE(view->isModified()) << "the tab marks and applies its own changes";
    view->OnOK();
    EXPECT_TRUE(display().normalizeSpectrum);

    // The sheet's refresh: tracking off, reload, tracking on; nothing marked.
    display().normalizeSpectrum = false;
    view->setTrackModifications(false);
    view->updateFromOptions();
    view->setTrackModifications(true);
    EXPECT_FALSE(view->m_acousticSettings->m_normalizeSpectrumButton->isChecked());
    EXPECT_FALSE(view->m_acousticSettings->isModified());

    view.reset();
    EXPECT_EQ(options().activeAnalyzerViewTab, 0);
}

} // namespace AnalyzerViewPagesTests
