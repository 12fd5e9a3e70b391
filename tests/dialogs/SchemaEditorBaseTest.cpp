// The schema editor mixin over real schema tables, in a small host widget: how a categorised and a
// flat table are listed (category order, the category kept for the end, built-in entries first,
// hidden entries, fonts and roles of the rows), how a selection becomes the table's current entry
// and sets the host's controls, and the editing commands with their dialogs under real input on
// the test display: save, rename, copy, delete and protect. The display tests run themselves again
// in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "dialogs/ModalStep.h"
#include "dialogs/SchemaEditorBase.h"
#include "views/document/MessageBoxAnswers.h"

#include "Engine/settings/SchemaTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace SchemaEditorBaseTests {

using DisplayChild::inChild;

/// A host as the editing pages are: a combo, a "Rename / Copy" button, a delete button and a
/// read-only box, wired as the mixin asks.
template <class T, class Table>
class Host : public QWidget, public SchemaEditorBase<T, FontStyleComboBox, Table>
{
public:
    using Editor = SchemaEditorBase<T, FontStyleComboBox, Table>;

    explicit Host(const Table& global) : Editor(global)
    {
        auto* layout = new QVBoxLayout(this);
        list = new FontStyleComboBox(this);
        renameButton = new QPushButton(QStringLiteral("Rename / Copy"), this);
        removeButton = new QPushButton(QStringLiteral("Delete"), this);
        protect = new QCheckBox(QStringLiteral("Read-only"), this);
        layout->addWidget(list);
        layout->addWidget(renameButton);
        layout->addWidget(removeButton);
        layout->addWidget(protect);
        this->combo = list;
        this->saveButton = renameButton;
        this->deleteButton = removeButton;
        this->readOnlyCheckBox = protect;
        QObject::connect(list, &QComboBox::activated, this, [this] { this->onSchemaSelected(false); });
        QObject::connect(renameButton, &QPushButton::clicked, this, [this] { this->renameOrCopySchema(); });
        QObject::connect(removeButton, &QPushButton::clicked, this, [this] { this->deleteSchemaWithConfirm(); });
        QObject::connect(protect, &QCheckBox::clicked, this, [this] { this->toggleReadOnly(); });
    }

    void onSchemaChanged() override { ++changes; }
    void applySchema(const T& record) override
    {
        EXPECT_EQ(&record, this->table.currentSchema);
        applied.push_back(this->table.currentName);
    }

    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->itemText(row);
        return texts;
    }
    int rowOf(const QString& text) const { return list->findText(text, Qt::MatchExactly); }
    QFont rowFont(int row) const { return list->itemData(row, Qt::FontRole).value<QFont>(); }

    FontStyleComboBox* list = nullptr;
    QPushButton* renameButton = nullptr;
    QPushButton* removeButton = nullptr;
    QCheckBox* protect = nullptr;
    std::vector<std::string> applied;
    int changes = 0;
};

using ProfileHost = Host<SettingsSchema, SettingsSchemaManager>;
using ToolbarHost = Host<ToolbarSchema, ToolbarSchemaManager>;

SettingsSchema profile(const std::string& category, bool readOnly = false, bool builtIn = false)
{
    SettingsSchema schema;
    schema.category = category;
    schema.categorySource = category;
    schema.readOnly = readOnly;
    schema.isDefault = builtIn;
    return schema;
}

/// Built-in entries listed by the defaults as "Built B", "Built A"; a user entry shown under
/// another name; a category whose only entry is hidden; an entry without category; a category
/// kept for the end although the category order names it first.
SettingsSchemaManager profileTable()
{
    SettingsSchemaManager table;
    table.schemas["Built A"] = profile("Layouts", true, true);
    table.schemas["Built B"] = profile("Layouts", true, true);
    table.schemas["Locked"] = profile("Layouts", true);
    table.schemas["zeta"] = profile("Layouts");
    table.schemas["alpha"] = profile("Layouts");
    table.displayNames["alpha"] = "zz top";
    table.schemas["Hidden one"] = profile("Secret");
    table.hiddenNames.insert("Hidden one");
    table.schemas["Mine"] = profile("");
    table.schemas["Last"] = profile("Extras");
    table.builtInNames = {"Built B", "Built A"};
    table.categoryOrder = {"Extras", "Secret", "Layouts"};
    table.categoryAtEnd = "Extras";
    table.setCurrentSchema("zeta");
    return table;
}

