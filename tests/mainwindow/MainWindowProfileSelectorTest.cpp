// The profile selector on the toolbar: the heading, then the profiles by category (read-only ones
// bold); choosing a profile with the mouse and keyboard applies it through the host, shows its name
// for the notice and the heading again afterwards; choosing the heading or a category applies
// nothing; a click on the notice ends it at once.
#include "common/DisplayChild.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"
#include "fakes/QuietMainWindowHost.h"
#include "mainwindow/ToolbarControls.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ToolbarTable.h"
#include "dialogs/ProfileList.h"
#include "widgets/FontStyleComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace MainWindowProfileSelectorTest_detail {

class ProfileHost : public QuietMainWindowHost
{
public:
    void applyProfile(SettingsSchema& profile) override
    {
        for (const auto& [name, schema] : settingsSchemaTable.schemas)
            if (&schema == &profile)
                applied.push_back(name);
        // Applying a profile rebuilds the toolbars, and with them the selector.
        if (window)
            window->rebuildToolbars();
    }
    std::vector<std::string> applied;
    MainWindow* window = nullptr;
};

// A table of three profiles: one in "Voice", one read-only without category, one padded name.
class ProfileTable
{
public:
    ProfileTable() : saved(settingsSchemaTable)
    {
        settingsSchemaTable.schemas.clear();
        settingsSchemaTable.categoryOrder.clear();
        settingsSchemaTable.categoryAtEnd.clear();
        settingsSchemaTable.schemas["Alto"].category = "Voice";
        settingsSchemaTable.schemas["Alto"].description = "For altos\nsecond line";
        settingsSchemaTable.schemas["Factory"].readOnly = true;
        settingsSchemaTable.schemas["  Padded  "];
    }
    ~ProfileTable() { settingsSchemaTable = saved; }

private:
    SettingsSchemaManager saved;
};

QStringList rowsOf(QComboBox* combo)
{
    QStringList rows;
    for (int i = 0; i < combo->count(); ++i)
        rows << combo->itemText(i);
    return rows;
}

TEST(ProfileSelector, ListsTheHeadingThenProfilesByCategoryAtTheRightEnd)
{
    RegisteredEngine engine;
    ProfileTable profiles;
    ToolbarTable::getInstance().rows = {{ToolbarElement(MainWindow::ID_FILE_NEW), ToolbarElement(CommandIds::separator),
                                         ToolbarElement(MainWindow::ID_TOOLS_SELECTPROFILE)}};
    MainWindow window;
    window.initialize();
    FontStyleComboBox* selector = window.toolbarControls().profileSelector;
    ASSERT_TRUE(selector);
    EXPECT_EQ(rowsOf(selector), (QStringList{"Settings Profiles", "Uncategorized", "  Padded  ", "Factory", "Voice", "Alto"}));
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_EQ(selector->toolTip(), QStringLiteral("Select Profile"));
    EXPECT_EQ(selector->maximumWidth(), 160);
    for (int heading : {0, 1, 4})
        EXPECT_TRUE(selector->itemData(heading, FontStyleComboBox::headingRole).toBool()) << heading;
    EXPECT_TRUE(selector->itemData(3, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(selector->itemData(2, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(selector->itemData(5, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(selector->itemData(5, ProfileList::noteRole).toString(), QStringLiteral("For altos"));

    // The trailing separator gave way to the spacer: New, spacer, selector.
    const QList<QAction*> items = window.toolBarList().first()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_FALSE(items[1]->isSeparator());
}

TEST(ProfileSelector, HeadingsApplyNothingAndTheNoticeEndsOnAClick)
{
    RegisteredEngine engine;
    ProfileTable profiles;
    ProfileHost host;
    ToolbarTable::getInstance().rows = {{ToolbarElement(MainWindow::ID_TOOLS_SELECTPROFILE)}};
    MainWindow window;
    host.window = &window;
    window.initialize();
    FontStyleComboBox* selector = window.toolbarControls().profileSelector;
    ASSERT_TRUE(selector);
    for (int heading : {0, 1, 4}) {
        selector->setCurrentIndex(heading);
        window.OnSelectProfile(heading);
    }
    EXPECT_TRUE(host.applied.empty());
    QApplication::processEvents();
    EXPECT_FALSE(window.isProfileNoticeShown());

    selector->setCurrentIndex(2);
    window.OnSelectProfile(2);
    EXPECT_EQ(host.applied, std::vector<std::string>{"  Padded  "});
    selector = window.toolbarControls().profileSelector; // rebuilt by the profile
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->currentIndex(), 2);
    QApplication::processEvents();
    ASSERT_TRUE(window.isProfileNoticeShown());
    QSystemTrayIcon* tray = window.toolbarControls().trayIcon;
    ASSERT_TRUE(tray);
    emit tray->messageClicked();
    EXPECT_FALSE(window.isProfileNoticeShown());
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_FALSE(tray->isVisible());
}

TEST(ProfileSelectorOnDisplay, ChoosingAProfileAppliesItAndTheHeadingReturnsAfterTwoSeconds)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    ProfileTable profiles;
    ProfileHost host;
    ToolbarTable::getInstance().rows = {{ToolbarElement(MainWindow::ID_FILE_NEW), ToolbarElement(MainWindow::ID_TOOLS_SELECTPROFILE)}};
    MainWindow window;
    host.window = &window;
    window.initialize();
    window.resize(600, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    FontStyleComboBox* selector = window.toolbarControls().profileSelector;
    ASSERT_TRUE(selector);

    // Open the list with the mouse, walk down to "Alto" (headings are skipped) and take it.
    QTest::mouseClick(selector, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selector->view()->isVisible(); }));
    QWidget* popup = selector->view();
    for (int i = 0; i < 8 && selector->view()->currentIndex().row() != 5; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    ASSERT_EQ(selector->view()->currentIndex().row(), 5);
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.applied.empty(); }));
    EXPECT_EQ(host.applied, std::vector<std::string>{"Alto"});
    selector = window.toolbarControls().profileSelector;
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->currentText(), QStringLiteral("Alto"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isProfileNoticeShown(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return selector->currentIndex() == 0; }, 3500));
    EXPECT_FALSE(window.isProfileNoticeShown());
    EXPECT_EQ(selector->currentText(), QStringLiteral("Settings Profiles"));
}

} // namespace MainWindowProfileSelectorTest_detail
