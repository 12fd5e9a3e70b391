// The main window's tool dialogs and step menus on a real document (a WAV opened into a document
// view), under real input on the test display: the undo and redo buttons' drop-downs list the
// history and undo or redo the marked steps; the buttons themselves take one step; the Insert
// Silence command runs its dialog for the current document; Set Selection opens one tool window
// and activates it again. The tests run themselves again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/InsertSilenceDialog.h"
#include "dialogs/SetSelectionDialog.h"
#include "dialogs/UndoRedoMenu.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "views/document/TarveloView.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace MainWindowToolDialogsTests {

using DisplayChild::inChild;

constexpr int rate = 48000;
constexpr int fileFrames = 4800;

void runOnDisplay()
{
    DisplayChild::run();
}

class MainWindowToolDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        ToolbarTable::getInstance().rows = {{ToolbarElement(MainWindow::ID_EDIT_UNDO), ToolbarElement(MainWindow::ID_EDIT_REDO)}};
        const QString folder = TestEnv::makeTempDir(QStringLiteral("tooldialogs"));
        const std::string wavPath = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(wavPath, 1, fileFrames));
        window = std::make_unique<MainWindow>();
        window->initialize();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wavPath, nullptr, std::string()));
    }
    void TearDown() override
    {
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
        window.reset();
    }

    int frames() { return view->session()->getFileManager()->getFrameCount(); }
    QToolButton* button(int id)
    {
        for (QToolBar* bar : window->toolBarList())
            for (QAction* action : bar->actions())
                if (auto* menu = qobject_cast<UndoRedoMenu*>(action->menu()))
                    if ((menu->mode() != 0) == (id == MainWindow::ID_EDIT_REDO))
                        return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        return nullptr;
    }
    /// Opens the button's drop-down by its arrow, rests on a row and clicks it.
    void chooseSteps(QToolButton* tool, int row)
    {
        auto* menu = qobject_cast<UndoRedoMenu*>(tool->defaultAction()->menu());
        ASSERT_NE(menu, nullptr);
        // The button runs its menu in a loop of its own: the choice is made from inside it.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = QTest::qWaitFor([&] { return menu->isVisible(); }, 3000);
            if (!shown)
                return;
            EXPECT_TRUE(menu->summary()->text().isEmpty());
            QWidget* viewport = menu->list()->viewport();
            const QPoint target = menu->list()->visualItemRect(menu->list()->item(row)).center();
            QTest::mouseMove(viewport, target + QPoint(-6, 0));
            QTest::mouseMove(viewport, target);
            QTest::mouseClick(viewport, Qt::LeftButton, {}, target);
        });
        QTimer::singleShot(8000, menu, &QMenu::hide); // never left open by a failed step
        QTest::mouseClick(tool, Qt::LeftButton, {}, QPoint(tool->width() - 3, tool->height() / 2));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 3000));
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TarveloView> view;
};

TEST_F(MainWindowToolDialogsTest, TheUndoAndRedoDropDownsTakeTheMarkedStepsAndTheButtonsOne)
{
    if (!inChild())
        return runOnDisplay();
    QToolButton* undo = button(MainWindow::ID_EDIT_UNDO);
    QToolButton* redo = button(MainWindow::ID_EDIT_REDO);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    window->updateActionStates();
    EXPECT_FALSE(undo->isEnabled()) << "nothing to undo yet";
    // Three edits of different lengths: 0.01 s, 0.02 s, 0.04 s of silence at the start.
    for (double seconds : {0.01, 0.02, 0.04})
        view->session()->insertSilence(seconds);
    ASSERT_EQ(frames(), fileFrames + 3360);
    window->updateActionStates();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    auto* undoMenu = qobject_cast<UndoRedoMenu*>(undo->defaultAction()->menu());
    ASSERT_EQ(undoMenu->list()->count(), 3);

    chooseSteps(undo, 1); // the two newest edits
    EXPECT_EQ(frames(), fileFrames + 480);
    EXPECT_TRUE(redo->isEnabled());
    auto* redoMenu = qobject_cast<UndoRedoMenu*>(redo->defaultAction()->menu());
    EXPECT_EQ(undoMenu->list()->count(), 1);
    ASSERT_EQ(redoMenu->list()->count(), 2);

    chooseSteps(redo, 0); // the next one only
    EXPECT_EQ(frames(), fileFrames + 1440);

    // The button itself (left of its arrow) takes one step.
    QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(6, undo->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames() == fileFrames + 480; }, 3000));
    QTest::mouseClick(redo, Qt::LeftButton, {}, QPoint(6, redo->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames() == fileFrames + 1440; }, 3000));
}

TEST_F(MainWindowToolDialogsTest, InsertSilenceRunsItsDialogForTheCurrentDocument)
{
    if (!inChild())
        return runOnDisplay();
    engine.handle->getOptions().insertSilenceLength = 10.0;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<InsertSilenceDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QApplication::activeModalWidget()->close();
            return;
        }
        seen = QTest::qWaitForWindowExposed(dialog);
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_EQ(dialog->m_durationCtrl->text(), "00h00m10s.000");
        QLineEdit* text = dialog->m_durationCtrl->findChild<QLineEdit*>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        QTest::keyClick(dialog->m_durationCtrl, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->m_durationCtrl, QStringLiteral("00h00m00s.500"));
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    window->action(MainWindow::ID_EDIT_INSERTSILENCE)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(frames(), fileFrames + rate / 2);
    EXPECT_DOUBLE_EQ(engine.handle->getOptions().insertSilenceLength, 0.5);
    // The repeat command takes the stored length without asking.
    window->action(MainWindow::ID_EDIT_REINSERTSILENCE)->trigger();
    EXPECT_EQ(frames(), fileFrames + rate);
}

TEST_F(MainWindowToolDialogsTest, SetSelectionOpensOneToolWindowAndActivatesItAgain)
{
    if (!inChild())
        return runOnDisplay();
    EXPECT_EQ(window->setSelectionDialog(), nullptr);
    window->action(MainWindow::ID_EDIT_SETSELECTION)->trigger();
    SetSelectionDialog* first = window->setSelectionDialog();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    EXPECT_EQ(first->parentWidget(), window.get());
    window->action(MainWindow::ID_EDIT_SETSELECTION)->trigger();
    EXPECT_EQ(window->setSelectionDialog(), first);
    EXPECT_EQ(window->findChildren<SetSelectionDialog*>().size(), 1);
    first->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->setSelectionDialog() == nullptr; }, 3000))
        << "deleted on close";
}

} // namespace MainWindowToolDialogsTests
