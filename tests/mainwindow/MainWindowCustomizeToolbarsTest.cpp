// Tools > Customize Toolbars on the real main window, with real input on the test display: the
// command opens the editor modally over the window; buttons clicked with the mouse add, move and
// delete elements; choosing a profile shows it at once; closing leaves the window's toolbars built
// from the edited profile, element by element. Screenshots of the editor in both schemes.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/customize/CustomizeToolbarsDialog.h"
#include "dialogs/customize/CustomizeToolbarsDialogForm.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ToolbarTable.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/CustomListWidget.h"
#include "widgets/FontStyleComboBox.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace MainWindowCustomizeToolbarsTest_detail {

using Ids = std::vector<std::vector<int>>;

void useProfiles(const Ids& mine)
{
    toolbarSchemaTable = ToolbarSchemaManager();
    ToolbarSchema own;
    for (const std::vector<int>& ids : mine) {
        own.table.rows.emplace_back();
        for (int id : ids)
            own.table.rows.back().emplace_back(id);
    }
    ToolbarSchema shipped;
    shipped.table.rows = {{ToolbarElement(MainWindow::ID_TOOLS_PLAY)}};
    shipped.readOnly = shipped.isDefault = true;
    toolbarSchemaTable.schemas["Mine"] = own;
    toolbarSchemaTable.schemas["Shipped"] = shipped;
    toolbarSchemaTable.builtInNames = {"Shipped"};
    toolbarSchemaTable.setCurrentSchema("Mine");
    ToolbarTable::getInstance() = own.table;
}

// The command ids of the actions of each toolbar of the window ("|" separators as 379).
Ids shownOnToolbars(MainWindow& window)
{
    Ids bars;
    for (QToolBar* bar : window.toolBarList()) {
        bars.emplace_back();
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                bars.back().push_back(379);
                continue;
            }
            for (int id = 0; id < MainWindow::actionIdCount; ++id)
                if (window.action(id) == action)
                    bars.back().push_back(id);
        }
    }
    return bars;
}

// Runs the toolbar command; `whileOpen` gets the modal editor, and the editor is closed afterwards
// as with the window's close button.
void runEditor(MainWindow& window, const std::function<void(CustomizeToolbarsDialog&)>& whileOpen)
{
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        auto* dialog = qobject_cast<CustomizeToolbarsDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->parentWidget(), &window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        whileOpen(*dialog);
        ran = true;
        dialog->close();
    });
    window.action(MainWindow::ID_TOOLS_CUSTOMIZE_TOOLBARS)->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
}

void keepScreenshot(QWidget& dialog, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        dialog.grab().save(folder + QLatin1Char('/') + name);
}

TEST(MainWindowCustomizeToolbars, EditsWithTheMouseEndUpOnTheWindowsToolbars)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    useProfiles({{MainWindow::ID_FILE_NEW, MainWindow::ID_FILE_OPEN}, {MainWindow::ID_TOOLS_PLAY}});
    MainWindow window;
    window.initialize();
    window.resize(1000, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(shownOnToolbars(window), (Ids{{MainWindow::ID_FILE_NEW, MainWindow::ID_FILE_OPEN}, {MainWindow::ID_TOOLS_PLAY}}));

    runEditor(window, [&](CustomizeToolbarsDialog& dialog) {
        Ui::CustomizeToolbarsDialog& ui = dialog.form();
        // Add "Save" below "Open": pick it on the left, click the arrow.
        clickRow(ui.m_currentCommands, 2);
        CustomListWidget* available = ui.m_availableCommands;
        clickRow(available, available->row(available->findElementItem(MainWindow::ID_FILE_SAVE, false)));
        click(ui.m_addCommand);
        // Move "Open" up before "New", then delete "Play" (the second row's only element).
        clickRow(ui.m_currentCommands, 2);
        click(ui.m_upButton);
        clickRow(ui.m_currentCommands, 5);
        click(ui.m_deleteButton);
        // The editor applies half a second after the last change; a starved process may take
        // several seconds to get there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.applyPending(); }, 10000));
        // Applied while the editor is still open.
        EXPECT_EQ(shownOnToolbars(window),
                  (Ids{{MainWindow::ID_FILE_OPEN, MainWindow::ID_FILE_NEW, MainWindow::ID_FILE_SAVE}}));
    });

    EXPECT_EQ(shownOnToolbars(window), (Ids{{MainWindow::ID_FILE_OPEN, MainWindow::ID_FILE_NEW, MainWindow::ID_FILE_SAVE}}))
        << "the second row is empty and has no toolbar";
    const ToolbarSchema& mine = toolbarSchemaTable.schemas.at("Mine");
    ASSERT_EQ(mine.table.rows.size(), 2u);
    EXPECT_TRUE(mine.table.rows[1].empty());
    EXPECT_EQ(toolbarSchemaTable.currentName, "Mine");
}

TEST(MainWindowCustomizeToolbars, AProfileChosenInTheEditorShowsAtOnceAndClosingWithoutEditsChangesNothing)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    useProfiles({{MainWindow::ID_FILE_NEW}});
    for (int theme : {1, 2}) {
        SCOPED_TRACE(theme);
        engine.options().iconTheme = theme;
        applyColorSchemeSetting();
        MainWindow window;
        window.initialize();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        runEditor(window, [&](CustomizeToolbarsDialog& dialog) {
            keepScreenshot(dialog, theme == 1 ? QStringLiteral("customize-toolbars-light.png")
                                              : QStringLiteral("customize-toolbars-dark.png"));
            FontStyleComboBox* combo = dialog.form().schemeListCombo;
            combo->setCurrentIndex(combo->findText(QStringLiteral("Shipped")));
            EXPECT_EQ(shownOnToolbars(window), (Ids{{MainWindow::ID_TOOLS_PLAY}}));
            combo->setCurrentIndex(combo->findText(QStringLiteral("Mine")));
            EXPECT_FALSE(dialog.applyPending());
        });
        EXPECT_EQ(shownOnToolbars(window), (Ids{{MainWindow::ID_FILE_NEW}}));
        EXPECT_EQ(toolbarSchemaTable.schemas.size(), 2u);
        EXPECT_EQ(toolbarSchemaTable.schemas.at("Mine").table.rows.size(), 1u);
    }
    engine.options().iconTheme = 0;
    applyColorSchemeSetting();
}

} // namespace MainWindowCustomizeToolbarsTest_detail
