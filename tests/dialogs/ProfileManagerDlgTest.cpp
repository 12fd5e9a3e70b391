// The profile manager under real input on the test display, over the global settings-profile
// table and hotkey table: the shown profile's details, "Save profile" publishing the edited
// description and the checked kinds, create / rename / copy / delete, read-only profiles refusing
// edits, a shortcut given to a profile, and the export of a profile to a file and its import (a
// file that is no profile is refused). The display tests run themselves again in a child process
// on the xcb platform; with LUMAREL_SCREENSHOT_DIR set the light and dark grabs are kept there.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "dialogs/ProfileManagerDlg.h"
#include "dialogs/SaveSchemaDialog.h"
#include "views/document/MessageBoxAnswers.h"
#include "widgets/ClickableLabel.h"
#include "widgets/ColorSchemeSetting.h"

#include "Engine/settings/ProfileContentKinds.h"
#include "core/StringTableQt.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace ProfileManagerDlgTests {

using DisplayChild::inChild;

constexpr long long bit(int type)
{
    return 1LL << type;
}

class ProfileManagerDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        savedProfiles = settingsSchemaTable;
        savedHotkeys = HotkeyTable::getInstance();
        savedSchemes = hotkeySchemaTable;
        savedSource = hotkeySettingsSource;
        hotkeySettingsSource = &settingsSchemaTable;
        HotkeyTable::getInstance().clear();
        hotkeySchemaTable = HotkeySchemaManager();
        hotkeySchemaTable.schemas["Standard"].readOnly = true;
        hotkeySchemaTable.setCurrentSchema("Standard");

        SettingsSchemaManager& table = settingsSchemaTable;
        table = SettingsSchemaManager();
        SettingsSchema& factory = table.schemas["Factory"];
        factory.readOnly = true;
        factory.isDefault = true;
        factory.category = "Built-in";
        factory.includedContent = bit(0) | bit(1);
        table.builtInNames = {"Factory"};
        SettingsSchema& alto = table.schemas["Alto"];
        alto.category = "Voice";
        alto.description = "For altos\nsecond line";
        alto.includedContent = bit(0) | bit(6);
        alto.contentDescriptions[0] = "Log scale";
        table.schemas["Bass"];
        table.setCurrentSchema("Alto");
    }
    void TearDown() override
    {
        if (!inChild())
            return;
        settingsSchemaTable = savedProfiles;
        HotkeyTable::getInstance() = savedHotkeys;
        hotkeySchemaTable = savedSchemes;
        hotkeySettingsSource = savedSource;
    }

    std::unique_ptr<ProfileManagerDlg> open()
    {
        auto dialog = std::make_unique<ProfileManagerDlg>();
        dialog->applyProfile = [this](SettingsSchema& profile) { applied.push_back(profile.description); };
        dialog->storeSettingsInProfile = [this](SettingsSchema& profile) {
            stored.push_back(profile.includedContent);
            profile.contentDescriptions[1] = "stored";
            profile.tag = "tag-1";
        };
        dialog->saveUserSettings = [this] { ++saves; };
        dialog->applyHotkeys = [this] { ++hotkeyApplies; };
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    /// Picks the list row showing `text` from the profile combo's popup with the mouse.
    static void pick(ProfileManagerDlg* dialog, const QString& text)
    {
        FontStyleComboBox* list = dialog->schemeList;
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QModelIndex index = list->model()->index(list->findText(text, Qt::MatchExactly), 0);
        ASSERT_TRUE(index.isValid()) << text.toStdString();
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->window()->isVisible(); })) << "the popup closes";
    }
    static QStringList listed(ProfileManagerDlg* dialog)
    {
        QStringList rows;
        for (int row = 0; row < dialog->schemeList->count(); ++row)
            rows << dialog->schemeList->itemText(row);
        return rows;
    }
    static void clickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QTest::keyClick(list, Qt::Key_Space);
    }
    /// Answers the next schema save dialog: types `name`, picks the rename or copy action, OK.
    static void answerSaveDialog(const QString& name, bool rename)
    {
        ModalStep::on<SaveSchemaDialog>([name, rename](SaveSchemaDialog* d) {
            d->m_schemaName->setFocus();
            QTest::keyClick(d->m_schemaName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d->m_schemaName, name);
            if (!d->m_groupBox->isHidden())
                ModalStep::clickIndicator(rename ? d->m_renameAction : d->m_copyAction);
            QTest::keyClick(d->m_schemaName, Qt::Key_Return);
        });
    }

    StringTableQt texts;
    SettingsSchemaManager savedProfiles;
    HotkeyTable::HotkeyTableInstance savedHotkeys;
    HotkeySchemaManager savedSchemes;
    SettingsSchemaManager* savedSource = nullptr;
    std::vector<std::string> applied;
    std::vector<long long> stored;
    int saves = 0;
    int hotkeyApplies = 0;
};

