// The save-profile dialog under real input on the test display, over the global settings-profile
// table: the proposed free name, the offered kinds of settings with the stored descriptions,
// storing a new profile with the application's settings, the name conflicts with read-only
// profiles (typed or picked from the list), overwriting a writable profile, the hand-over to the
// profile manager, blank names, and that closing the dialog stores nothing. The tests run
// themselves again in a child process on the xcb platform; with LUMAREL_SCREENSHOT_DIR set the
// light and dark grabs are kept there.
#include "common/DisplayChild.h"
#include "dialogs/ModalStep.h"
#include "dialogs/SaveProfileDialog.h"
#include "dialogs/options/OSXHelpButton.h"
#include "views/document/MessageBoxAnswers.h"
#include "widgets/ColorSchemeSetting.h"

#include "Engine/settings/ProfileContentKinds.h"
#include "core/StringTableQt.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace SaveProfileDialogTests {

using DisplayChild::inChild;

constexpr long long bit(int type)
{
    return 1LL << type;
}

class SaveProfileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        saved = settingsSchemaTable;
        SettingsSchemaManager& table = settingsSchemaTable;
        table = SettingsSchemaManager();
        SettingsSchema& factory = table.schemas["Factory"];
        factory.readOnly = true;
        factory.isDefault = true;
        factory.category = "Built-in";
        factory.includedContent = bit(0) | bit(1) | bit(5);
        factory.contentDescriptions[0] = "Log scale";
        factory.contentDescriptions[5] = "Three rows";
        table.builtInNames = {"Factory"};
        SettingsSchema& mine = table.schemas["User Profile"];
        mine.category = "Mine";
        mine.description = "First line\tmore";
        mine.includedContent = bit(12);
        table.schemas["Secret"].category = "Mine";
        table.hiddenNames.insert("Secret");
        table.setCurrentSchema("Factory");
    }
    void TearDown() override
    {
        if (inChild())
            settingsSchemaTable = saved;
    }

    std::unique_ptr<SaveProfileDialog> open()
    {
        auto dialog = std::make_unique<SaveProfileDialog>();
        dialog->storeSettingsInProfile = [this](SettingsSchema& profile) {
            written.push_back(profile.includedContent);
            profile.contentDescriptions[1] = "written";
        };
        dialog->saveUserSettings = [this] { ++saves; };
        dialog->showHelpPage = [this](const std::string& topic) { helpTopics.push_back(topic); };
        return dialog;
    }
    /// Runs the dialog; `steps` drive it while it is shown.
    int run(SaveProfileDialog& dialog, std::function<void(SaveProfileDialog*)> steps)
    {
        ModalStep::on<SaveProfileDialog>(std::move(steps));
        return dialog.exec();
    }
    static QLineEdit* nameField(SaveProfileDialog* dialog) { return dialog->schemeList->lineEdit(); }
    static void typeName(SaveProfileDialog* dialog, const QString& name)
    {
        QLineEdit* edit = nameField(dialog);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
    }
    static void write(SaveProfileDialog* dialog)
    {
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Save), Qt::LeftButton);
    }
    static QStringList contentRows(SaveProfileDialog* dialog)
    {
        QStringList rows;
        for (int row = 0; row < dialog->m_properties->count(); ++row)
            rows << dialog->m_properties->item(row)->text();
        return rows;
    }
    /// Picks the list row showing `text` from the combo's popup with the mouse.
    static void pick(SaveProfileDialog* dialog, const QString& text)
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

    StringTableQt texts;
    SettingsSchemaManager saved;
    std::vector<long long> written;
    std::vector<std::string> helpTopics;
    int saves = 0;
};

