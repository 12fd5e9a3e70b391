// The main window's event rules: the full-screen option follows the window's state, the status
// bar's colours follow the palette, status tips stay off while the status bar is switched off,
// the busy indicator survives unbalanced ends, the cursor reset waits for the window to settle,
// a click elsewhere ends editing, Escape closes the active tool window unless a menu is open or an
// item editor in it takes the key, and
// Return in a tool window presses its default button.
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/DisplayChild.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"
#include "widgets/BusyIndicator.h"
#include "widgets/ModelessDialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace MainWindowEventsTest_detail {

using V = Options::WindowVisibility;

TEST(MainWindowEvents, TheFullScreenOptionFollowsTheWindowState)
{
    RegisteredEngine engine;
    Options::WindowLayout& layout = engine.options().windowLayout;
    layout.fullScreen = false;
    layout.windowVisibility.set(V::statusBar, true);
    MainWindow window;
    window.initialize();
    window.show();

    // The window manager (or a key of the system) puts the window into full screen.
    window.setWindowState(Qt::WindowFullScreen);
    EXPECT_TRUE(layout.fullScreen);
    EXPECT_TRUE(window.menuBar()->isHidden());
    EXPECT_TRUE(window.statusBar()->isHidden());

    window.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(layout.fullScreen);
    EXPECT_FALSE(window.menuBar()->isHidden());
    EXPECT_FALSE(window.statusBar()->isHidden());

    // A change that is no full-screen change leaves the option and the bars alone.
    window.setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(layout.fullScreen);
    EXPECT_FALSE(window.menuBar()->isHidden());
}

TEST(MainWindowEvents, AStateChangeSchedulesTheCursorResetAndResizingOnlyPostponesAPendingOne)
{
    RegisteredEngine engine;
    MainWindow window;
    window.initialize();
    window.show();
    auto* timer = window.findChild<QTimer*>(QStringLiteral("cursorTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 250);
    // Showing reports the window's state once more, from the event queue.
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    timer->stop();

    window.resize(window.width() + 10, window.height());
    QApplication::sendPostedEvents();
    EXPECT_FALSE(timer->isActive()) << "a resize alone starts no reset";

    window.setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(timer->isActive());
    QSignalSpy fired(timer, &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fired.isEmpty(); }));
    EXPECT_EQ(fired.count(), 1);

    window.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(timer->isActive());
    const QSize sizes[] = {{500, 400}, {520, 410}, {540, 420}};
    for (const QSize& size : sizes) {
        window.resize(size);
        QApplication::sendPostedEvents();
        EXPECT_TRUE(timer->isActive()) << "a resize keeps the pending reset waiting";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired.count() == 2; }));
}

TEST(MainWindowEvents, TheStatusBarColoursFollowThePalette)
{
    MainWindow window;
    window.initialize();
    const QPalette original = QApplication::palette();
    struct Case
    {
        const char* what;
        QColor window;
        QColor dark;
        QString border;
    };
    const Case cases[] = {
        {"light", QColor(0xf0, 0xf0, 0xf0), QColor(0xa0, 0xa0, 0xa0), QStringLiteral("#a0a0a0")},
        // On a dark window colour the palette's Dark hardly shows: a fixed grey instead.
        {"dark", QColor(0x30, 0x30, 0x30), QColor(0x10, 0x10, 0x10), QStringLiteral("#585858")},
    };
    // Qt hands palette changes to the widgets only while its event loop runs; the test delivers
    // the window's own change events itself.
    for (QEvent::Type change : {QEvent::PaletteChange, QEvent::ThemeChange}) {
        for (const Case& c : cases) {
            QPalette palette = original;
            palette.setColor(QPalette::Window, c.window);
            palette.setColor(QPalette::Dark, c.dark);
            QApplication::setPalette(palette);
            window.statusBar()->setStyleSheet(QString());
            QEvent event(change);
            QCoreApplication::sendEvent(&window, &event);
            const QString sheet = window.statusBar()->styleSheet();
            EXPECT_TRUE(sheet.contains(QStringLiteral("background: %1;").arg(c.window.darker(105).name())))
                << c.what << " " << change << " " << sheet.toStdString();
            EXPECT_TRUE(sheet.contains(QStringLiteral("border-top: 1px solid %1;").arg(c.border))) << c.what << sheet.toStdString();
        }
    }
    QApplication::setPalette(original);
}

TEST(MainWindowEvents, StatusTipsNeedTheStatusBarSwitchedOn)
{
    RegisteredEngine engine;
    MainWindow window;
    window.initialize();
    for (bool on : {true, false}) {
        engine.options().windowLayout.windowVisibility.set(V::statusBar, on);
        window.statusBar()->clearMessage();
        QStatusTipEvent tip(QStringLiteral("Play the recording.\nMore"));
        EXPECT_TRUE(QCoreApplication::sendEvent(&window, &tip));
        EXPECT_EQ(window.statusBar()->currentMessage(), on ? QStringLiteral("Play the recording.") : QString()) << on;
        EXPECT_EQ(tip.isAccepted(), on);
    }
}