TEST(SchemaEditorBase, CategorisedListOrdersCategoriesAndEntriesAndLeavesHiddenOnesOutOnRequest)
{
    const SettingsSchemaManager global = profileTable();
    const QString uncategorized = QCoreApplication::translate("QObject", "uncategorized");
    struct Case
    {
        bool showHidden;
        QStringList rows;
    };
    const QStringList shown = {"Layouts", "  Built B", "  Built A", "  Locked", "  zeta", "  zz top",
                               uncategorized, "  Mine", "Extras", "  Last"};
    const std::vector<Case> cases = {
        {true, QStringList({"Secret", "  Hidden one"}) + shown},
        {false, shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showHidden ? "hidden shown" : "hidden left out");
        ProfileHost host(global);
        host.showHidden = c.showHidden;
        QComboBox categories;
        host.categoryCombo = &categories;
        host.fillSchemaCombo(false);
        EXPECT_EQ(host.rows(), c.rows);
        ASSERT_EQ(host.rowNames.size(), static_cast<size_t>(c.rows.size()));
        EXPECT_EQ(host.list->currentIndex(), host.rowOf("  zeta"));
        EXPECT_TRUE(host.applied.empty()) << "filling without apply applies nothing";

        const int header = host.rowOf("Layouts");
        EXPECT_TRUE(host.list->itemData(header, Qt::UserRole + 103).toBool());
        EXPECT_TRUE(host.list->itemData(header, Qt::UserRole + 100).toBool());
        EXPECT_TRUE(host.rowFont(header).italic());
        EXPECT_EQ(host.rowNames[static_cast<size_t>(header)], "Layouts");
        const int locked = host.rowOf("  Locked");
        EXPECT_EQ(host.rowFont(locked).weight(), QFont::Bold);
        EXPECT_FALSE(host.list->itemData(host.rowOf("  zeta"), Qt::FontRole).isValid());
        const int shownAs = host.rowOf("  zz top");
        EXPECT_EQ(host.list->itemData(shownAs, Qt::UserRole + 106).toString(), "alpha");
        EXPECT_EQ(host.rowNames[static_cast<size_t>(shownAs)], "alpha");
        EXPECT_FALSE(host.list->itemData(shownAs, Qt::UserRole + 100).toBool());

        QStringList headers;
        for (const QString& row : c.rows)
            if (!row.startsWith(QLatin1Char(' ')))
                headers << row;
        EXPECT_EQ(host.categoryLabels, headers);
        EXPECT_EQ(categories.count(), headers.size());
    }
}

TEST(SchemaEditorBase, FlatListSortsByDisplayNameAndListsHiddenEntries)
{
    ToolbarSchemaManager global;
    global.schemas["a"];
    global.schemas["b"];
    global.schemas["c"].readOnly = true;
    global.displayNames["b"] = "Zed";
    global.hiddenNames.insert("c");
    global.setCurrentSchema("b");
    ToolbarHost host(global);
    host.showHidden = false;
    host.fillSchemaCombo(true);
    EXPECT_EQ(host.rows(), QStringList({"Zed", "a", "c"}));
    EXPECT_EQ(host.list->currentIndex(), 0);
    EXPECT_EQ(host.applied, std::vector<std::string>({"b"})) << "the first selection is applied";
    EXPECT_EQ(host.changes, 1);

    host.placeholderText = QStringLiteral("Choose a layout");
    host.table.currentName.clear();
    host.table.currentSchema = nullptr;
    host.fillSchemaCombo(false);
    EXPECT_EQ(host.rows(), QStringList({"Choose a layout", "Zed", "a", "c"}));
    EXPECT_TRUE(host.list->itemData(0, Qt::UserRole + 100).toBool());
    EXPECT_EQ(host.table.currentName, "c") << "the first read-only entry becomes current";
    EXPECT_EQ(host.list->currentIndex(), 0) << "while the combo keeps its first row";
    host.onSchemaSelected(false);
    EXPECT_EQ(host.list->currentIndex(), 1) << "the placeholder is skipped to the next row";
    EXPECT_EQ(host.table.currentName, "b");
}

