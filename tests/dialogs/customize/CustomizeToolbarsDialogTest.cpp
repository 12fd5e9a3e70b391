// The toolbar editor's lists and editing: what opening shows, adding, moving, deleting, the row
// count, applying into the profile (and forking a read-only one), choosing another profile, the
// toolbar options, and an edit made just before closing.
#include "dialogs/customize/ToolbarEditorFixture.h"

#include "Engine/settings/SkarnelOptions.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace CustomizeToolbarsDialogTest_detail {

using namespace ToolbarEditorFixture;
constexpr int heading = CustomizeToolbarsDialog::headingId;

TEST(CustomizeToolbarsDialog, OpeningShowsTheProfileAsRowsAndTheOfferedElements)
{
    Editor editor(Rows{{FILE_NEW, sep, FILE_OPEN}, {REWIND, PLAY}});
    EXPECT_EQ(texts(editor.current()),
              (QStringList{"Row 1", "ID_FILE_NEW", "Separator", "ID_FILE_OPEN", "Row 2", "ID_TOOLS_REWIND_TO_START",
                           "ID_TOOLS_PLAY"}));
    EXPECT_EQ(editor.dialog->form().m_numberOfRows->value(), 2.0);
    EXPECT_EQ(editor.host.rebuilds, 1) << "opening shows the current profile on the toolbars";
    EXPECT_EQ(editor.host.built, (Rows{{FILE_NEW, sep, FILE_OPEN}, {REWIND, PLAY}}));
    EXPECT_EQ(editor.dialog->form().schemeListCombo->currentText(), QStringLiteral("Mine"));
    EXPECT_EQ(editor.current()->currentRow(), 0);

    const std::vector<int> controls{371, 376, 372, 373, 370, 359, 360, 374, 375, 377, 361, 379, 380};
    EXPECT_EQ(editor.dialog->toolbarControls(), controls);
    const std::vector<int> commands{122, 123, 124, 125, 126, 128, 175, 168, 157, 158, 159, 160, 167, 133,
                                    0,   1,   5,   7,   17,  18,  19,  20,  21,  22,  29,  39,  40,  41,
                                    42,  43,  82,  106, 107, 111, 112, 370, 163, 164, 165, 166, 174};
    EXPECT_EQ(editor.dialog->toolbarCommands(), commands);

    QStringList headings;
    for (int row = 0; row < editor.available()->count(); ++row)
        if (CustomListWidget::elementId(editor.available()->item(row)) == heading) {
            headings << editor.available()->item(row)->text();
            EXPECT_FALSE(editor.available()->item(row)->flags() & Qt::ItemIsSelectable);
        }
    EXPECT_EQ(headings, (QStringList{"Toolbar Controls", "Transport", "Display", "Tools", "File", "Edit", "View",
                                     "Filters / Rulers", "Sliders"}));
    const std::vector<int> shown = ids(editor.available());
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 14),
              (std::vector<int>{heading, 371, 376, 372, 373, 370, 359, 360, 374, 375, 377, 361, 379, 380}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 370), 1) << "the slider-count command has no action";
    EXPECT_EQ(editor.available()->item(rowOf(editor.available(), 0))->text(), QStringLiteral("ID_FILE_NEW"))
        << "action text without '&' and '.'";
}

TEST(CustomizeToolbarsDialog, ProfilesShowOnlyOfferedElementsAndNeverTwoSeparatorsInARow)
{
    // 84 and 3 have actions but are not offered; the separator after 84 would follow the one
    // before it with nothing shown between.
    Editor editor(Rows{{FILE_NEW, sep, 84, sep, 3, FILE_OPEN, sep}, {sep, PLAY}});
    EXPECT_EQ(ids(editor.current()), (std::vector<int>{heading, FILE_NEW, sep, FILE_OPEN, sep, heading, sep, PLAY}));
    editor.dialog->applyCurrentToolbar();
    EXPECT_EQ(storedRows("Mine"), (Rows{{FILE_NEW, sep, FILE_OPEN, sep}, {sep, PLAY}}))
        << "what was not shown is gone from the profile after the next apply";
}

