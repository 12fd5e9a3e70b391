// Tools > Save Profile from the main window, under real input on the test display: the dialog
// stores the profile through the application, the toolbar's profile selector shows its heading and
// lists the new profile; asking for the advanced settings opens the profile manager over the
// window, and the shortcut given there to the profile activates it from the main window. The
// tests run themselves again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "dialogs/ModalStep.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"
#include "fakes/QuietMainWindowHost.h"
#include "mainwindow/ToolbarControls.h"
#include "views/document/MessageBoxAnswers.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ToolbarTable.h"
#include "Engine/settings/HotkeyTable.h"
#include "dialogs/ProfileManagerDlg.h"
#include "dialogs/SaveProfileDialog.h"
#include "widgets/FontStyleComboBox.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace MainWindowSaveProfileTests {

using DisplayChild::inChild;

class Host : public QuietMainWindowHost
{
public:
    void saveUserSettings() override { ++saves; }
    void storeSettingsInProfile(SettingsSchema& profile) override
    {
        profile.contentDescriptions[1] = "stored";
        ++stores;
    }
    void applyProfile(SettingsSchema& profile) override
    {
        for (const auto& [name, schema] : settingsSchemaTable.schemas)
            if (&schema == &profile)
                applied.push_back(name);
    }
    int saves = 0;
    int stores = 0;
    std::vector<std::string> applied;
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

TEST_F(MainWindowSaveProfile, AdvancedSettingsOpenTheProfileManagerWhoseShortcutActivatesTheProfile)
{
    if (!inChild())
        return DisplayChild::run();
    const HotkeyTable::HotkeyTableInstance savedHotkeys = HotkeyTable::getInstance();
    SettingsSchemaManager* const savedSource = hotkeySettingsSource;
    hotkeySettingsSource = &settingsSchemaTable;
    HotkeyTable::getInstance().clear();

    QWidget* parent = nullptr;
    QString shown;
    bool keyTaken = false;
    ModalStep::on<ProfileManagerDlg>([&](ProfileManagerDlg* dialog) {
        parent = dialog->parentWidget();
        shown = dialog->m_profileName->text();
        dialog->m_descriptionCtrl->setFocus();
        QTest::keyClicks(dialog->m_descriptionCtrl, QStringLiteral("for later"));
        dialog->m_hotkey->setFocus();
        QTest::keyClick(dialog->m_hotkey, Qt::Key_F8, Qt::ControlModifier);
        const int slot = HotkeyTable::getInstance().slotOfProfile("Later");
        keyTaken = QTest::qWaitFor(
            [slot] { return HotkeyTable::getInstance().keySequence(slot, 0) == QKeySequence(QStringLiteral("Ctrl+F8")); },
            3000);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    saveProfile([](SaveProfileDialog* dialog) {
        typeName(dialog, QStringLiteral("Later"));
        QTest::mouseClick(dialog->m_advancedButton, Qt::LeftButton);
    });
    EXPECT_EQ(parent, window.get());
    EXPECT_EQ(shown, "Later");
    EXPECT_TRUE(keyTaken);
    ASSERT_EQ(settingsSchemaTable.schemas.count("Later"), 1U);
    EXPECT_EQ(settingsSchemaTable.schemas["Later"].description, "for later") << "published when the manager closed";
    EXPECT_EQ(host.stores, 0);
    EXPECT_TRUE(selectorRows().contains("Later"));
    EXPECT_EQ(selector()->currentIndex(), 0);

    // The profile's shortcut, pressed on the main window, activates the profile.
    QApplication::setActiveWindow(window.get());
    window->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(host.applied, std::vector<std::string>({"Later"}));

    HotkeyTable::getInstance() = savedHotkeys;
    hotkeySettingsSource = savedSource;
}

} // namespace MainWindowSaveProfileTests