TEST_F(SaveProfileDialogTest, OpensWithAFreeNameAndEveryOfferedKindChecked)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Save Profile");
    EXPECT_EQ(dialog->buttonBox->button(QDialogButtonBox::Save)->text(), "Write application settings to profile..");
    EXPECT_EQ(dialog->buttonBox->button(QDialogButtonBox::Help), nullptr);
    EXPECT_EQ(nameField(dialog.get())->text(), "User Profile1");

    QStringList expected;
    for (const int type : SaveProfileDialog::offeredContentTypes)
        expected << QString::fromStdString(contentKindDisplayText(type)) + (type == 0 ? ": Log scale" : "");
    EXPECT_EQ(contentRows(dialog.get()), expected) << "the current profile's stored descriptions are shown";
    EXPECT_EQ(expected.first(), "Time Zoom");
    for (int row = 0; row < dialog->m_properties->count(); ++row)
        EXPECT_EQ(dialog->m_properties->item(row)->checkState(), Qt::Checked) << row;

    QStringList listed;
    for (int row = 0; row < dialog->schemeList->count(); ++row)
        listed << dialog->schemeList->itemText(row);
    EXPECT_EQ(listed, QStringList({"Built-in", "  Factory", "Mine", "  User Profile"})) << "hidden profiles are left out";
    EXPECT_EQ(dialog->schemeList->itemData(3, FontStyleComboBox::detailRole).toString(), "First line");

    settingsSchemaTable.schemas["User Profile1"];
    auto second = open();
    EXPECT_EQ(nameField(second.get())->text(), "User Profile2");

    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
        dialog->grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("save-profile.png"));
    QTest::mouseClick(dialog->helpButtonMac, Qt::LeftButton);
    EXPECT_EQ(helpTopics, std::vector<std::string>({"profile-manager"}));
}

TEST_F(SaveProfileDialogTest, WritingStoresANewProfileWithTheCheckedKindsAndPublishesIt)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = open();
    MessageBoxAnswers answers({QMessageBox::Ok});
    const int result = run(*dialog, [](SaveProfileDialog* d) {
        typeName(d, QStringLiteral("Choir "));
        QListWidgetItem* statistics = d->m_properties->item(10);
        QTest::mouseClick(d->m_properties->viewport(), Qt::LeftButton, {},
                          d->m_properties->visualItemRect(statistics).center());
        QTest::keyClick(d->m_properties, Qt::Key_Space);
        EXPECT_EQ(statistics->checkState(), Qt::Unchecked);
        write(d);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(answers.titles, QStringList({"Success"}));
    EXPECT_EQ(answers.texts, QStringList({"The current application settings were saved into the profile\n\"Choir \"."}))
        << "a blank typed at the end stays in the name";
    ASSERT_EQ(settingsSchemaTable.schemas.count("Choir "), 1U);
    const SettingsSchema& choir = settingsSchemaTable.schemas["Choir "];
    long long offered = 0;
    for (const int type : SaveProfileDialog::offeredContentTypes)
        offered |= bit(type);
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(written.front(), choir.includedContent);
    EXPECT_EQ(choir.includedContent & ~offered, 0) << "toolbars, shortcuts and the like are never stored from here";
    EXPECT_EQ(choir.includedContent & bit(14), 0) << "the unticked row";
    EXPECT_EQ(choir.includedContent | bit(14), offered);
    EXPECT_EQ(choir.contentDescriptions[1], "written");
    EXPECT_FALSE(choir.readOnly);
    EXPECT_FALSE(choir.isDefault);
    EXPECT_EQ(settingsSchemaTable.currentName, "Choir ");
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(dialog->advancedRequested);
    EXPECT_TRUE(settingsSchemaTable.schemas["Factory"].readOnly);
}

TEST_F(SaveProfileDialogTest, AReadOnlyNameIsNeverOverwritten)
{
    if (!inChild())
        return DisplayChild::run();
    {
        // Typed: the conflict is reported and the profile stored under the next free name.
        auto dialog = open();
        MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
        run(*dialog, [](SaveProfileDialog* d) {
            typeName(d, QStringLiteral("Factory"));
            write(d);
        });
        EXPECT_EQ(answers.titles, QStringList({"Profile Name Conflict", "Success"}));
        EXPECT_EQ(answers.texts.first(), "A read-only profile already exists with the name 'Factory'. Your profile "
                                         "will be automatically renamed to 'Factory1'.");
        ASSERT_EQ(settingsSchemaTable.schemas.count("Factory1"), 1U);
        EXPECT_FALSE(settingsSchemaTable.schemas["Factory1"].readOnly);
        EXPECT_TRUE(settingsSchemaTable.schemas["Factory"].isDefault);
    }
    {
        // Picked from the list: the free name is proposed at once and the profile's marks shown.
        auto dialog = open();
        MessageBoxAnswers answers({QMessageBox::Ok});
        QString proposed;
        QList<Qt::CheckState> marks;
        run(*dialog, [&](SaveProfileDialog* d) {
            typeName(d, QStringLiteral("scratch"));
            pick(d, QStringLiteral("  User Profile"));
            pick(d, QStringLiteral("  Factory"));
            proposed = nameField(d)->text();
            for (int row = 0; row < d->m_properties->count(); ++row)
                marks << d->m_properties->item(row)->checkState();
            write(d);
        });
        EXPECT_EQ(proposed, "Factory2");
        ASSERT_EQ(marks.size(), 12);
        EXPECT_EQ(marks[0], Qt::Checked) << "Time Zoom";
        EXPECT_EQ(marks[5], Qt::Checked) << "Frequency Scale";
        EXPECT_EQ(marks[2], Qt::Unchecked) << "Analyzer Settings";
        EXPECT_EQ(answers.titles, QStringList({"Success"})) << "no conflict message";
        ASSERT_EQ(settingsSchemaTable.schemas.count("Factory2"), 1U);
        EXPECT_EQ(settingsSchemaTable.schemas["Factory2"].includedContent, bit(0) | bit(1))
            << "the picked profile's toolbars are not taken over";
    }
}

// The settings and check marks come from the dialog; the overwritten profile keeps its own category
// and description (those of the profile last shown, here a built-in one, would relabel it).
TEST_F(SaveProfileDialogTest, ATypedWritableNameIsOverwrittenKeepingItsCategoryAndDescription)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = open();
    MessageBoxAnswers answers({QMessageBox::Ok});
    const size_t entries = settingsSchemaTable.schemas.size();
    run(*dialog, [](SaveProfileDialog* d) {
        typeName(d, QStringLiteral("User Profile"));
        write(d);
    });
    EXPECT_EQ(settingsSchemaTable.schemas.size(), entries);
    const SettingsSchema& mine = settingsSchemaTable.schemas["User Profile"];
    EXPECT_EQ(mine.category, "Mine") << "not the category of the profile last shown (Factory)";
    EXPECT_EQ(mine.description, "First line\tmore");
    EXPECT_EQ(mine.includedContent & bit(12), bit(12)) << "the dialog's check marks";
    EXPECT_EQ(written.size(), 1U) << "the current settings were written into it";
    EXPECT_FALSE(mine.readOnly);
    EXPECT_FALSE(mine.isDefault);
    EXPECT_EQ(settingsSchemaTable.currentName, "User Profile");
}