TEST_F(ProfileManagerDlgTest, ShowsTheProfileAndSaveProfilePublishesTheEdits)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Profile Settings");
    EXPECT_EQ(listed(dialog.get()),
              QStringList({"Built-in", "  Factory", "Voice", "  Alto", "uncategorized", "  Bass"}));
    EXPECT_EQ(dialog->m_profileName->text(), "Alto");
    EXPECT_EQ(dialog->m_categoryCtrl->currentText(), "Voice");
    EXPECT_EQ(dialog->m_descriptionCtrl->toPlainText(), "For altos\nsecond line");
    const int altoRow = dialog->schemeList->findText(QStringLiteral("  Alto"));
    EXPECT_EQ(dialog->schemeList->itemData(altoRow, FontStyleComboBox::detailRole).toString(), "For altos");
    QStringList rows;
    for (int row = 0; row < dialog->m_properties->count(); ++row)
        rows << dialog->m_properties->item(row)->text();
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows[0], "Time Zoom");
    EXPECT_EQ(rows[5], "Frequency Scale: Log scale");
    EXPECT_EQ(rows[14], QString::fromStdString(contentKindDisplayText(17)));
    EXPECT_EQ(dialog->m_properties->item(5)->checkState(), Qt::Checked);
    EXPECT_TRUE(dialog->m_newProfileCombo->isHidden());
    EXPECT_TRUE(dialog->m_profileName->isReadOnly());

    // Edit the description, tick "Time Zoom" and save: the global table has it all.
    dialog->m_descriptionCtrl->setFocus();
    QTest::keyClick(dialog->m_descriptionCtrl, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(dialog->m_descriptionCtrl, QStringLiteral(" and mezzos"));
    clickRow(dialog->m_properties, 0);
    MessageBoxAnswers answers({QMessageBox::Ok});
    QTest::mouseClick(dialog->m_writeSettingsToProfileButton, Qt::LeftButton);
    EXPECT_EQ(answers.titles, QStringList({"Success"}));
    EXPECT_EQ(answers.texts, QStringList({"The current settings were saved into the profile\n\"Alto\"."}));
    const SettingsSchema& alto = settingsSchemaTable.schemas["Alto"];
    EXPECT_EQ(alto.description, "For altos\nsecond line and mezzos");
    EXPECT_EQ(alto.descriptionSource, alto.description);
    EXPECT_EQ(stored, std::vector<long long>({bit(0) | bit(1)})) << "\"All user settings\" is not offered and dropped";
    EXPECT_EQ(alto.includedContent, bit(0) | bit(1));
    EXPECT_EQ(alto.tag, "tag-1");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(hotkeyApplies, 1);
    EXPECT_EQ(dialog->m_properties->item(0)->text(), "Time Zoom: stored") << "the rows show the new descriptions";

    // A profile without a category of its own shows the default category of its checked kinds.
    pick(dialog.get(), QStringLiteral("  Bass"));
    EXPECT_EQ(dialog->m_categoryCtrl->currentText(), "");
    clickRow(dialog->m_properties, 0);
    clickRow(dialog->m_properties, 5);
    EXPECT_EQ(dialog->m_categoryCtrl->currentText(),
              QString::fromStdString(describeContentKinds(bit(0) | bit(1))));
    for (int row : {1, 2})
        clickRow(dialog->m_properties, row);
    EXPECT_EQ(dialog->m_categoryCtrl->currentText(), QString::fromStdString(describeContentKinds(~0LL)));
    // Alto keeps its own category whatever is checked.
    pick(dialog.get(), QStringLiteral("  Alto"));
    clickRow(dialog->m_properties, 2);
    EXPECT_EQ(dialog->m_categoryCtrl->currentText(), "Voice");

    // Activate applies the shown profile at once.
    answers.add(QMessageBox::Ok);
    QTest::mouseClick(dialog->m_activateProfileButton, Qt::LeftButton);
    EXPECT_EQ(answers.texts.last(), "The settings from the profile \"Alto\" were applied.");
    EXPECT_EQ(applied, std::vector<std::string>({"For altos\nsecond line and mezzos"}));
}

