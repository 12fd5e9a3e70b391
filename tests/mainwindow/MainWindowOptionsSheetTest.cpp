// The main window's settings sheet on the test display, under real input: the settings commands
// open one sheet at their page, a second command keeps the sheet and the page it shows, a change on
// a page reaches the options after the page's apply delay, the help button asks the application for
// the shown page's topic, and closeOptionsSheet closes the sheet at once (the application relies on
// that before it switches the interface language); typed letters stay in the sheet; a sheet shown
// again has its page list, not the control used last, take the keys typed next.
#include "common/DisplayChild.h"
#include "dialogs/OptionsSheetTestPage.h"
#include "dialogs/options/OptionsSelectorWnd.h"
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"

#include "Engine/settings/HotkeyTable.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace MainWindowOptionsSheetTests {

using namespace OptionsSheetTestSupport;
using W = MainWindow;

class SheetHost : public MainWindowHost
{
public:
    SheetHost() { MainWindowHost::setInstance(this); }
    ~SheetHost() override { MainWindowHost::setInstance(nullptr); }
    QStringList takeStartupFiles() override { return {}; }
    QString startFolder() const override { return {}; }
    void setMainWindow(MainWindow*) override {}
    bool allowsMainWindowInit() const override { return true; }
    void onPostStartup() override {}
    void saveUserSettings() override { ++saves; }
    bool showHelpPage(const std::string& topic) override
    {
        topics.push_back(topic);
        return true;
    }
    int saves = 0;
    std::vector<std::string> topics;
};

// The sheet with the three test pages (ids 1, 13 and 11).
class SheetWindow : public MainWindow
{
public:
    OptionsSheet* createOptionsSheet(int pageId) override
    {
        return new OptionsSheet(tr("Settings"), this, pageId, threePages());
    }
};

TEST(MainWindowOptionsSheet, CommandsOpenOneSheetAtTheirPageAndItsChangesApply)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    SheetHost host;
    const HotkeyTable::HotkeyTableInstance savedKeys = HotkeyTable::getInstance();
    HotkeyTable::getInstance().setKeySequence(HotkeyTable::slotOfXmlName("Options"), 0, QKeySequence(QStringLiteral("Ctrl+,")));
    options().loopSelection = false;
    options().lastOptionsPage = 2;

    SheetWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    // Recording Settings asks for page id 1, the first row.
    window.action(W::ID_OPTIONS_AUDIO)->trigger();
    QPointer<OptionsSheet> sheet = window.optionsSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_EQ(sheet->currentPageIndex(), 0);
    EXPECT_TRUE(sheet->testAttribute(Qt::WA_DeleteOnClose));

    // The Settings hotkey (page 0, the page shown last) finds the sheet open: it keeps its page.
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(window.optionsSheet(), sheet.data());
    EXPECT_EQ(window.findChildren<OptionsSheet*>().size(), 1);
    EXPECT_EQ(sheet->currentPageIndex(), 0);
    window.action(W::ID_EDITFUNDAMENTALRANGESCHEME)->trigger();
    EXPECT_EQ(sheet->currentPageIndex(), 0);

    // A click on the second row shows its page; a click on its check box applies half a second
    // later.
    OptionsSelectorWnd* list = sheet->selectorWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(sheet->currentPageIndex(), 1);
    TestPage* second = pageAt(*sheet, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    QTest::mouseClick(second->box, Qt::LeftButton, {}, QPoint(6, second->box->height() / 2));
    ASSERT_TRUE(second->box->isChecked());
    EXPECT_FALSE(options().loopSelection) << "not before the page's apply delay";
    // Generous: a busy test machine can hold the timer back well beyond its half second.
    EXPECT_TRUE(QTest::qWaitFor([] { return options().loopSelection; }, 15000));
    EXPECT_EQ(second->applies, 1);
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        sheet->grab().save(QDir(dir).filePath(QStringLiteral("settings-sheet.png")));

    // Help for the first page, which has a topic.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    auto* help = sheet->findChild<QToolButton*>(QStringLiteral("helpButton"));
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(host.topics, std::vector<std::string>{"ref-settings-one"});

    // Closed at once, with its page recorded and the settings saved.
    ASSERT_TRUE(window.isSettingsSheetVisible());
    window.closeOptionsSheet();
    EXPECT_TRUE(sheet.isNull()) << "deleted before closeOptionsSheet returns";
    EXPECT_EQ(window.optionsSheet(), nullptr);
    EXPECT_FALSE(window.isSettingsSheetVisible());
    EXPECT_EQ(options().lastOptionsPage, 0);
    EXPECT_EQ(host.saves, 1);
    window.closeOptionsSheet(); // nothing open: nothing happens
    EXPECT_EQ(host.saves, 1);

    // Reopened by the vowel chart's command: page 12 stands for the advanced settings (id 11).
    window.action(W::ID_VOWELCHARTCONTEXT_EDITFREQUENCYRANGES)->trigger();
    ASSERT_NE(window.optionsSheet(), nullptr);
    EXPECT_EQ(window.optionsSheet()->currentPageIndex(), 2);
    HotkeyTable::getInstance() = savedKeys;
}