TEST(MainWindowEvents, TheBusyIndicatorShowsWhileAnyOperationRuns)
{
    MainWindow window;
    window.initialize();
    BusyIndicator* indicator = window.busyIndicator();
    ASSERT_NE(indicator, nullptr) << "the status bar brings its busy indicator";
    EXPECT_TRUE(indicator->isHidden());
    struct Step
    {
        bool begin;
        bool shown;
    };
    // An unmatched end must not make the next begin invisible.
    const Step steps[] = {{true, true}, {true, true}, {false, true}, {false, false}, {false, false}, {true, true}, {false, false}};
    int index = 0;
    for (const Step& step : steps) {
        if (step.begin)
            window.beginBusy();
        else
            window.endBusy();
        EXPECT_EQ(!indicator->isHidden(), step.shown) << "step " << index++;
    }
}

TEST(MainWindowEvents, AClickElsewhereEndsEditing)
{
    MainWindow window;
    window.initialize();
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 40, 100, 24);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    other->setFocusPolicy(Qt::NoFocus);
    other->setGeometry(10, 100, 100, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(edit->hasFocus()) << "a click inside keeps it";
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(other, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(edit->hasFocus());
}

TEST(MainWindowEvents, EscapeClosesTheActiveToolWindowUnlessAMenuIsOpen)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ModelessDialog dialog(&window);
    dialog.resize(200, 120);
    auto openDialog = [&] {
        dialog.show();
        dialog.activateWindow();
        ModelessDialog::bringToFront(&dialog);
        if (!QTest::qWaitForWindowExposed(&dialog))
            return false;
        // The test display has no window manager to activate it.
        QApplication::setActiveWindow(&dialog);
        return QApplication::activeWindow() == &dialog;
    };
    ASSERT_TRUE(openDialog());

    // A menu is open: Escape closes only the menu.
    QMenu* menu = window.contextMenu(CONTEXT_WAVEFORM);
    menu->popup(dialog.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 3000));
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 3000));
    EXPECT_TRUE(dialog.isVisible());

    // An editor open in a list of the window: Escape ends the editing only.
    auto* layout = new QVBoxLayout(&dialog);
    auto* tree = new QTreeWidget(&dialog);
    layout->addWidget(tree);
    auto* row = new QTreeWidgetItem(tree, {QStringLiteral("value")});
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    ASSERT_TRUE(openDialog());
    tree->editItem(row, 0);
    QWidget* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = QApplication::focusWidget()) && editor->parentWidget() == tree->viewport(); }, 3000));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }, 3000));
    EXPECT_TRUE(dialog.isVisible()) << "Escape in an item editor closed the window";

    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 3000));
}

// Return in a tool window's text field presses the window's default button (Export Now); the main
// window's Return hotkey (Play Selected Tones) behind it stays quiet. Without a default button the
// hotkey keeps the key, and in the main window it plays.
TEST(MainWindowEvents, ReturnInAToolWindowPressesItsDefaultButtonNotTheMainWindowsHotkey)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const HotkeyTable::HotkeyTableInstance savedKeys = HotkeyTable::getInstance();
    HotkeyTable::getInstance().setKeySequence(HotkeyTable::slotOfXmlName("Play Selected Tones"), 0,
                                              QKeySequence(Qt::Key_Return));
    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAction* play = window.action(MainWindow::ID_TOOLS_STARTTONEGENERATOR);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->shortcuts().contains(QKeySequence(Qt::Key_Return)));
    play->setEnabled(true);
    QSignalSpy played(play, &QAction::triggered);

    // A tool window, as the export windows are: the main window's shortcuts stay live in it.
    ModelessDialog dialog(&window, Qt::Tool);
    auto* layout = new QVBoxLayout(&dialog);
    auto* name = new QLineEdit(&dialog);
    auto* exportNow = new QPushButton(QStringLiteral("Export Now"), &dialog);
    layout->addWidget(name);
    layout->addWidget(exportNow);
    QSignalSpy exported(exportNow, &QPushButton::clicked);
    dialog.show();
    ModelessDialog::bringToFront(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The test display has no window manager to activate it.
    QApplication::setActiveWindow(&dialog);

    struct Case
    {
        const char* how;
        Qt::Key key;
        bool withDefaultButton;
        int exports;
        int plays;
    };
    const Case cases[] = {
        {"Return, default button", Qt::Key_Return, true, 1, 0},
        {"Enter, default button", Qt::Key_Enter, true, 1, 0},
        {"Return, no default button", Qt::Key_Return, false, 0, 1},
    };
    for (const Case& step : cases) {
        exportNow->setAutoDefault(step.withDefaultButton);
        exportNow->setDefault(step.withDefaultButton);
        name->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 3000)) << step.how;
        exported.clear();
        played.clear();
        play->setEnabled(true);
        QTest::keyClick(name, step.key, step.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(exported.count(), step.exports) << step.how;
        EXPECT_EQ(played.count(), step.plays) << step.how;
    }

    dialog.close();
    QApplication::setActiveWindow(&window);
    window.setFocus();
    played.clear();
    play->setEnabled(true);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(played.count(), 1) << "Return in the main window plays the selected tones";
    HotkeyTable::getInstance() = savedKeys;
}

} // namespace MainWindowEventsTest_detail