TEST_F(ProfileManagerDlgTest, CreateRenameCopyAndDeleteReachTheGlobalTableWhenTheDialogEnds)
{
    if (!inChild())
        return DisplayChild::run();
    settingsSchemaTable.schemas["New profile"];
    auto dialog = open();

    QString proposed;
    ModalStep::on<SaveSchemaDialog>([&proposed](SaveSchemaDialog* d) {
        proposed = d->m_schemaName->text();
        QTest::keyClicks(d->m_schemaDescription, QStringLiteral("fresh"));
        QTest::keyClick(d->m_schemaName, Qt::Key_Return);
    });
    QTest::mouseClick(dialog->createSchemeButton, Qt::LeftButton);
    EXPECT_EQ(proposed, "New profile1");
    EXPECT_EQ(dialog->m_profileName->text(), "New profile1");
    EXPECT_EQ(dialog->m_descriptionCtrl->toPlainText(), "fresh");
    EXPECT_EQ(settingsSchemaTable.schemas.count("New profile1"), 0U) << "the working copy only";

    // Rename Alto to Soprano; copy it to Soprano copy.
    pick(dialog.get(), QStringLiteral("  Alto"));
    answerSaveDialog(QStringLiteral("Soprano"), true);
    QTest::mouseClick(dialog->saveSchemeButton, Qt::LeftButton);
    EXPECT_EQ(dialog->m_profileName->text(), "Soprano");
    answerSaveDialog(QStringLiteral("Soprano copy"), false);
    QTest::mouseClick(dialog->saveSchemeButton, Qt::LeftButton);
    EXPECT_EQ(dialog->m_profileName->text(), "Soprano copy");
    EXPECT_EQ(dialog->table.schemas.count("Alto"), 0U);
    EXPECT_EQ(dialog->table.schemas.at("Soprano copy").description, dialog->table.schemas.at("Soprano").description);
    EXPECT_EQ(dialog->table.schemas.at("Soprano copy").category, "Voice");

    // Delete asks nothing and releases the profile's hotkey slot; the previous profile shows.
    HotkeyTable::HotkeyTableInstance& hotkeys = HotkeyTable::getInstance();
    ASSERT_NE(hotkeys.slotOfProfile("Soprano copy"), HotkeyTable::noSlot);
    MessageBoxAnswers none;
    QTest::mouseClick(dialog->deleteSchemeButton, Qt::LeftButton);
    EXPECT_TRUE(none.titles.isEmpty());
    EXPECT_EQ(hotkeys.slotOfProfile("Soprano copy"), HotkeyTable::noSlot);
    EXPECT_EQ(dialog->m_profileName->text(), "Soprano");

    // Escape ends the dialog; the working copy is published and the hotkeys applied again.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(hotkeyApplies, 1);
    EXPECT_EQ(saves, 0) << "the user settings file is written only by Save profile";
    std::vector<std::string> names;
    for (const auto& entry : settingsSchemaTable.schemas)
        names.push_back(entry.first);
    EXPECT_EQ(names, std::vector<std::string>({"Bass", "Factory", "New profile", "New profile1", "Soprano"}));
    EXPECT_EQ(settingsSchemaTable.schemas["New profile1"].description, "fresh");
}

