// Menus driven by real input on the test display: a click opens a menu of the menu bar or a
// context menu, which refreshes the action states once per opening; a click on an entry runs its
// command once; resting on an entry shows its status tip. The tests run themselves again in a
// child process on the xcb platform (the executable's own tests run offscreen).
#include "common/DisplayChild.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace MenuInputTest_detail {

using DisplayChild::inChild;

void runOnDisplay()
{
    DisplayChild::run();
}

class InputWindow : public MainWindow
{
public:
    void updateActionStates() override
    {
        ++stateUpdates;
        MainWindow::updateActionStates();
    }
    void onEditGeneratesound() override { ++generateSound; }
    void onViewHideStaffView() override { ++hideStaffView; }
    int stateUpdates = 0;
    int generateSound = 0;
    int hideStaffView = 0;
};

QMenu* openBarMenu(InputWindow& window, int index)
{
    QAction* entry = window.menuBar()->actions().at(index);
    QTest::mouseClick(window.menuBar(), Qt::LeftButton, {}, window.menuBar()->actionGeometry(entry).center());
    QMenu* menu = entry->menu();
    return QTest::qWaitFor([&] { return menu->isVisible(); }, 5000) ? menu : nullptr;
}

// A menu takes the pointer as moved only past the drag distance from where it opened.
void restOn(QMenu* menu, QAction* action)
{
    const QPoint target = menu->actionGeometry(action).center();
    for (const QPoint& offset : {QPoint(-12, 0), QPoint(12, 0), QPoint(0, 0)})
        QTest::mouseMove(menu, target + offset);
}

void clickEntry(QMenu* menu, QAction* action)
{
    restOn(menu, action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

TEST(MenuInput, OpeningAMenuRefreshesTheStatesOnceAndAClickRunsTheCommandOnce)
{
    if (!inChild())
        return runOnDisplay();
    InputWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* file = window.menuBar()->actions().at(0)->menu();
    window.watchMenu(file); // a second registration adds nothing
    window.stateUpdates = 0;
    // The messages the status bar showed (the real pointer of the shared display may move on).
    QStringList shown;
    QObject::connect(window.statusBar(), &QStatusBar::messageChanged, [&](const QString& text) { shown.append(text); });

    for (int opening = 1; opening <= 2; ++opening) {
        QMenu* menu = openBarMenu(window, 0);
        ASSERT_EQ(menu, file) << opening;
        EXPECT_EQ(window.stateUpdates, opening);
        // Resting on an entry shows its tip in the status bar (Open: Save is hidden without a
        // document).
        QAction* save = window.action(MainWindow::ID_FILE_OPEN);
        // The pointer of the shared display may be moved by another client meanwhile: rest again.
        bool tipShown = false;
        for (int rest = 0; rest < 6 && !tipShown; ++rest) {
            restOn(menu, save);
            tipShown = QTest::qWaitFor([&] { return shown.contains(save->statusTip()); }, 500);
        }
        EXPECT_TRUE(tipShown)
            << shown.join(QLatin1Char('|')).toStdString();
        shown.clear();
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 3000));
    }

    QMenu* edit = openBarMenu(window, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(window.stateUpdates, 3);
    clickEntry(edit, window.action(MainWindow::ID_EDIT_GENERATESOUND));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.generateSound == 1; }, 3000));
    EXPECT_FALSE(edit->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.generateSound, 1);
}

TEST(MenuInput, AContextMenuRefreshesTheStatesAndItsEntryRunsTheSharedAction)
{
    if (!inChild())
        return runOnDisplay();
    InputWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.stateUpdates = 0;
    QMenu* staff = window.contextMenu(CONTEXT_STAFF_VIEW);
    staff->popup(window.mapToGlobal(QPoint(40, 60)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(staff));
    EXPECT_EQ(window.stateUpdates, 1);
    clickEntry(staff, window.action(MainWindow::ID_VIEW_HIDE_STAFF_VIEW));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.hideStaffView == 1; }, 3000));
    EXPECT_FALSE(staff->isVisible());
}

} // namespace MenuInputTest_detail