TEST(SchemaEditorBase, SelectionSetsTheCurrentEntryAndTheHostsControls)
{
    const SettingsSchemaManager global = profileTable();
    ProfileHost host(global);
    host.fillSchemaCombo(true);
    EXPECT_EQ(host.applied, std::vector<std::string>({"zeta"}));
    struct Case
    {
        const char* row;
        const char* name;
        bool canDelete;
        bool canProtect;
        bool isProtected;
    };
    const Case cases[] = {
        {"  zeta", "zeta", true, true, false},
        {"  Locked", "Locked", false, true, true},
        {"  Built A", "Built A", false, false, true},
        {"  zz top", "alpha", true, true, false},
        {"Layouts", "Built B", false, false, true}, // a header gives way to the entry below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        host.list->setCurrentIndex(host.rowOf(c.row));
        host.onSchemaSelected(false);
        EXPECT_EQ(host.table.currentName, c.name);
        EXPECT_EQ(host.applied.back(), c.name);
        EXPECT_TRUE(host.renameButton->isEnabled());
        EXPECT_EQ(host.removeButton->isEnabled(), c.canDelete);
        EXPECT_EQ(host.protect->isEnabled(), c.canProtect);
        EXPECT_EQ(host.protect->isChecked(), c.isProtected);
    }
    const size_t applications = host.applied.size();
    host.onSchemaSelected(false);
    EXPECT_EQ(host.applied.size(), applications) << "the same entry again is not applied again";
    host.onSchemaSelected(true);
    EXPECT_EQ(host.applied.size(), applications + 1) << "unless forced";

    host.headersSelectable = true;
    host.fillSchemaCombo(false);
    host.list->setCurrentIndex(host.rowOf("Layouts"));
    host.onSchemaSelected(false);
    EXPECT_EQ(host.list->currentIndex(), host.rowOf("Layouts")) << "a choosable header stays selected";
    EXPECT_FALSE(host.list->itemData(host.rowOf("Layouts"), Qt::UserRole + 100).toBool());

    host.list->clear();
    host.onSchemaSelected(false);
    EXPECT_FALSE(host.renameButton->isEnabled());
    EXPECT_FALSE(host.removeButton->isEnabled());
    EXPECT_FALSE(host.protect->isEnabled());
}

class SchemaEditorDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        host = std::make_unique<ProfileHost>(profileTable());
        host->fillSchemaCombo(true);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    /// Chooses the row showing `text` as the combo's selection signal does.
    void choose(const QString& text)
    {
        const int target = host->rowOf(text);
        ASSERT_GE(target, 0) << text.toStdString();
        host->list->setCurrentIndex(target);
        emit host->list->activated(target);
        ASSERT_EQ(host->table.currentName, host->list->itemData(target, Qt::UserRole + 106).toString().toStdString());
    }
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    static void save(SaveSchemaDialog* dialog)
    {
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Save), Qt::LeftButton);
    }

    std::unique_ptr<ProfileHost> host;
};