TEST_F(ProfileManagerDlgTest, ReadOnlyProfilesRefuseEdits)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = open();
    const auto editable = [&dialog] {
        return dialog->m_descriptionCtrl->isEnabled() && dialog->m_properties->isEnabled() &&
               dialog->m_categoryCtrl->isEnabled() && dialog->m_writeSettingsToProfileButton->isEnabled() &&
               dialog->deleteSchemeButton->isEnabled();
    };
    EXPECT_TRUE(editable());

    // The built-in profile: everything locked, its read-only box checked and disabled.
    pick(dialog.get(), QStringLiteral("  Factory"));
    EXPECT_FALSE(editable());
    EXPECT_TRUE(dialog->isReadOnlyCheckbox->isChecked());
    EXPECT_FALSE(dialog->isReadOnlyCheckbox->isEnabled());
    EXPECT_TRUE(dialog->saveSchemeButton->isEnabled()) << "it can still be copied";
    EXPECT_TRUE(dialog->m_exportToFileButton->isEnabled());

    // A profile made read-only by the user; Save profile and Delete do nothing.
    pick(dialog.get(), QStringLiteral("  Bass"));
    ModalStep::clickIndicator(dialog->isReadOnlyCheckbox);
    EXPECT_TRUE(dialog->table.schemas.at("Bass").readOnly);
    EXPECT_FALSE(editable());
    EXPECT_EQ(dialog->m_profileName->text(), "Bass");
    MessageBoxAnswers none;
    dialog->onWriteSettingsToProfile();
    dialog->onDelete();
    EXPECT_TRUE(none.titles.isEmpty());
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(dialog->table.schemas.count("Bass"), 1U);
    const int bassRow = dialog->schemeList->findText(QStringLiteral("  Bass"));
    EXPECT_TRUE(dialog->schemeList->itemData(bassRow, Qt::FontRole).value<QFont>().bold());

    ModalStep::clickIndicator(dialog->isReadOnlyCheckbox);
    EXPECT_FALSE(dialog->table.schemas.at("Bass").readOnly);
    EXPECT_TRUE(editable());
}