TEST(CustomizeToolbarsDialog, AddingPutsTheElementBelowTheCurrentItemOnce)
{
    Editor editor(Rows{{FILE_NEW}, {PLAY}});
    CustomListWidget* available = editor.available();
    CustomListWidget* current = editor.current();
    auto choose = [&](int id) { available->setCurrentRow(rowOf(available, id)); };

    // The first row heading is current after opening: the element goes directly below it.
    current->setCurrentRow(0);
    choose(FILE_SAVE);
    editor.dialog->addSelectedElement();
    EXPECT_EQ(ids(current), (std::vector<int>{heading, FILE_SAVE, FILE_NEW, heading, PLAY}));
    EXPECT_EQ(current->currentRow(), 1);
    EXPECT_EQ(CustomListWidget::elementId(available->currentItem()), 7) << "next element: ID_FILE_SAVEALL";
    EXPECT_TRUE(editor.dialog->applyPending());

    // A command already on the toolbar is selected, not added again.
    current->setCurrentRow(4);
    choose(FILE_NEW);
    editor.dialog->addSelectedElement();
    EXPECT_EQ(ids(current), (std::vector<int>{heading, FILE_SAVE, FILE_NEW, heading, PLAY}));
    EXPECT_EQ(current->currentRow(), 2);

    // Separators may be added any number of times.
    current->setCurrentRow(4);
    choose(sep);
    editor.dialog->addSelectedElement();
    current->setCurrentRow(4);
    choose(sep);
    editor.dialog->addSelectedElement();
    EXPECT_EQ(ids(current), (std::vector<int>{heading, FILE_SAVE, FILE_NEW, heading, PLAY, sep, sep}));

    // With no current item the element goes to row 1; a heading is never added.
    current->setCurrentRow(-1);
    choose(FILE_OPEN);
    editor.dialog->addSelectedElement();
    EXPECT_EQ(rowOf(current, FILE_OPEN), 1);
    available->setCurrentRow(0);
    const int before = current->count();
    editor.dialog->addSelectedElement();
    EXPECT_EQ(current->count(), before);

    // The available list moves forward over headings: after the last File command comes Edit's first.
    choose(7);
    editor.dialog->addSelectedElement();
    EXPECT_EQ(CustomListWidget::elementId(available->currentItem()), 17);
}

TEST(CustomizeToolbarsDialog, MovingAndDeletingKeepTheFirstRowHeadingInPlace)
{
    struct Case
    {
        const char* name;
        int currentRow;
        void (CustomizeToolbarsDialog::*operation)();
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"up below the first heading", 1, &CustomizeToolbarsDialog::moveItemUp,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}},
        {"up", 2, &CustomizeToolbarsDialog::moveItemUp, {heading, FILE_OPEN, FILE_NEW, heading, PLAY}},
        {"down the first heading", 0, &CustomizeToolbarsDialog::moveItemDown,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}},
        {"down the last item", 4, &CustomizeToolbarsDialog::moveItemDown,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}},
        {"second heading up: the item above joins row 2", 3, &CustomizeToolbarsDialog::moveItemUp,
         {heading, FILE_NEW, heading, FILE_OPEN, PLAY}},
        {"delete an element", 2, &CustomizeToolbarsDialog::deleteCurrentItem, {heading, FILE_NEW, heading, PLAY}},
        {"a heading is not deleted", 3, &CustomizeToolbarsDialog::deleteCurrentItem,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(Rows{{FILE_NEW, FILE_OPEN}, {PLAY}});
        editor.current()->setCurrentRow(c.currentRow);
        (editor.dialog.get()->*c.operation)();
        EXPECT_EQ(ids(editor.current()), c.expected);
        EXPECT_EQ(texts(editor.current()).filter(QStringLiteral("Row ")), (QStringList{"Row 1", "Row 2"}))
            << "headings renumbered in list order";
    }
}

TEST(CustomizeToolbarsDialog, TheRowCountAddsAndRemovesRowHeadingsWithoutApplying)
{
    Editor editor(Rows{{FILE_NEW}, {FILE_OPEN}, {PLAY}});
    NumericEditWidget* rows = editor.dialog->form().m_numberOfRows;
    EXPECT_EQ(rows->value(), 3.0);
    rows->setValue(2);
    editor.dialog->onNumberOfRowsChanged();
    EXPECT_EQ(ids(editor.current()), (std::vector<int>{heading, FILE_NEW, heading, FILE_OPEN, PLAY}))
        << "the third row's elements join row 2";
    rows->setValue(4);
    editor.dialog->onNumberOfRowsChanged();
    EXPECT_EQ(texts(editor.current()),
              (QStringList{"Row 1", "ID_FILE_NEW", "Row 2", "ID_FILE_OPEN", "ID_TOOLS_PLAY", "Row 3", "Row 4"}));
    EXPECT_FALSE(editor.dialog->applyPending()) << "the row count reaches the toolbars with the next change";
    EXPECT_EQ(storedRows("Mine"), (Rows{{FILE_NEW}, {FILE_OPEN}, {PLAY}}));
}

