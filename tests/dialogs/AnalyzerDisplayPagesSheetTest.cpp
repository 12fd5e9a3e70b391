// The analyzer view's hidden tabs (spectral peaks, EGG, vibrato) inside a settings sheet on the
// test display, with real keyboard input: the arrow keys switch pages in the list, Tab walks each
// page in its order (a table per page), the controls change from the keyboard, and closing the sheet applies the
// pending edits. Each page is grabbed in the light and the dark scheme; with LUMAREL_SCREENSHOT_DIR
// set the grabs are kept as analyzer-<page>-<scheme>.png (peaks, egg, vibrato).
#include "Engine/settings/AnalyzerDisplayType.h"
#include "common/DisplayChild.h"
#include "dialogs/TabStops.h"
#include "dialogs/options/EggSettingsDialog.h"
#include "dialogs/options/OptionsSelectorWnd.h"
#include "dialogs/options/OptionsSheet.h"
#include "dialogs/options/SpectrogramPeaksSettings.h"
#include "dialogs/options/VibratoSettingsDialog.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace AnalyzerDisplayPagesSheetTests {

using Scheme = ColorSchemeService::Scheme;

constexpr int peaksId = 201;
constexpr int eggId = 202;
constexpr int vibratoId = 203;

std::vector<OptionsSheet::PageMaker> hiddenTabs()
{
    return {
        {peaksId, [](OptionsSheet& sheet) { return new SpectrogramPeaksSettings(&sheet); }, QString()},
        {eggId, [](OptionsSheet& sheet) { return new EggSettingsDialog(&sheet); }, QString()},
        {vibratoId, [](OptionsSheet& sheet) { return new VibratoSettingsDialog(&sheet); }, QString()},
    };
}

bool focusIn(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

template <class Page>
Page* pageOf(OptionsSheet& sheet, int id)
{
    for (const auto& [pageId, page] : sheet.pagesWithIds())
        if (pageId == id)
            return dynamic_cast<Page*>(page);
    return nullptr;
}

void keepGrab(QWidget& window, const char* name, bool dark)
{
    QTest::qWait(200);
    const QImage grab = window.screen()->grabWindow(window.winId()).toImage();
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        grab.save(QDir(dir).filePath(
            QStringLiteral("analyzer-%1-%2.png").arg(QLatin1String(name), QLatin1String(dark ? "dark" : "light"))));
    EXPECT_FALSE(grab.isNull());
}

class AnalyzerDisplayPagesSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().remove(QStringLiteral("optionsDialog"));
        o().analyzerData = Options::AnalyzerData();
        o().analyzerDisplayType->displaySpectrogramPeaks = false;
        o().eggDisplaySettings.setDefaults();
        o().lmOptions.setDefaults();
        o().vibratoDisplaySettings.setDefaults();
        o().windowLayout.windowVisibility = Options::WindowVisibility();
    }
    Options::SkarnelOptions& o() { return engine.options(); }

    RegisteredEngine engine;
};