TEST_F(ProfileManagerDlgTest, AShortcutGoesIntoTheHotkeyTableAndLeavesOtherCommands)
{
    if (!inChild())
        return DisplayChild::run();
    HotkeyTable::HotkeyTableInstance& hotkeys = HotkeyTable::getInstance();
    const int newSlot = HotkeyTable::slotOfXmlName("New");
    hotkeys.setKeySequence(newSlot, 0, QKeySequence(QStringLiteral("Ctrl+F7")));
    auto dialog = open();
    const int slot = hotkeys.slotOfProfile("Alto");
    ASSERT_GE(slot, HotkeyTable::firstProfileSlot);
    ASSERT_LE(slot, HotkeyTable::lastProfileSlot);
    EXPECT_TRUE(dialog->m_hotkey->keySequence().isEmpty());

    dialog->m_hotkey->setFocus();
    QTest::keyClick(dialog->m_hotkey, Qt::Key_F7, Qt::ControlModifier);
    const QKeySequence typed(QStringLiteral("Ctrl+F7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys.keySequence(slot, 0) == typed; }))
        << hotkeys.keySequence(slot, 0).toString().toStdString();
    EXPECT_TRUE(hotkeys.keySequence(newSlot, 0).isEmpty()) << "the key left the command that had it";
    // The built-in scheme is read-only: the keys went into a writable copy that is now current.
    EXPECT_EQ(hotkeySchemaTable.currentName, "Standard1");
    EXPECT_EQ(hotkeySchemaTable.schemas.at("Standard1").table.keySequence(slot, 0),
              QKeySequence(QStringLiteral("Ctrl+F7")));
    EXPECT_TRUE(hotkeySchemaTable.schemas.at("Standard").table.keySequence(slot, 0).isEmpty());

    // Another profile gets a slot of its own; Alto shows its key again when picked.
    pick(dialog.get(), QStringLiteral("  Bass"));
    EXPECT_TRUE(dialog->m_hotkey->keySequence().isEmpty());
    EXPECT_NE(hotkeys.slotOfProfile("Bass"), slot);
    pick(dialog.get(), QStringLiteral("  Alto"));
    EXPECT_EQ(dialog->m_hotkey->keySequence(), QKeySequence(QStringLiteral("Ctrl+F7")));

    QTest::mouseClick(dialog->m_clearKeyButton, Qt::LeftButton);
    EXPECT_TRUE(hotkeys.keySequence(slot, 0).isEmpty());
    EXPECT_EQ(hotkeySchemaTable.currentName, "Standard1") << "a writable scheme takes further edits in place";
    EXPECT_TRUE(hotkeySchemaTable.schemas.at("Standard1").table.keySequence(slot, 0).isEmpty());
}

TEST_F(ProfileManagerDlgTest, AnExportedProfileImportsWithTheSameContent)
{
    if (!inChild())
        return DisplayChild::run();
    const QString folder = TestEnv::makeTempDir(QStringLiteral("profileexport"));
    const QString path = folder + QStringLiteral("/alto.lmxp");
    SettingsSchema& source = settingsSchemaTable.schemas["Alto"];
    source.tag = "alto-tag";
    Profile document(false);
    ASSERT_TRUE(document.loadFromString("<Harvelin><LinLog scaleMode=\"1\"/></Harvelin>"));
    source.profile = document;

    auto dialog = open();
    MessageBoxAnswers answers({QMessageBox::Ok});
    ModalStep::answerFileDialog(path);
    QTest::mouseClick(dialog->m_exportToFileButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.titles.size() == 1; }));
    EXPECT_EQ(answers.titles.first(), "Success");
    EXPECT_EQ(answers.texts.first(), QStringLiteral("The profile \"Alto\" was written to the file\n\"%1\".").arg(path));
    ASSERT_TRUE(QFile::exists(path));

    // Into a fresh table: one read-only profile with the exported content.
    SettingsSchemaManager fresh;
    ASSERT_TRUE(ProfileManagerDlg::importProfileFile(path.toUtf8().constData(), fresh, false));
    ASSERT_EQ(fresh.schemas.count("Alto"), 1U);
    const SettingsSchema& imported = fresh.schemas.at("Alto");
    EXPECT_EQ(fresh.currentName, "Alto");
    EXPECT_TRUE(imported.readOnly);
    EXPECT_EQ(imported.category, "Voice");
    EXPECT_EQ(imported.description, "For altos\nsecond line");
    EXPECT_EQ(imported.includedContent, source.includedContent);
    EXPECT_EQ(imported.contentDescriptions[0], "Log scale");
    EXPECT_EQ(imported.tag, "alto-tag");
    ASSERT_TRUE(imported.profile.hasDocument());
    EXPECT_EQ(imported.profile.rootElement().findChild("LinLog").findAttribute("scaleMode").value(), "1");

    // Again: the tag selects the stored profile. Without the tag, the taken name gets a number.
    fresh.setCurrentSchema("");
    fresh.schemas["Other"];
    fresh.setCurrentSchema("Other");
    ASSERT_TRUE(ProfileManagerDlg::importProfileFile(path.toUtf8().constData(), fresh, false));
    EXPECT_EQ(fresh.schemas.size(), 2U);
    EXPECT_EQ(fresh.currentName, "Alto");
    fresh.schemas.at("Alto").tag.clear();
    ASSERT_TRUE(ProfileManagerDlg::importProfileFile(path.toUtf8().constData(), fresh, false));
    EXPECT_EQ(fresh.currentName, "Alto1");
    EXPECT_TRUE(fresh.schemas.at("Alto1").readOnly);

    // A file that is no profile: reported, and the table stays as it was.
    const QString notAProfile = folder + QStringLiteral("/notes.lmxp");
    {
        QFile file(notAProfile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("These are my singing notes, not settings.\n");
    }
    const std::size_t before = dialog->table.schemas.size();
    const std::string current = dialog->table.currentName;
    MessageBoxAnswers refused({QMessageBox::Ok});
    ModalStep::answerFileDialog(notAProfile);
    QTest::mouseClick(dialog->m_importFromFileButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&refused] { return refused.titles.size() == 1; }));
    EXPECT_EQ(refused.titles.first(), "Error");
    EXPECT_EQ(refused.texts.first(), QStringLiteral("The file %1 could not be loaded.").arg(notAProfile));
    EXPECT_EQ(dialog->table.schemas.size(), before);
    EXPECT_EQ(dialog->table.currentName, current);

    // Through the dialog's own Import button the exported file selects Alto by its tag.
    pick(dialog.get(), QStringLiteral("  Bass"));
    MessageBoxAnswers imported2({QMessageBox::Ok});
    ModalStep::answerFileDialog(path);
    QTest::mouseClick(dialog->m_importFromFileButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&imported2] { return imported2.titles.size() == 1; }));
    EXPECT_EQ(imported2.texts.first(), "Successfully imported the profile\n\"Alto\".");
    EXPECT_EQ(dialog->table.schemas.size(), before);
    EXPECT_EQ(dialog->m_profileName->text(), "Alto");
}

