// The analysis pages of the main window's real settings sheet, used from the keyboard only on the
// test display: the arrow keys move through the page list, Tab walks each analysis page stop by stop
// in its order (a table per page, read from the focus widget after every Tab), and Escape closes the
// sheet as its close button does: every page applies, the sheet goes away and the user settings are
// saved. Return commits a typed value without clicking a button. A page that refuses the close keeps the sheet open, with Escape as with the close button,
// in the main window and alone, and nothing applies.
#include "common/DisplayChild.h"
#include "core/StringTableQt.h"
#include "dialogs/OptionsSheetTestPage.h"
#include "dialogs/TabStops.h"
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"

#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/AnalyzerInputOptionsDialog.h"
#include "dialogs/options/AnalyzerOutputOptionsDialog.h"
#include "dialogs/options/AnalyzerViewSettingsParent.h"
#include "dialogs/options/OptionsSelectorWnd.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace MainWindowAnalysisPagesKeyboardTests {

using namespace OptionsSheetTestSupport;

class CountingHost : public MainWindowHost
{
public:
    CountingHost() { MainWindowHost::setInstance(this); }
    ~CountingHost() override { MainWindowHost::setInstance(nullptr); }
    QStringList takeStartupFiles() override { return {}; }
    QString startFolder() const override { return {}; }
    void setMainWindow(MainWindow*) override {}
    bool allowsMainWindowInit() const override { return true; }
    void onPostStartup() override {}
    void saveUserSettings() override { ++saves; }
    bool showHelpPage(const std::string&) override { return true; }
    int saves = 0;
};

using TabStops::stopName;

template <class Page>
Page* shownPage(const OptionsSheet& sheet)
{
    return dynamic_cast<Page*>(sheet.pagesWithIds().at(size_t(sheet.currentPageIndex())).second);
}

void keyDown(OptionsSelectorWnd* list, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(list, key);
}

class MainWindowAnalysisPagesKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HotkeyTable::getInstance().setKeySequence(HotkeyTable::slotOfXmlName("Options"), 0, QKeySequence(QStringLiteral("Ctrl+,")));
        QSettings().remove(QStringLiteral("optionsDialog"));
    }
    void TearDown() override { HotkeyTable::getInstance() = savedKeys; }

    const HotkeyTable::HotkeyTableInstance savedKeys = HotkeyTable::getInstance();
};