TEST_F(SaveProfileDialogTest, AdvancedStoresWithoutSettingsAndAsksForTheProfileManager)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = open();
    MessageBoxAnswers answers;
    const int result = run(*dialog, [](SaveProfileDialog* d) {
        typeName(d, QStringLiteral("Later"));
        QTest::mouseClick(d->m_advancedButton, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog->advancedRequested);
    EXPECT_TRUE(answers.titles.isEmpty());
    EXPECT_TRUE(written.empty()) << "no settings are written";
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(settingsSchemaTable.currentName, "Later");
}

TEST_F(SaveProfileDialogTest, BlankNamesAreRefilledAndEscapeStoresNothing)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = open();
    QString refilled;
    const int result = run(*dialog, [&](SaveProfileDialog* d) {
        QLineEdit* edit = nameField(d);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        refilled = nameField(d)->text();
        QTest::keyClick(d->m_properties, Qt::Key_Space);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(refilled, "User Profile1");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(settingsSchemaTable.schemas.size(), 3U);
    EXPECT_EQ(settingsSchemaTable.currentName, "Factory");
    EXPECT_EQ(saves, 0);
}

TEST_F(SaveProfileDialogTest, ScreenshotsInTheLightAndTheDarkScheme)
{
    if (!inChild())
        return DisplayChild::run();
    using Scheme = ColorSchemeService::Scheme;
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        auto dialog = open();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->move(20, 20);
        QTest::qWait(250);
        const QImage grab = dialog->screen()->grabWindow(dialog->winId()).toImage();
        ASSERT_FALSE(grab.isNull());
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(QStringLiteral("save-profile-%1.png").arg(dark ? "dark" : "light")));
        // The background follows the scheme, so that the scheme's text colour stays legible on it.
        EXPECT_EQ(grab.pixelColor(3, 3).lightness() < 128, dark);
        const QPalette& frame = dialog->frame->palette();
        EXPECT_GT(std::abs(frame.color(QPalette::Window).lightness() - frame.color(QPalette::WindowText).lightness()), 100);
        EXPECT_GE(dialog->width(), dialog->sizeHint().width());
        // Every kind is in sight without scrolling.
        const QRect shown = dialog->m_properties->viewport()->rect();
        for (int row = 0; row < dialog->m_properties->count(); ++row)
            EXPECT_TRUE(shown.contains(dialog->m_properties->visualItemRect(dialog->m_properties->item(row))))
                << dialog->m_properties->item(row)->text().toStdString();
        dialog->reject();
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace SaveProfileDialogTests