// Typed characters belong to the sheet that has the keyboard: its page list searches by them, and
// the main window's single-key shortcuts behind it stay quiet (R would start a recording). Keys
// with Ctrl or Alt still reach the main window's commands.
class RecordKeyWindow : public SheetWindow
{
public:
    // Whether R reaches the record command is all that counts (its triggered signal): nothing is
    // recorded.
    void onToolsStartanalyzer() override {}
};

TEST(MainWindowOptionsSheet, TypedLettersStayInTheSheetWhileItsPageListHasTheKeyboard)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    SheetHost host;
    const HotkeyTable::HotkeyTableInstance savedKeys = HotkeyTable::getInstance();
    HotkeyTable::HotkeyTableInstance& keys = HotkeyTable::getInstance();
    keys.setKeySequence(HotkeyTable::slotOfXmlName("Record"), 0, QKeySequence(QStringLiteral("R")));
    keys.setKeySequence(HotkeyTable::slotOfXmlName("Add Thumb up Marker"), 0, QKeySequence(QStringLiteral("Ctrl+Alt+U")));

    RecordKeyWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy record(window.action(W::ID_TOOLS_STARTANALYZER), &QAction::triggered);
    QSignalSpy thumbUp(window.action(W::ID_MARKER_THUMB_UP), &QAction::triggered);

    window.action(W::ID_OPTIONS_AUDIO)->trigger();
    QPointer<OptionsSheet> sheet = window.optionsSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    OptionsSelectorWnd* list = sheet->selectorWidget();
    // The test display has no window manager to activate it.
    QApplication::setActiveWindow(sheet);
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    ASSERT_EQ(sheet->currentPageIndex(), 0);

    QTest::keyClick(list, Qt::Key_T);
    EXPECT_EQ(sheet->currentPageIndex(), 1) << "the list finds the page by its first letter";
    QTest::keyClick(list, Qt::Key_R);
    EXPECT_EQ(record.count(), 0) << "R typed in the sheet started a recording";
    QTest::keyClick(list, Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(thumbUp.count(), 1) << "a key with modifiers is still the main window's command";

    // Back in the main window the same letter records.
    window.closeOptionsSheet();
    QApplication::setActiveWindow(&window);
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_EQ(record.count(), 1);
    HotkeyTable::getInstance() = savedKeys;
}

// Shown again, by the settings command or after it was hidden, the sheet puts the keyboard on its
// page list as on its first show: a space typed at once must not toggle the check box the user
// clicked last on the page.
TEST(MainWindowOptionsSheet, ShownAgainTheSheetGivesTheKeyboardToItsPageList)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    SheetHost host;
    options().loopSelection = false;

    SheetWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.action(W::ID_OPTIONS_AUDIO)->trigger();
    QPointer<OptionsSheet> sheet = window.optionsSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // The test display has no window manager to activate windows.
    QApplication::setActiveWindow(sheet);
    OptionsSelectorWnd* list = sheet->selectorWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); })) << "the first show";
    TestPage* page = pageAt(*sheet, 0);
    QTest::mouseClick(page->box, Qt::LeftButton, {}, QPoint(6, page->box->height() / 2));
    ASSERT_TRUE(page->box->isChecked());
    ASSERT_TRUE(page->box->hasFocus());

    const auto typeSpace = [&] {
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    struct Step
    {
        const char* how;
        std::function<void()> showAgain;
    };
    const Step steps[] = {
        {"the settings command while the sheet is open", [&] {
             QApplication::setActiveWindow(&window);
             window.action(W::ID_OPTIONS_AUDIO)->trigger();
             QApplication::setActiveWindow(sheet);
         }},
        {"hidden and shown again", [&] {
             QApplication::setActiveWindow(&window);
             sheet->hide();
             QCoreApplication::processEvents();
             window.action(W::ID_TOOLS_OPTIONS)->trigger();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
             QApplication::setActiveWindow(sheet);
         }},
    };
    for (const Step& step : steps) {
        page->box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->box->hasFocus(); })) << step.how;
        ASSERT_NO_FATAL_FAILURE(step.showAgain());
        ASSERT_EQ(window.optionsSheet(), sheet.data()) << step.how;
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); })) << step.how << ": the page list has the keyboard";
        typeSpace();
        EXPECT_TRUE(page->box->isChecked()) << step.how << ": the space typed at once toggled the page's check box";
    }
    window.closeOptionsSheet();
}

} // namespace MainWindowOptionsSheetTests
