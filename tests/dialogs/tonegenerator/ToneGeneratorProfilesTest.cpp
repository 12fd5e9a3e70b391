// The "Generator Profiles" window over a small profile table, under real input on the test
// display: the tree by category with the opened profile selected, the buttons following the
// selection, locking, deleting, exporting chosen profiles and importing them into an empty table
// (identical ones skipped, a changed one stored, a broken file reported), and how it looks in the
// light and the dark scheme. The tests run themselves again in a child process on the xcb platform;
// with LUMAREL_SCREENSHOT_DIR set the grabs are kept there as tone-profiles-<scheme>.png.
#include "common/DisplayChild.h"
#include "dialogs/ModalStep.h"
#include "dialogs/tonegenerator/ToneGeneratorProfiles.h"
#include "views/document/MessageBoxAnswers.h"
#include "widgets/ColorSchemeSetting.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ToneGeneratorProfilesTests {

using DisplayChild::inChild;
using Names = std::vector<std::string>;

Options::ToneGeneratorOptions profile(double from, const char* category, const char* description = "")
{
    Options::ToneGeneratorOptions record;
    record.fundamentalFrom = from;
    record.category = record.categorySource = category;
    record.description = record.descriptionSource = description;
    return record;
}

class ToneGeneratorProfilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.schemas["Bright"] = profile(220.0, "Voice", "a clear tone");
        table.schemas["Dark"] = profile(110.0, "Voice");
        table.schemas["Dark"].readOnly = true;
        table.schemas["Sine"] = profile(440.0, "Basics");
        table.schemas["Sine"].isDefault = true;
        table.builtInNames = {"Sine"};
        table.categoryOrder = {"Basics"};
        QSettings().setValue(QStringLiteral("Settings/ProfilePath"), folder.path());
    }
    void open(const std::string& name, ToneGeneratorSchemaManager& on)
    {
        window = std::make_unique<ToneGeneratorProfiles>(nullptr, name, on);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    /// The rows of the tree, "category/name" for profiles and "category" for categories.
    QStringList rows() const
    {
        QStringList list;
        QAbstractItemModel* model = window->m_profilesTreeView->model();
        for (int c = 0; c < model->rowCount(); ++c) {
            const QModelIndex category = model->index(c, 0);
            list << category.data().toString();
            for (int p = 0; p < model->rowCount(category); ++p)
                list << category.data().toString() + "/" + model->index(p, 0, category).data().toString();
        }
        return list;
    }
    /// Clicks the row of a profile (with Ctrl to add it to the selection).
    void clickRow(const QString& name, Qt::KeyboardModifiers modifiers = {})
    {
        QTreeView* view = window->m_profilesTreeView;
        const QModelIndexList found =
            view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        view->scrollTo(found.front());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(found.front()).center());
    }
    /// Clicks `button` and answers the file dialog it opens with `path`.
    static void answerFileDialog(QPushButton* button, const QString& path)
    {
        ModalStep::answerFileDialog(path);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir folder;
    ToneGeneratorSchemaManager table;
    std::unique_ptr<ToneGeneratorProfiles> window;
};

TEST_F(ToneGeneratorProfilesTest, TreeByCategoryAndButtonsFollowTheSelection)
{
    if (!inChild())
        return DisplayChild::run();
    open("Dark", table);
    EXPECT_EQ(rows(), (QStringList{"Basics", "Basics/Sine", "Voice", "Voice/Bright", "Voice/Dark"}));
    EXPECT_EQ(window->treeLoader->getSelectedSchemaNames(), Names{"Dark"}) << "the opened profile is selected";
    EXPECT_EQ(window->m_msgLabel->text(), QStringLiteral("Selected: 'Dark'"));
    EXPECT_FALSE(window->m_deleteSchemeButton->isEnabled()) << "read-only";
    EXPECT_TRUE(window->m_isReadOnlyCheckbox->isEnabled());

    clickRow("Sine");
    EXPECT_EQ(window->lastSelectedSchemaName, "Sine");
    EXPECT_FALSE(window->m_deleteSchemeButton->isEnabled()) << "built in";
    EXPECT_FALSE(window->m_isReadOnlyCheckbox->isEnabled());

    clickRow("Bright");
    clickRow("Dark", Qt::ControlModifier);
    EXPECT_EQ(window->m_msgLabel->text(), QStringLiteral("2 items selected"));
    EXPECT_TRUE(window->lastSelectedSchemaName.empty());
    EXPECT_FALSE(window->m_renameCopyButton->isEnabled());
    EXPECT_TRUE(window->m_deleteSchemeButton->isEnabled());
    EXPECT_TRUE(window->m_exportToFileButton->isEnabled());

    // Deleting both keeps the read-only one, without a word.
    MessageBoxAnswers answers({QMessageBox::Yes});
    QTest::mouseClick(window->m_deleteSchemeButton, Qt::LeftButton);
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("Delete selected 2 profiles?")});
    EXPECT_EQ(table.schemas.count("Bright"), 0u);
    EXPECT_EQ(table.schemas.count("Dark"), 1u);

    // Unlocking it makes it deletable.
    clickRow("Dark");
    ModalStep::clickIndicator(window->m_isReadOnlyCheckbox);
    EXPECT_TRUE(window->m_isReadOnlyCheckbox->isChecked());
    ModalStep::clickIndicator(window->m_isReadOnlyCheckbox);
    EXPECT_FALSE(table.schemas.at("Dark").readOnly);
    EXPECT_TRUE(window->m_deleteSchemeButton->isEnabled());
}