TEST_F(SchemaEditorDisplay, SaveReplacesTheCurrentEntryInPlaceOnlyWithOverwriteChecked)
{
    if (!inChild())
        return DisplayChild::run();
    SettingsSchema settings = profile("Layouts");
    settings.includedContent = 5;
    settings.description = "from the page";

    // Kept name with "overwrite existing": the current entry takes the settings in place.
    QString offered;
    bool overwriteOffered = false;
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        offered = dialog->getName();
        overwriteOffered = dialog->m_overwriteExistingControl->isVisible() && dialog->isOverwriteExisting();
        EXPECT_FALSE(dialog->m_groupBox->isVisible()) << "saving stores, it does not rename";
        EXPECT_EQ(dialog->getCategory(), "Layouts");
        retype(dialog->m_schemaDescription, QStringLiteral("typed text"));
        save(dialog);
    });
    const size_t entries = host->table.schemas.size();
    EXPECT_FALSE(host->saveSchemaAs(settings, false, QString()));
    EXPECT_EQ(offered, "zeta");
    EXPECT_TRUE(overwriteOffered);
    EXPECT_EQ(host->table.schemas.size(), entries);
    EXPECT_EQ(host->table.currentName, "zeta");
    EXPECT_EQ(host->table.schemas["zeta"].includedContent, 5);
    EXPECT_EQ(host->table.schemas["zeta"].description, "typed text");
    EXPECT_EQ(host->table.schemas["zeta"].descriptionSource, "typed text");
    EXPECT_TRUE(host->forceApply) << "the next selection applies the stored entry";

    // Without the box, a numbered copy is stored and becomes current.
    settings.includedContent = 6;
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        ModalStep::clickIndicator(dialog->m_overwriteExistingControl);
        save(dialog);
    });
    host->saveSchemaAs(settings, false, QString());
    EXPECT_EQ(host->table.currentName, "zeta1");
    EXPECT_EQ(host->table.schemas["zeta"].includedContent, 5);
    EXPECT_EQ(host->table.schemas["zeta1"].includedContent, 6);
    EXPECT_EQ(host->list->currentIndex(), host->rowOf("  zeta1"));

    // A read-only current entry is never overwritten: a free numbered name is proposed.
    choose("  Locked");
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        offered = dialog->getName();
        overwriteOffered = dialog->m_overwriteExistingControl->isVisible();
        save(dialog);
    });
    host->saveSchemaAs(settings, false, QString());
    EXPECT_EQ(offered, "Locked1");
    EXPECT_FALSE(overwriteOffered);
    EXPECT_EQ(host->table.currentName, "Locked1");
    EXPECT_FALSE(host->table.schemas["Locked1"].readOnly);
    EXPECT_TRUE(host->table.schemas["Locked"].readOnly);

    // The vowel-chart box is answered when offered; cancelling stores nothing.
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Save Profile");
        EXPECT_EQ(dialog->m_titleLabel->text(), "Save the chart");
        EXPECT_FALSE(dialog->isSetAsDefaultVowelChartProfile());
        ModalStep::clickIndicator(dialog->m_setAsDefaultVowelChartProfile);
        retype(dialog->m_schemaName, QStringLiteral("Vowels"));
        save(dialog);
    });
    EXPECT_TRUE(host->saveSchemaAs(settings, true, QStringLiteral("Save the chart")));
    EXPECT_EQ(host->table.currentName, "Vowels");
    const size_t before = host->table.schemas.size();
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(host->saveSchemaAs(settings, true, QString()));
    EXPECT_EQ(host->table.schemas.size(), before);
}

TEST_F(SchemaEditorDisplay, RenameOrCopyRenamesWritableEntriesAndOnlyCopiesProtectedOnes)
{
    if (!inChild())
        return DisplayChild::run();
    QString title;
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        title = dialog->windowTitle();
        EXPECT_TRUE(dialog->m_renameAction->isChecked());
        EXPECT_EQ(dialog->getName(), "zeta");
        EXPECT_EQ(dialog->getCategory(), "Layouts");
        EXPECT_EQ(dialog->m_category->count(), host->categoryLabels.size()) << "the list's categories are offered";
        retype(dialog->m_schemaName, QStringLiteral("eta"));
        save(dialog);
    });
    QTest::mouseClick(host->renameButton, Qt::LeftButton);
    EXPECT_EQ(title, "Rename / Copy Profile");
    EXPECT_EQ(host->table.schemas.count("zeta"), 0U);
    EXPECT_EQ(host->table.currentName, "eta");
    EXPECT_EQ(host->list->currentText(), "  eta");
    EXPECT_EQ(host->applied.back(), "eta");

    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        ModalStep::clickIndicator(dialog->m_copyAction);
        retype(dialog->m_schemaName, QStringLiteral("eta copy"));
        dialog->m_category->setFocus();
        QTest::keyClick(dialog->m_category->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->m_category->lineEdit(), QStringLiteral("Copies"));
        save(dialog);
    });
    QTest::mouseClick(host->renameButton, Qt::LeftButton);
    EXPECT_EQ(host->table.schemas.count("eta"), 1U);
    EXPECT_EQ(host->table.currentName, "eta copy");
    EXPECT_EQ(host->table.schemas["eta copy"].category, "Copies");
    EXPECT_GE(host->rowOf("Copies"), 0) << "the copy is listed under its new category";

    // A built-in, read-only entry: only copying is offered; the copy is writable.
    choose("  Built A");
    bool renameOffered = true;
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        renameOffered = dialog->m_groupBox->isVisible();
        retype(dialog->m_schemaName, QStringLiteral("My A"));
        save(dialog);
    });
    QTest::mouseClick(host->renameButton, Qt::LeftButton);
    EXPECT_FALSE(renameOffered);
    EXPECT_EQ(host->table.schemas.count("Built A"), 1U);
    EXPECT_EQ(host->table.currentName, "My A");
    EXPECT_FALSE(host->table.schemas["My A"].readOnly);
    EXPECT_FALSE(host->table.schemas["My A"].isDefault);

    // Cancelling changes nothing.
    const size_t entries = host->table.schemas.size();
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QTest::mouseClick(host->renameButton, Qt::LeftButton);
    EXPECT_EQ(host->table.schemas.size(), entries);
    EXPECT_EQ(host->table.currentName, "My A");
}

