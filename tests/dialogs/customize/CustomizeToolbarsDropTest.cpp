// Drag and drop in the toolbar editor with the real pointer of the test display: a command dragged
// from the available list is copied into the toolbar where it is dropped, an element dragged
// inside the toolbar moves, and drops that would break the toolbar (a command it already holds,
// in front of the first row heading, on no item, the first row heading itself) are refused. The
// tests run themselves again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "common/PointerDrag.h"
#include "dialogs/customize/ToolbarEditorFixture.h"
#include "common/MissingService.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace CustomizeToolbarsDropTest_detail {

using namespace ToolbarEditorFixture;
constexpr int heading = CustomizeToolbarsDialog::headingId;

/// Screen position at `fraction` of the height of the item in `row` (scrolled into view).
QPoint itemPoint(QListWidget* list, int row, double fraction)
{
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    return list->viewport()->mapToGlobal(QPoint(r.center().x(), r.top() + static_cast<int>(r.height() * fraction)));
}

/// Screen position in the empty part of a list, below its last item.
QPoint emptyPoint(QListWidget* list)
{
    const QRect r = list->visualItemRect(list->item(list->count() - 1));
    const QPoint p(r.center().x(), list->viewport()->height() - 12);
    EXPECT_GT(p.y(), r.bottom() + 20) << "the list must have room below its items";
    return list->viewport()->mapToGlobal(p);
}

TEST(CustomizeToolbarsDrop, DraggingCopiesIntoTheToolbarMovesWithinItAndRefusesWhatWouldBreakIt)
{
    if (!DisplayChild::inChild()) {
        if (!PointerDrag::available())
            SKIP_OR_FAIL_WITHOUT(MissingService::xdotool)
                << "xdotool is not installed (scripts/install-deps.sh installs it)";
        return DisplayChild::run();
    }
    enum class From { Available, Toolbar };
    struct Case
    {
        const char* name;
        From from;
        int dragged;        ///< id of the dragged item
        int target;         ///< id of the toolbar item dropped on; -1: the empty part of the toolbar
        double fraction;    ///< where on that item, from its top (0) to its bottom (1)
        std::vector<int> expected;
        bool handled;
        int current;        ///< id of the toolbar's current item afterwards
    };
    // The toolbar before each drag: Row 1 (New, Open), Row 2 (Play).
    const Case cases[] = {
        {"a command dropped on the upper half of an element goes in above it", From::Available, FILE_SAVE, PLAY, 0.25,
         {heading, FILE_NEW, FILE_OPEN, heading, FILE_SAVE, PLAY}, true, FILE_SAVE},
        {"an element dragged onto the lower half of another moves below it", From::Toolbar, FILE_NEW, PLAY, 0.75,
         {heading, FILE_OPEN, heading, PLAY, FILE_NEW}, true, FILE_NEW},
        {"a command the toolbar holds is selected, not added", From::Available, FILE_OPEN, PLAY, 0.25,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}, false, FILE_OPEN},
        {"nothing goes in front of the first row heading", From::Available, FILE_SAVE, heading, 0.25,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}, false, heading},
        {"a drop on no item is ignored", From::Available, FILE_SAVE, -1, 0.0,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}, false, heading},
        {"the first row heading is never moved", From::Toolbar, heading, PLAY, 0.75,
         {heading, FILE_NEW, FILE_OPEN, heading, PLAY}, false, heading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(Rows{{FILE_NEW, FILE_OPEN}, {PLAY}});
        editor.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.dialog.get()));
        CustomListWidget* available = editor.available();
        CustomListWidget* toolbar = editor.current();
        const std::vector<int> offered = ids(available);
        QSignalSpy handled(toolbar, &CustomListWidget::handledDropEvent);

        QListWidget* source = c.from == From::Available ? static_cast<QListWidget*>(available) : toolbar;
        const int sourceRow = c.dragged == heading ? 0 : rowOf(source, c.dragged);
        ASSERT_GE(sourceRow, 0);
        const QPoint from = itemPoint(source, sourceRow, 0.5);
        const QPoint to = c.target < 0 ? emptyPoint(toolbar)
                                       : itemPoint(toolbar, c.target == heading ? 0 : rowOf(toolbar, c.target), c.fraction);
        ASSERT_TRUE(PointerDrag::drag(from, to));

        EXPECT_EQ(ids(toolbar), c.expected);
        EXPECT_EQ(handled.count(), c.handled ? 1 : 0);
        EXPECT_EQ(CustomListWidget::elementId(toolbar->currentItem()), c.current);
        EXPECT_EQ(ids(available), offered) << "the available list keeps every element";
        EXPECT_EQ(editor.dialog->applyPending(), c.handled) << "a taken drop is applied half a second later";
        if (c.handled) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.dialog->applyPending(); }, 2000));
            std::vector<int> row1, row2;
            std::vector<int>* row = nullptr;
            for (int id : c.expected) {
                if (id == heading)
                    row = row == nullptr ? &row1 : &row2;
                else
                    row->push_back(id);
            }
            EXPECT_EQ(storedRows("Mine"), (Rows{row1, row2})) << "the profile takes the dropped layout";
        }
    }
}

} // namespace CustomizeToolbarsDropTest_detail