// Damaged and hostile profile files: a file the loader cannot take is reported (or, empty, silently
// refused) and leaves the table as it was; a well-formed file with odd values is stored read-only
// under a free name, its values kept as text for the records to clamp when it is applied.
TEST(ProfileManagerDlgImport, DamagedAndHostileFilesLeaveTheTableOrAreStoredReadOnly)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("profileimport"));
    const std::string valid = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin releaseVersion=\"7\" "
                              "name=\"Alto\" tag=\"t1\" included=\"1\"><LinLog scaleMode=\"1\"/></Harvelin>";
    struct Case
    {
        const char* what;
        std::string bytes;
        bool imported;
        bool reported;   // the "could not be loaded" box
        const char* stored; // the name stored under, when imported
    };
    const Case cases[] = {
        {"truncated", valid.substr(0, valid.size() / 2), false, true, nullptr},
        {"empty", std::string(), false, false, nullptr},
        {"wrong root", "<Options numUndoSteps=\"5\"/>", false, true, nullptr},
        {"newer format", "<Harvelin releaseVersion=\"99\" name=\"X\"/>", false, true, nullptr},
        {"not XML", "\x01\x02 binary", false, true, nullptr},
        {"huge", "<Harvelin>" + std::string(XmlDocument::maxInputBytes + 16, ' ') + "</Harvelin>", false, true, nullptr},
        {"taken name, non-finite numbers", "<Harvelin name=\"Alto\" included=\"1e999\"><LinLog requiredMin=\"nan\" "
                                           "requiredMax=\"inf\"/></Harvelin>", true, false, "Alto1"},
        {"every kind, all user settings", "<Harvelin name=\"Everything\" included=\"-1\"><Options numUndoSteps=\"-5\"/>"
                                          "</Harvelin>", true, false, "Everything"},
        {"no name, a path as tag", "<Harvelin tag=\"../../etc\"/>", true, false, "New profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder + QStringLiteral("/case.lmxp");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        }
        SettingsSchemaManager table;
        table.schemas["Alto"].readOnly = false;
        table.setCurrentSchema("Alto");
        MessageBoxAnswers answers({QMessageBox::Ok});
        EXPECT_EQ(ProfileManagerDlg::importProfileFile(path.toUtf8().constData(), table, false), c.imported);
        EXPECT_EQ(answers.titles, c.reported ? QStringList({"Error"}) : QStringList());
        if (!c.imported) {
            EXPECT_EQ(table.schemas.size(), 1U);
            EXPECT_EQ(table.currentName, "Alto");
            continue;
        }
        EXPECT_EQ(table.schemas.size(), 2U);
        EXPECT_EQ(table.currentName, c.stored);
        ASSERT_EQ(table.schemas.count(c.stored), 1U);
        EXPECT_TRUE(table.schemas.at(c.stored).readOnly);
        EXPECT_FALSE(table.schemas.at("Alto").readOnly) << "the profile of the taken name is untouched";
    }
}

TEST_F(ProfileManagerDlgTest, ScreenshotsInTheLightAndTheDarkScheme)
{
    if (!inChild())
        return DisplayChild::run();
    using Scheme = ColorSchemeService::Scheme;
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        auto dialog = open();
        dialog->move(20, 20);
        QTest::qWait(250);
        const QImage grab = dialog->screen()->grabWindow(dialog->winId()).toImage();
        ASSERT_FALSE(grab.isNull());
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(QStringLiteral("profile-manager-%1.png").arg(dark ? "dark" : "light")));
        EXPECT_EQ(grab.pixelColor(3, 3).lightness() < 128, dark);
        // Every control fits: the dialog is as large as its layout asks.
        EXPECT_GE(dialog->width(), dialog->sizeHint().width());
        dialog->reject();
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace ProfileManagerDlgTests
