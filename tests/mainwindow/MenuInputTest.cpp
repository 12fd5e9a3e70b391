// Menus driven by real input on the test display: a click opens a menu of the menu bar or a
// context menu, which refreshes the action states once per opening; a click on an entry runs its
// command once; resting on an entry shows its status tip. The tests run themselves again in a
// child process on the xcb platform (the executable's own tests run offscreen).
#include "app/X11Windows.h"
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

bool inChild()
{
    return qEnvironmentVariableIsSet("LUMAREL_MENU_INPUT_CHILD");
}

// Parent side: runs the current test in a child on the test display and expects it to pass.
void runOnDisplay()
{
    bool display = false;
    for (int attempt = 0; attempt < 20 && !display; ++attempt) {
        display = X11Windows().available();
        if (!display)
            QThread::msleep(50);
    }
    if (!display)
        GTEST_SKIP() << "no test display (DISPLAY unset or not reachable)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LUMAREL_MENU_INPUT_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QString output;
    bool finished = false;
    // Xvfb now and then refuses a connection made while other clients close theirs.
    for (int attempt = 0; attempt < 3; ++attempt) {
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
        finished = child.waitForFinished(120000);
        output = QString::fromLocal8Bit(child.readAll());
        if (!output.contains(QStringLiteral("could not connect to display")))
            break;
        QThread::msleep(200);
    }
    ASSERT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) << output.toStdString();
    ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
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
        // Resting on an entry shows its tip in the status bar.
        QAction* save = window.action(MainWindow::ID_FILE_SAVE);
        restOn(menu, save);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.contains(save->statusTip()); }, 3000))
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