TEST_F(SchemaEditorDisplay, DeleteAsksAndSelectsTheEntryBeforeAndKeepsTheLastOne)
{
    if (!inChild())
        return DisplayChild::run();
    {
        MessageBoxAnswers answers({QMessageBox::No});
        QTest::mouseClick(host->removeButton, Qt::LeftButton);
        EXPECT_EQ(answers.titles, QStringList({"Confirm Deletion"}));
        EXPECT_EQ(answers.texts, QStringList({"Delete 'zeta'?"}));
        EXPECT_EQ(host->table.schemas.count("zeta"), 1U);
    }
    {
        MessageBoxAnswers answers({QMessageBox::Yes});
        QTest::mouseClick(host->removeButton, Qt::LeftButton);
        EXPECT_EQ(host->table.schemas.count("zeta"), 0U);
        EXPECT_EQ(host->table.currentName, "alpha") << "the entry before in byte order of the stored names";
        EXPECT_EQ(host->list->currentText(), "  zz top");
        EXPECT_EQ(host->applied.back(), "alpha");
    }
    // Protected entries cannot be deleted: the button is off and the command asks nothing.
    choose("  Locked");
    EXPECT_FALSE(host->removeButton->isEnabled());
    {
        MessageBoxAnswers answers;
        host->deleteSchemaWithConfirm();
        EXPECT_TRUE(answers.titles.isEmpty());
    }

    SettingsSchemaManager single;
    single.schemas["only"];
    single.setCurrentSchema("only");
    ProfileHost lone(single);
    lone.fillSchemaCombo(true);
    lone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lone));
    MessageBoxAnswers answers({QMessageBox::Yes});
    QTest::mouseClick(lone.removeButton, Qt::LeftButton);
    EXPECT_EQ(answers.titles.size(), 1);
    EXPECT_EQ(lone.table.schemas.count("only"), 1U) << "the last entry stays";
}

TEST_F(SchemaEditorDisplay, TheReadOnlyBoxProtectsUserEntriesAndKeepsBuiltInOnesProtected)
{
    if (!inChild())
        return DisplayChild::run();
    const int changes = host->changes;
    ModalStep::clickIndicator(host->protect);
    EXPECT_TRUE(host->table.schemas["zeta"].readOnly);
    EXPECT_EQ(host->rowFont(host->rowOf("  zeta")).weight(), QFont::Bold);
    EXPECT_FALSE(host->removeButton->isEnabled());
    EXPECT_TRUE(host->protect->isChecked());
    EXPECT_GT(host->changes, changes);

    ModalStep::clickIndicator(host->protect);
    EXPECT_FALSE(host->table.schemas["zeta"].readOnly);
    EXPECT_TRUE(host->removeButton->isEnabled());

    choose("  Built A");
    host->protect->setChecked(false);
    host->toggleReadOnly();
    EXPECT_TRUE(host->table.schemas["Built A"].readOnly);
    EXPECT_TRUE(host->protect->isChecked());
    EXPECT_FALSE(host->removeButton->isEnabled());
}

TEST_F(SchemaEditorDisplay, ChoosingAHeaderFromThePopupSelectsTheEntryBelowIt)
{
    if (!inChild())
        return DisplayChild::run();
    // Opened as a keyboard user or the program does: QComboBox takes no choice from a release over
    // its popup within the double-click interval of the press that opened it, so a click on a row
    // right after a click on the combo is ignored and the popup stays open.
    host->list->showPopup();
    QAbstractItemView* view = host->list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex header = host->list->model()->index(host->rowOf(QCoreApplication::translate("QObject", "uncategorized")), 0);
    view->scrollTo(header);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(header).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->window()->isVisible(); })) << "the popup closes";
    EXPECT_EQ(host->list->currentText(), "  Mine");
    EXPECT_EQ(host->table.currentName, "Mine");
    EXPECT_EQ(host->applied.back(), "Mine");
}

} // namespace SchemaEditorBaseTests
