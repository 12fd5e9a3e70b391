// The schema save dialog: which controls each caller's options show, how the category choices are
// filled, the refusal without a save action, and the export of one schema to a settings file of
// its own under real input on the test display (the file dialog included). The display tests run
// themselves again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "dialogs/SaveSchemaDialog.h"
#include "views/document/MessageBoxAnswers.h"

#include "Engine/settings/SchemaTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace SaveSchemaDialogTests {

using DisplayChild::inChild;

struct Options
{
    bool allowOverwrite = false;
    bool allowRename = false;
    bool showDetails = true;
    bool vowelChart = false;
};

std::unique_ptr<SaveSchemaDialog> makeDialog(const Options& o, const char* category = "Layouts",
                                             const QStringList* categories = nullptr)
{
    return std::make_unique<SaveSchemaDialog>("Mine", "my text", category, o.allowOverwrite, o.allowRename,
                                              o.showDetails, o.vowelChart, nullptr, nullptr, nullptr, categories,
                                              nullptr);
}

TEST(SaveSchemaDialog, TheCallersOptionsDecideWhichControlsShow)
{
    struct Case
    {
        const char* what;
        Options options;
        bool overwriteShown;
        bool overwriteChecked;
        bool vowelShown;
        bool actionsShown;
        int saveAction;
    };
    const Case cases[] = {
        {"save over a writable schema", {true, false, true, false}, true, true, false, false, 2},
        {"save with the vowel-chart option only", {false, false, true, true}, true, true, true, false, 2},
        {"rename or copy", {false, true, true, false}, false, false, false, true, 1},
        {"copy only", {false, false, false, false}, false, false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = makeDialog(c.options);
        EXPECT_EQ(dialog->windowTitle(), "Save Profile");
        EXPECT_EQ(dialog->getName(), "Mine");
        EXPECT_EQ(dialog->m_schemaName->selectedText(), "Mine");
        EXPECT_TRUE(dialog->m_titleLabel->isHidden()) << "no info text";
        EXPECT_TRUE(dialog->m_exportToFileButton->isHidden()) << "no export source";
        EXPECT_EQ(!dialog->m_overwriteExistingControl->isHidden(), c.overwriteShown);
        EXPECT_EQ(!dialog->overwritePanel->isHidden(), c.overwriteShown);
        EXPECT_EQ(dialog->isOverwriteExisting(), c.overwriteChecked);
        EXPECT_EQ(!dialog->m_setAsDefaultVowelChartProfile->isHidden(), c.vowelShown);
        EXPECT_EQ(!dialog->m_groupBox->isHidden(), c.actionsShown);
        EXPECT_EQ(dialog->saveAction, c.saveAction);
        EXPECT_EQ(dialog->m_copyAction->isChecked(), c.saveAction == SaveSchemaDialog::CopyAction);
        EXPECT_EQ(!dialog->m_schemaDescription->isHidden(), c.options.showDetails);
        EXPECT_EQ(!dialog->m_category->isHidden(), c.options.showDetails);
        EXPECT_EQ(dialog->getDescription(), c.options.showDetails ? "my text" : "");
        EXPECT_EQ(dialog->getCategory(), c.options.showDetails ? "Layouts" : "");
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    }
    auto dialog = makeDialog({});
    SaveSchemaDialog::setTitleForMode(dialog.get(), true);
    EXPECT_EQ(dialog->windowTitle(), "Create New Profile");
    SaveSchemaDialog::setTitleForMode(dialog.get(), false);
    EXPECT_EQ(dialog->windowTitle(), "Rename / Copy Profile");
}

TEST(SaveSchemaDialog, ACategoryMissingFromTheChoicesIsAddedAndSelected)
{
    const QStringList categories = {"Layouts", "Voice"};
    struct Case
    {
        const char* category;
        QStringList items;
        int current;
    };
    const Case cases[] = {
        {"Voice", {"Layouts", "Voice"}, 1},
        {"Speech", {"Layouts", "Voice", "Speech"}, 2},
        {"voice", {"Layouts", "Voice", "voice"}, 2}, // the case counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        auto dialog = makeDialog({}, c.category, &categories);
        QStringList items;
        for (int i = 0; i < dialog->m_category->count(); ++i)
            items << dialog->m_category->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(dialog->m_category->currentIndex(), c.current);
        EXPECT_EQ(dialog->getCategory(), c.category);
    }
    const QString info = QStringLiteral("Name the new chart.");
    SaveSchemaDialog dialog("x", nullptr, nullptr, false, false, true, false, nullptr, nullptr, nullptr, nullptr, &info);
    EXPECT_FALSE(dialog.m_titleLabel->isHidden());
    EXPECT_EQ(dialog.m_titleLabel->text(), info);
    EXPECT_EQ(dialog.getDescription(), "");
    EXPECT_EQ(dialog.getCategory(), "") << "an empty category is offered as an empty item";
}

TEST(SaveSchemaDialog, WithoutASaveActionTheDialogAsksAndStaysOpen)
{
    if (!inChild())
        return DisplayChild::run();
    auto dialog = makeDialog({false, true, true, false});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->m_renameAction->setAutoExclusive(false);
    dialog->m_renameAction->setChecked(false);
    MessageBoxAnswers answers({QMessageBox::Ok});
    QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Save), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.titles.size() == 1; }));
    EXPECT_EQ(answers.titles, QStringList({"Error"}));
    EXPECT_EQ(answers.texts, QStringList({"Please select a Save Action before trying to save the new profile."}));
    EXPECT_TRUE(dialog->isVisible());
    ModalStep::clickIndicator(dialog->m_copyAction);
    EXPECT_EQ(dialog->saveAction, SaveSchemaDialog::CopyAction);
    QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Save), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

class ExportDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        QSettings().clear();
        folder = TestEnv::makeTempDir(QStringLiteral("schemaexport"));
        table.schemas["Mine"].category = "Layouts";
        record = table.schemas["Mine"];
        record.includedContent = 3;
        dialog = std::make_unique<SaveSchemaDialog>("Mine", "my text", "Layouts", false, false, true, false, nullptr,
                                                    &table, &record, nullptr, nullptr);
        dialog->setExportTextsWriter([this](const std::string& description, const std::string& category) {
            record.description = description;
            record.category = category;
        });
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    /// Clicks "Export to file" and answers the file dialog with `path` (an empty path cancels it);
    /// returns the name the file dialog proposed.
    QString exportTo(const QString& path)
    {
        QString proposed;
        ModalStep::on<QFileDialog>([&](QFileDialog* files) {
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            proposed = name != nullptr ? name->text() : QString();
            if (path.isEmpty() || name == nullptr) {
                QTest::keyClick(files, Qt::Key_Escape);
                return;
            }
            ModalStep::acceptFile(files, path);
        });
        QTest::mouseClick(dialog->m_exportToFileButton, Qt::LeftButton);
        return proposed;
    }

    SettingsSchemaManager table;
    SettingsSchema record;
    std::unique_ptr<SaveSchemaDialog> dialog;
    QString folder;
};

TEST_F(ExportDisplay, ExportWritesTheOneSchemaWithTheTypedTextsAndRemembersTheFolder)
{
    if (!inChild())
        return DisplayChild::run();
    ASSERT_FALSE(dialog->m_exportToFileButton->isHidden());
    if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
        dialog->grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("save-schema.png"));
    dialog->m_schemaDescription->setFocus();
    QTest::keyClicks(dialog->m_schemaDescription, QStringLiteral(" more"));

    const QString path = folder + QStringLiteral("/exported.lmxp");
    EXPECT_EQ(exportTo(path), "Mine") << "without a remembered folder the bare name is proposed";
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(dialog->isVisible()) << "the export never closes the dialog";
    EXPECT_EQ(record.description, "my text more");
    EXPECT_EQ(QSettings().value(QStringLiteral("SaveSchemaDialog-lastDir")).toString(), folder);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<Harvelin"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("releaseVersion=\"7\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<SettingsSchemaTable>"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("<SettingsSchema ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"Mine\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("description=\"my text more\""))) << text.toStdString();

    SettingsSchemaManager readBack;
    setSettingsLoading(true);
    ASSERT_TRUE(readBack.loadFromFile(path.toUtf8().constData(), "SettingsSchemaTable"));
    setSettingsLoading(false);
    ASSERT_EQ(readBack.schemas.count("Mine"), 1U);
    EXPECT_EQ(readBack.schemas["Mine"].includedContent, 3);

    // The next export proposes the remembered folder; cancelling the file dialog writes nothing.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(exportTo(QString()), "Mine");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportDisplay, AFailedWriteIsShownAndTheDialogStaysOpen)
{
    if (!inChild())
        return DisplayChild::run();
    // No file can be created in /proc, not even by the superuser the tests may run as.
    MessageBoxAnswers answers({QMessageBox::Ok});
    exportTo(QStringLiteral("/proc/exported.lmxp"));
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.titles.size() == 1; }));
    EXPECT_EQ(answers.titles.first(), "Error");
    EXPECT_FALSE(answers.texts.first().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/exported.lmxp")));
}

} // namespace SaveSchemaDialogTests