TEST_F(MainWindowAnalysisPagesKeyboard, ArrowsTabAndEscapeWalkTheAnalysisPages)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    StringTableQt texts;
    AppEngineStateTestSupport::EngineUnderTest engine;
    CountingHost host;
    Options::SkarnelOptions& o = engine.handle->getOptions();
    o.analyzerData = Options::AnalyzerData();
    o.showSpectrogramOrientation = true; // the orientation buttons take part in the walk
    o.lastOptionsPage = 0;

    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QPointer<OptionsSheet> sheet = window.optionsSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QApplication::setActiveWindow(sheet);
    OptionsSelectorWnd* list = sheet->selectorWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 5000)) << "the page list takes the keys";

    // The arrow keys move through the list and the page follows.
    EXPECT_EQ(sheet->currentPageIndex(), 0);
    keyDown(list, Qt::Key_Down, 3);
    EXPECT_NE(shownPage<AnalyzerViewSettingsParent>(*sheet), nullptr) << list->currentItem()->text().toStdString();
    keyDown(list, Qt::Key_Up);
    auto* input = shownPage<AnalyzerInputOptionsDialog>(*sheet);
    ASSERT_NE(input, nullptr) << list->currentItem()->text().toStdString();
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Analyzer Settings"));
    keyDown(list, Qt::Key_End);
    EXPECT_EQ(sheet->currentPageIndex(), int(sheet->pagesWithIds().size()) - 1);
    keyDown(list, Qt::Key_Home);
    keyDown(list, Qt::Key_Down, 2);
    ASSERT_EQ(shownPage<AnalyzerInputOptionsDialog>(*sheet), input);

    // Tab from the list enters the page at its first control and walks it in order. The LTAS
    // overlap is hidden and skipped; the two controls the order leaves out (the link box, and the
    // spectrum's time window while the windows are unlinked) come after the profile controls.
    const QStringList inputOrder = {
        "m_frequencyResolution", "m_frequencyResolutionHD", "m_timeResolutionType", "m_updatesPerSecondCtrl",
        "m_windowFunction", "m_avgSpectrumPitchDuration", "m_pitchResolutionCombo", "m_lowestFrequency",
        "m_highestFrequency", "m_minimumClarity", "m_minimumIntensity", "m_preferHarmonicFundamental",
        "schemeListCombo", "m_manageProfileButton", "m_linkTimeWindows",
    };
    QStringList names = inputOrder;
    names << "m_updatesPerSecondCtrl2" << "m_ltasTimeResolution";
    EXPECT_EQ(TabStops::walk(input, names).join(", ").toStdString(), inputOrder.join(", ").toStdString());
    QWidget* after = QApplication::focusWidget();
    EXPECT_TRUE(after != nullptr && sheet->isAncestorOf(after)) << "Tab stays in the sheet";

    // Unlinked, the spectrum's window editor is a stop of its own, after the link box.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_TRUE(input->m_frequencyResolution->hasFocus());
    while (QApplication::focusWidget() != input->m_linkTimeWindows && input->isAncestorOf(QApplication::focusWidget()))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), input->m_linkTimeWindows);
    QTest::keyClick(input->m_linkTimeWindows, Qt::Key_Space);
    ASSERT_FALSE(input->m_linkTimeWindows->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(stopName(QApplication::focusWidget(), input, names), QStringLiteral("m_updatesPerSecondCtrl2"));

    // The Analyzer View page: its tab bar, then the Acoustic tab read frame by frame, top to bottom
    // (an exclusive group of buttons is one stop, at its checked button).
    list->setFocus();
    keyDown(list, Qt::Key_Down);
    auto* view = shownPage<AnalyzerViewSettingsParent>(*sheet);
    ASSERT_NE(view, nullptr);
    AnalyzerOutputOptionsDialog* acoustic = view->m_acousticSettings;
    const bool spectrogramVertical = o.windowLayout.spectrogramFrequencyVertical;
    const bool spectrumVertical = o.windowLayout.spectrumFrequencyVertical;
    QStringList viewOrder = {
        "m_tabWidget",
        "m_longTermViewButton", "m_analyzerSpectrogramButton", "m_displayPitchOnSpectrogramButton",
        "m_pianoOnSpectrogram", "m_staffViewOnSpectrogram",
        spectrogramVertical ? "m_verticalSpectrogramFrequency" : "m_horizontalSpectrogramFrequency",
        "m_secondarySpectrumButton", "m_analyzerSpectrumButton", "m_displayPitchOnSpectrumButton",
        "m_pianoOnSpectrum", "m_staffViewOnSpectrum",
        spectrumVertical ? "m_verticalSpectrumFrequency" : "m_horizontalSpectrumFrequency",
    };
    if (spectrogramVertical && !spectrumVertical)
        viewOrder << "m_horzSpectrumStacked";
    viewOrder << "spectrumTypeButton" << "m_useSpectrumTransparency" << "m_normalizeSpectrumButton"
              << "m_trackPitchOn2ndSpectrumButton" << "m_trackFreqOn2ndSpectrum" << "m_trackIntensityOn2ndSpectrum"
              << "m_trackPitchNoteDisplay" << "m_displayHarmonicLabels";
    QStringList viewNames = viewOrder;
    viewNames << "m_verticalSpectrogramFrequency" << "m_horizontalSpectrogramFrequency" << "m_verticalSpectrumFrequency"
              << "m_horizontalSpectrumFrequency" << "m_horzSpectrumStacked" << "m_pitchOnSpectrogramColor"
              << "m_spectrumLineColor" << "m_pitchOnSpectrumColor" << "m_spectrum_outline_only"
              << "m_spectrum_outline_monochrome_fill" << "m_spectrum_outline_fill" << "m_spectrum_peak_fill";
    QStringList stops = TabStops::walk(view, viewNames);
    // The four spectrum-type buttons answer under one name.
    for (QString& stop : stops)
        if (stop.startsWith(QLatin1String("m_spectrum_")))
            stop = QStringLiteral("spectrumTypeButton");
    EXPECT_EQ(stops.join(", ").toStdString(), viewOrder.join(", ").toStdString());
    ASSERT_TRUE(acoustic->isVisible());

    // A change on the analysis page and, before its apply delay runs out, Escape: the close applies
    // it, the sheet goes away and the user settings are saved.
    list->setFocus();
    keyDown(list, Qt::Key_Up);
    ASSERT_EQ(shownPage<AnalyzerInputOptionsDialog>(*sheet), input);
    // Return commits a typed value and does nothing else: the sheet has no default button, so the
    // profile button's menu stays shut (a menu shown would be closed by the timer).
    bool menuShown = false;
    QTimer::singleShot(300, [&menuShown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    NumericEditSpinBox* clarity = input->m_minimumClarity->spinBox();
    clarity->setFocus();
    clarity->selectAll();
    QTest::keyClicks(clarity, QStringLiteral("60"));
    QTest::keyClick(clarity, Qt::Key_Return);
    QTest::qWait(400);
    EXPECT_FALSE(menuShown) << "Return opened the Manage Profile menu";
    EXPECT_DOUBLE_EQ(input->m_minimumClarity->value(), 60.0);
    input->m_preferHarmonicFundamental->setFocus();
    const bool preferred = o.analyzerData.preferHarmonicFundamental;
    QTest::keyClick(input->m_preferHarmonicFundamental, Qt::Key_Space);
    ASSERT_TRUE(input->isModified());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << "closed and deleted";
    EXPECT_EQ(o.analyzerData.preferHarmonicFundamental, !preferred);
    EXPECT_DOUBLE_EQ(o.analyzerData.minimumClarity, 0.6);
    EXPECT_FALSE(o.analyzerData.linkWindowSizes);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(o.lastOptionsPage, 2);
    EXPECT_TRUE(QSettings().contains(QStringLiteral("optionsDialog/geometry")));
}

// The three test pages (ids 1, 13 and 11) in the main window's sheet.
class ThreePageWindow : public MainWindow
{
public:
    OptionsSheet* createOptionsSheet(int pageId) override
    {
        return new OptionsSheet(tr("Settings"), this, pageId, threePages());
    }
};

TEST_F(MainWindowAnalysisPagesKeyboard, EscapeWithAPageRefusingKeepsTheSheetAndAppliesNothing)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    CountingHost host;
    struct Case
    {
        const char* where;
        bool inMainWindow;
    };
    for (const Case c : {Case{"in the main window", true}, Case{"alone", false}}) {
        SCOPED_TRACE(c.where);
        host.saves = 0;
        std::optional<ThreePageWindow> window;
        QPointer<OptionsSheet> sheet;
        if (c.inMainWindow) {
            window.emplace();
            window->initialize();
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
            QApplication::setActiveWindow(&*window);
            QTest::keyClick(&*window, Qt::Key_Comma, Qt::ControlModifier);
            sheet = window->optionsSheet();
        } else {
            sheet = new OptionsSheet(QStringLiteral("Settings"), nullptr, 1, threePages());
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            sheet->show();
        }
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        QApplication::setActiveWindow(sheet);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet; }, 5000));

        // No page has an edit pending, so no apply delay runs: every OnOK counted comes from a close.
        TestPage* first = pageAt(*sheet, 0);
        first->box->setFocus();
        pageAt(*sheet, 2)->allowClose = false;
        QTest::keyClick(first->box, Qt::Key_Escape);
        QTest::qWait(100);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_TRUE(sheet->isVisible()) << "a refused close keeps the sheet open";
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(pageAt(*sheet, i)->applies, 0) << "a refused close applies nothing";
        EXPECT_EQ(host.saves, 0);

        // Allowed, Escape closes it as the close button does: every page applies once.
        pageAt(*sheet, 2)->allowClose = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The close runs at once; the deletion follows from the event loop.
        ASSERT_FALSE(sheet.isNull());
        EXPECT_FALSE(sheet->isVisible());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(pageAt(*sheet, i)->applies, 1) << i;
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << "closed and deleted";
        EXPECT_EQ(host.saves, c.inMainWindow ? 1 : 0) << "the main window saves when its sheet goes";
    }
}

} // namespace MainWindowAnalysisPagesKeyboardTests