TEST(CustomizeToolbarsDialog, AChangeIsAppliedHalfASecondLaterIntoProfileTableAndToolbars)
{
    Editor editor(Rows{{FILE_NEW, FILE_OPEN}, {PLAY}});
    const int rebuilds = editor.host.rebuilds;
    editor.current()->setCurrentRow(2);
    editor.dialog->moveItemUp();
    EXPECT_EQ(storedRows("Mine"), (Rows{{FILE_NEW, FILE_OPEN}, {PLAY}})) << "not before the timer";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.dialog->applyPending(); }, 2000));
    EXPECT_EQ(storedRows("Mine"), (Rows{{FILE_OPEN, FILE_NEW}, {PLAY}}));
    EXPECT_EQ(toIds(ToolbarTable::getInstance().rows), (Rows{{FILE_OPEN, FILE_NEW}, {PLAY}}));
    EXPECT_EQ(editor.host.rebuilds, rebuilds + 1);
    EXPECT_EQ(editor.host.built, (Rows{{FILE_OPEN, FILE_NEW}, {PLAY}}));
    EXPECT_EQ(toolbarSchemaTable.currentName, "Mine");
    EXPECT_EQ(editor.dialog->table.schemas.size(), 2u);
}

TEST(CustomizeToolbarsDialog, ChangingAReadOnlyProfileMakesANewOne)
{
    Editor editor(Rows{{FILE_NEW}});
    FontStyleComboBox* combo = editor.dialog->form().schemeListCombo;
    // Choosing another profile shows it on the toolbars at once.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Builtin")));
    EXPECT_EQ(toolbarSchemaTable.currentName, "Builtin");
    EXPECT_EQ(editor.host.built, (Rows{{REWIND, PLAY}}));
    EXPECT_FALSE(editor.dialog->form().deleteButton->isEnabled());

    editor.current()->setCurrentRow(2);
    editor.dialog->deleteCurrentItem();
    editor.dialog->applyCurrentToolbar();
    EXPECT_EQ(storedRows("Builtin"), (Rows{{REWIND, PLAY}})) << "the read-only profile is left as it was";
    EXPECT_TRUE(toolbarSchemaTable.schemas.at("Builtin").readOnly);
    ASSERT_EQ(toolbarSchemaTable.schemas.count("Builtin1"), 1u);
    EXPECT_EQ(storedRows("Builtin1"), (Rows{{REWIND}}));
    EXPECT_FALSE(toolbarSchemaTable.schemas.at("Builtin1").readOnly);
    EXPECT_EQ(toolbarSchemaTable.currentName, "Builtin1");
    EXPECT_EQ(combo->currentText(), QStringLiteral("Builtin1"));
    EXPECT_EQ(ids(editor.current()), (std::vector<int>{heading, REWIND}));
    EXPECT_EQ(editor.host.built, (Rows{{REWIND}}));
}

TEST(CustomizeToolbarsDialog, ToolbarOptionsTakeEffectAtOnceAndBelongToNoProfile)
{
    Editor editor(Rows{{FILE_NEW}});
    editor.engine.options().toolbarsFloatable = false;
    editor.engine.options().toolbarIconSize = 2;
    editor.dialog = std::make_unique<CustomizeToolbarsDialog>(editor.host, nullptr);
    QComboBox* sizes = editor.dialog->form().m_iconSizeCombo;
    EXPECT_EQ(sizes->count(), 5);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("Extra Small"));
    EXPECT_EQ(sizes->itemText(4), QStringLiteral("Extra Large"));
    EXPECT_EQ(sizes->currentIndex(), 2);
    const int rebuilds = editor.host.rebuilds;

    editor.dialog->form().m_floatableCheckbox->setChecked(true);
    EXPECT_TRUE(editor.engine.options().toolbarsFloatable);
    sizes->setCurrentIndex(4);
    EXPECT_EQ(editor.engine.options().toolbarIconSize, 4);
    EXPECT_EQ(editor.host.rebuilds, rebuilds + 2);
    EXPECT_FALSE(editor.dialog->applyPending());
    EXPECT_EQ(storedRows("Mine"), (Rows{{FILE_NEW}}));
}

TEST(CustomizeToolbarsDialog, AnEditMadeJustBeforeClosingIsNotLost)
{
    Editor editor(Rows{{FILE_NEW, FILE_OPEN}});
    editor.current()->setCurrentRow(1);
    editor.dialog->deleteCurrentItem();
    ASSERT_TRUE(editor.dialog->applyPending());
    editor.dialog->reject(); // the window's close control
    EXPECT_FALSE(editor.dialog->applyPending());
    EXPECT_EQ(storedRows("Mine"), (Rows{{FILE_OPEN}}));
    EXPECT_EQ(editor.host.built, (Rows{{FILE_OPEN}}));
}

} // namespace CustomizeToolbarsDialogTest_detail