TEST_F(AnalyzerDisplayPagesSheetTest, KeyboardWalkThroughThePagesAndCloseApplies)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    OptionsSheet sheet(QStringLiteral("Settings"), nullptr, peaksId, hiddenTabs());
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    auto* peaks = pageOf<SpectrogramPeaksSettings>(sheet, peaksId);
    auto* egg = pageOf<EggSettingsDialog>(sheet, eggId);
    auto* vibrato = pageOf<VibratoSettingsDialog>(sheet, vibratoId);
    ASSERT_TRUE(peaks && egg && vibrato);

    // The list: arrow keys switch pages.
    OptionsSelectorWnd* list = sheet.selectorWidget();
    list->setFocus();
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(egg->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(vibrato->isVisible());
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_TRUE(peaks->isVisible());

    // Peaks: Tab walks the page in order; Space and the arrow keys change the controls.
    peaks->m_displaySpectrogramPeaks->setFocus();
    QWidget* order[] = {peaks->m_numPeaks, peaks->m_minIntensity, peaks->m_minFrequency, peaks->m_maxFrequency};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(focusIn(next)) << next->objectName().toStdString();
    }
    peaks->m_displaySpectrogramPeaks->setFocus();
    QTest::keyClick(peaks->m_displaySpectrogramPeaks, Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(peaks->isModified());

    // EGG: a box from the keyboard, and the criterion level stored at once.
    QTest::keyClick(list, Qt::Key_Down);
    egg->m_eggHistoryCQ->setFocus();
    QTest::keyClick(egg->m_eggHistoryCQ, Qt::Key_Space);
    EXPECT_TRUE(egg->isModified());
    egg->m_criterionLevelWidget->spinBox()->setFocus();
    QTest::keyClick(egg->m_criterionLevelWidget->spinBox(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(o().lmOptions.criterionLevel, 0.49);

    // Vibrato: the view box from the keyboard enables its frame; Tab reaches the rate edits.
    QTest::keyClick(list, Qt::Key_Down);
    vibrato->m_displayVibratoView->setFocus();
    QTest::keyClick(vibrato->m_displayVibratoView, Qt::Key_Space);
    EXPECT_TRUE(vibrato->m_rateFrom->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focusIn(vibrato->m_showRate));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focusIn(vibrato->m_rateFrom));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(vibrato->isModified());

    // Closing applies every pending edit at once.
    EXPECT_TRUE(sheet.close());
    EXPECT_TRUE(o().analyzerDisplayType->displaySpectrogramPeaks);
    EXPECT_EQ(o().analyzerData.numSpectrogramPeaks, 3);
    EXPECT_TRUE(o().eggDisplaySettings.eggHistoryShowCQ);
    EXPECT_TRUE(o().windowLayout.windowVisibility.isSet(Options::WindowVisibility::vibratoView));
    EXPECT_GT(o().vibratoDisplaySettings.rateFrom, 0.0);
    EXPECT_FALSE(peaks->isModified() || egg->isModified() || vibrato->isModified());
}

// Tab from the page list walks each tab page in its order, stop by stop. Hidden controls (the EGG
// cursor line and the two polarity boxes) are skipped; a control the order leaves out (EGG on top)
// comes last.
TEST_F(AnalyzerDisplayPagesSheetTest, TabWalksEachPageInItsOrder)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    o().windowLayout.windowVisibility.setVibratoView(true); // the vibrato frame's controls are enabled
    OptionsSheet sheet(QStringLiteral("Settings"), nullptr, peaksId, hiddenTabs());
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    const struct
    {
        int row;
        QStringList order;
        QStringList hidden;
    } pages[] = {
        {0, {"m_displaySpectrogramPeaks", "m_numPeaks", "m_minIntensity", "m_minFrequency", "m_maxFrequency"}, {}},
        {1,
         {"m_CQHistoryButton", "m_eggHistoryWavegram", "m_eggHistoryDEGGWavegram", "m_eggHistoryCQ",
          "m_eggHistoryDEGGMax", "m_eggHistoryDEGGMin", "m_showSecondaryShortTermEGG", "m_shortTermAudioEggButton",
          "m_shortTermAudio", "m_shortTermAudioDerivative", "m_shortTermEGG", "m_shortTermDEGG", "m_audioDelay",
          "m_smoothingRadius", "m_usedEGGPeaks", "m_criterionLevelWidget", "m_eggWavegramColormap",
          "m_dEggWavegramColormap", "m_defaultSettingsButton", "m_eggOnTop"},
         {"m_cyclePosCursor", "m_invertAudioDisplayPolarity", "m_invertEGGDisplayPolarity"}},
        {2,
         {"m_displayVibratoView", "m_showRate", "m_rateFrom", "m_rateTo", "m_showExtent", "m_extentFrom",
          "m_extentTo", "m_showMeanPitch", "m_showVibratoCycles", "m_highlightCurrentCycle", "m_meanInterval",
          "m_minimumPeriod", "m_peakThreshold", "m_maxMeanStep", "m_vibratoTimeResolution", "m_defaultSettingsButton"},
         {}},
    };
    OptionsSelectorWnd* list = sheet.selectorWidget();
    for (const auto& p : pages) {
        list->setFocus();
        list->setCurrentRow(p.row);
        QWidget* page = sheet.pagesWithIds().at(size_t(p.row)).second;
        SCOPED_TRACE(page->objectName().toStdString());
        ASSERT_TRUE(page->isVisible());
        EXPECT_EQ(TabStops::walk(page, p.order + p.hidden).join(", ").toStdString(), p.order.join(", ").toStdString());
    }
}

TEST_F(AnalyzerDisplayPagesSheetTest, PagesInTheLightAndTheDarkScheme)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    o().windowLayout.windowVisibility.setVibratoView(true);
    o().windowLayout.windowVisibility.setEggHistoryPane(true);
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        OptionsSheet sheet(QStringLiteral("Settings"), nullptr, peaksId, hiddenTabs());
        sheet.resize(900, 960);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        const char* names[] = {"peaks", "egg", "vibrato"};
        for (int row = 0; row < 3; ++row) {
            sheet.selectorWidget()->setCurrentRow(row);
            keepGrab(sheet, names[row], dark);
        }
        sheet.close();
    }
    applyColorScheme(Scheme::Light);
}

} // namespace AnalyzerDisplayPagesSheetTests
