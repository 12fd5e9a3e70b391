// Tools > Save Profile from the main window, under real input on the test display: the dialog
// stores the profile through the application, the toolbar's profile selector shows its heading and
// lists the new profile; asking for the advanced settings hands over to the profile manager. The
// tests run themselves again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "dialogs/ModalStep.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/ToolbarControls.h"
#include "views/document/MessageBoxAnswers.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ToolbarTable.h"
#include "dialogs/SaveProfileDialog.h"
#include "widgets/FontStyleComboBox.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace MainWindowSaveProfileTests {

using DisplayChild::inChild;

class Host : public MainWindowHost
{
public:
    Host() { MainWindowHost::setInstance(this); }
    ~Host() override { MainWindowHost::setInstance(nullptr); }
    QStringList takeStartupFiles() override { return {}; }
    QString startFolder() const override { return QString(); }
    void setMainWindow(MainWindow*) override {}
    bool allowsMainWindowInit() const override { return true; }
    void onPostStartup() override {}
    void saveUserSettings() override { ++saves; }
    void storeSettingsInProfile(SettingsSchema& profile) override
    {
        profile.contentDescriptions[1] = "stored";
        ++stores;
    }
    int saves = 0;
    int stores = 0;
};

class MainWindowSaveProfile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        saved = settingsSchemaTable;
        settingsSchemaTable = SettingsSchemaManager();
        settingsSchemaTable.schemas["Alto"].category = "Voice";
        ToolbarTable::getInstance().rows = {{ToolbarElement(MainWindow::ID_TOOLS_SELECTPROFILE)}};
        window = std::make_unique<MainWindow>();
        window->initialize();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        if (!inChild())
            return;
        window.reset();
        settingsSchemaTable = saved;
    }
    FontStyleComboBox* selector() { return window->toolbarControls().profileSelector; }
    QStringList selectorRows()
    {
        QStringList rows;
        for (int row = 0; row < selector()->count(); ++row)
            rows << selector()->itemText(row);
        return rows;
    }
    /// Triggers the command; `steps` drive the dialog.
    void saveProfile(std::function<void(SaveProfileDialog*)> steps)
    {
        ModalStep::on<SaveProfileDialog>(std::move(steps));
        window->actionForCommand(MainWindow::ID_TOOLS_SAVEPROFILES)->trigger();
    }
    static void typeName(SaveProfileDialog* dialog, const QString& name)
    {
        QLineEdit* edit = dialog->schemeList->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
    }

    RegisteredEngine engine;
    Host host;
    SettingsSchemaManager saved;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowSaveProfile, TheStoredProfileIsListedUnderTheSelectorsHeading)
{
    if (!inChild())
        return DisplayChild::run();
    ASSERT_TRUE(selector());
    ASSERT_FALSE(selectorRows().contains("Choir"));
    selector()->setCurrentIndex(2);
    MessageBoxAnswers answers({QMessageBox::Ok});
    QWidget* parent = nullptr;
    saveProfile([&](SaveProfileDialog* dialog) {
        parent = dialog->parentWidget();
        typeName(dialog, QStringLiteral("Choir"));
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    EXPECT_EQ(parent, window.get());
    EXPECT_EQ(answers.titles, QStringList({"Success"}));
    ASSERT_EQ(settingsSchemaTable.schemas.count("Choir"), 1U);
    EXPECT_EQ(settingsSchemaTable.schemas["Choir"].contentDescriptions[1], "stored");
    EXPECT_EQ(host.stores, 1);
    EXPECT_EQ(host.saves, 1);
    ASSERT_TRUE(selector());
    EXPECT_TRUE(selectorRows().contains("Choir")) << selectorRows().join('|').toStdString();
    EXPECT_EQ(selector()->currentIndex(), 0);

    // Closing the dialog stores nothing; the selector still shows its heading.
    selector()->setCurrentIndex(2);
    saveProfile([](SaveProfileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(selector()->currentIndex(), 0);
}

TEST_F(MainWindowSaveProfile, AdvancedSettingsHandOverToTheProfileManager)
{
    if (!inChild())
        return DisplayChild::run();
    LogCapture log;
    saveProfile([](SaveProfileDialog* dialog) {
        typeName(dialog, QStringLiteral("Later"));
        QTest::mouseClick(dialog->m_advancedButton, Qt::LeftButton);
    });
    EXPECT_EQ(settingsSchemaTable.schemas.count("Later"), 1U);
    EXPECT_EQ(host.stores, 0);
    EXPECT_TRUE(log.text().contains("profile manager")) << log.text().toStdString();
    EXPECT_TRUE(selectorRows().contains("Later"));
}

} // namespace MainWindowSaveProfileTests