TEST_F(ToneGeneratorProfilesTest, ExportedProfilesImportIntoAnEmptyTable)
{
    if (!inChild())
        return DisplayChild::run();
    // A read-only mark is content too; these two are plain user profiles.
    table.schemas["Dark"].readOnly = false;
    open("", table);
    EXPECT_EQ(window->m_msgLabel->text(), QStringLiteral("No items selected"));
    EXPECT_FALSE(window->m_exportToFileButton->isEnabled());
    EXPECT_TRUE(window->m_importFromFileButton->isEnabled());
    clickRow("Bright");
    clickRow("Dark", Qt::ControlModifier);
    const QString file = folder.filePath(QStringLiteral("two.lmxp"));
    answerFileDialog(window->m_exportToFileButton, file);
    ASSERT_TRUE(QFile::exists(file));
    window.reset();

    ToneGeneratorSchemaManager empty;
    open("", empty);
    {
        MessageBoxAnswers answers; // only new profiles: no message at all
        answerFileDialog(window->m_importFromFileButton, file);
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(' ').toStdString();
    }
    ASSERT_EQ(empty.schemas.size(), 2u);
    EXPECT_EQ(empty.schemas.at("Bright").description, "a clear tone");
    EXPECT_EQ(window->treeLoader->getSelectedSchemaNames(), (Names{"Bright", "Dark"})) << "the imports are selected";

    // Again, after Dark was changed here: Bright is skipped, Dark comes in beside the changed one.
    empty.schemas.at("Dark").fundamentalFrom = 99.0;
    MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
    answerFileDialog(window->m_importFromFileButton, file);
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.titles.front(), QStringLiteral("Profile Import"));
    EXPECT_EQ(answers.texts.front(),
              QStringLiteral("Imported the profile 'Dark'.<br/><br/>1 items were skipped because they already exist."));
    ASSERT_EQ(empty.schemas.size(), 3u);
    EXPECT_EQ(empty.schemas.at("Dark1").fundamentalFrom, 110.0);
    EXPECT_EQ(empty.schemas.at("Dark").fundamentalFrom, 99.0) << "never overwritten";

    // A broken file is reported; nothing is stored.
    const QString broken = folder.filePath(QStringLiteral("broken.lmxp"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<Harvelin><ToneGeneratorOptionsTable><ToneGeneratorOptions name=\"X\"");
    out.close();
    answerFileDialog(window->m_importFromFileButton, broken);
    ASSERT_EQ(answers.texts.size(), 2);
    EXPECT_TRUE(answers.texts.back().startsWith(QStringLiteral("<br/><br/>Errors:<br/>File '%1': ").arg(broken)))
        << answers.texts.back().toStdString();
    EXPECT_EQ(empty.schemas.size(), 3u);
}

// A file of 20,000 profiles in 20 categories, half of them of one name, imports without
// freezing the window: all are stored (the repeated name numbered in file order) and selected by
// name, the selection handed to the tree as one range per run of adjacent rows (10 categories
// wholly and one row of another: 11 ranges). A range per row (10,001) made the selection model's
// work quadratic: the window stood for 40 to 60 s.
TEST_F(ToneGeneratorProfilesTest, TwentyThousandProfilesImportWithoutFreezingTheWindow)
{
    if (!inChild())
        return DisplayChild::run();
    const int count = 20000;
    const QString file = folder.filePath(QStringLiteral("many.lmxp"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QByteArray text = "<Harvelin releaseVersion=\"7\"><ToneGeneratorOptionsTable>\n";
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("<ToneGeneratorOptions name=\"%1\" fundamentalFrom=\"%2\" category=\"Cat %3\"/>\n")
                        .arg(i % 2 == 0 ? QStringLiteral("Custom") : QStringLiteral("Tone %1").arg(i))
                        .arg(100 + i)
                        .arg(i % 20)
                        .toUtf8();
        text += "</ToneGeneratorOptionsTable></Harvelin>\n";
        out.write(text);
    }
    ToneGeneratorSchemaManager empty;
    open("", empty);
    {
        MessageBoxAnswers answers; // only new profiles: no message
        answerFileDialog(window->m_importFromFileButton, file);
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(' ').toStdString();
    }
    ASSERT_EQ(empty.schemas.size(), size_t(count));
    EXPECT_EQ(empty.schemas.at("Custom").fundamentalFrom, 100.0);
    EXPECT_EQ(empty.schemas.at("Custom1").fundamentalFrom, 102.0);
    EXPECT_EQ(empty.schemas.at("Custom9999").fundamentalFrom, 100.0 + count - 2);
    // Selected by the names the file holds: the repeated name selects only its first profile.
    EXPECT_EQ(window->treeLoader->getSelectedSchemaNames().size(), size_t(count / 2 + 1));
    EXPECT_EQ(window->m_profilesTreeView->selectionModel()->selection().size(), 11);
}

TEST_F(ToneGeneratorProfilesTest, LooksRightInBothSchemes)
{
    if (!inChild())
        return DisplayChild::run();
    for (const auto scheme : {ColorSchemeService::Scheme::Light, ColorSchemeService::Scheme::Dark}) {
        const bool dark = scheme == ColorSchemeService::Scheme::Dark;
        applyColorScheme(scheme);
        open("Bright", table);
        QTest::qWait(250);
        const QImage grab = window->screen()->grabWindow(window->winId()).toImage();
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(QStringLiteral("tone-profiles-%1.png").arg(dark ? "dark" : "light")));
        EXPECT_EQ(grab.pixelColor(3, 3).lightness() < 128, dark);
        window.reset();
    }
    applyColorScheme(ColorSchemeService::Scheme::Light);
}

} // namespace ToneGeneratorProfilesTests
