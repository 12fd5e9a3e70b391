// The undo and redo step menu under real input on the test display: resting on a row marks it and
// every row above it and names the count, a click reports that count once and closes the menu, and
// each opening starts unmarked. The tests run themselves again in a child process on the xcb
// platform (the executable's own tests run offscreen).
#include "common/DisplayChild.h"
#include "dialogs/UndoRedoMenu.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace UndoRedoMenuTests {

using DisplayChild::inChild;

void runOnDisplay()
{
    DisplayChild::run();
}

QPoint rowCenter(UndoRedoMenu& menu, int row)
{
    return menu.list()->visualItemRect(menu.list()->item(row)).center();
}

/// Rests the pointer on a row (moving onto it from one side, as a hand does).
void restOnRow(UndoRedoMenu& menu, int row)
{
    QWidget* viewport = menu.list()->viewport();
    const QPoint target = rowCenter(menu, row);
    QTest::mouseMove(viewport, target + QPoint(-6, 0));
    QTest::mouseMove(viewport, target);
}

bool openMenu(UndoRedoMenu& menu)
{
    menu.popup(QPoint(100, 100));
    return QTest::qWaitForWindowExposed(&menu);
}

QList<int> markedRows(UndoRedoMenu& menu)
{
    QList<int> rows;
    for (const QModelIndex& index : menu.list()->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(UndoRedoMenu, RestingMarksTheStepsUpToTheRowAndAClickReportsTheirCountOnce)
{
    if (!inChild())
        return runOnDisplay();
    const struct
    {
        int mode;
        int row;
        const char* summary;
    } cases[] = {
        {0, 0, "Undo 1 action(s)"},
        {0, 4, "Undo 5 action(s)"},
        {1, 2, "Redo 3 action(s)"},
    };
    for (const auto& c : cases) {
        UndoRedoMenu menu;
        menu.setMode(c.mode);
        menu.setItems({"Fade in", "Cut", "Insert silence at 0:01", "Reverse", "Normalize", "Crop"});
        ASSERT_EQ(menu.list()->count(), 6);
        EXPECT_EQ(menu.list()->item(0)->text(), "Fade in") << "the given order";
        QSignalSpy chosen(&menu, &UndoRedoMenu::doUndoRedo);
        ASSERT_TRUE(openMenu(menu));
        QList<int> expected;
        for (int r = 0; r <= c.row; ++r)
            expected.append(r);
        // The pointer is the display's: a test beside this one may move it away, so it is rested
        // on the row again until the marks show.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            restOnRow(menu, c.row);
            return markedRows(menu) == expected;
        }, 2000)) << c.row;
        EXPECT_EQ(menu.summary()->text(), c.summary);
        if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
            menu.grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath(QStringLiteral("undomenu%1.png").arg(c.row)));
        QTest::mouseClick(menu.list()->viewport(), Qt::LeftButton, {}, rowCenter(menu, c.row));
        ASSERT_EQ(chosen.count(), 1) << c.row;
        EXPECT_EQ(chosen.at(0).at(0).toInt(), c.row + 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }, 2000));
    }
}

TEST(UndoRedoMenu, EachOpeningStartsUnmarkedAndNewItemsReplaceTheOldOnes)
{
    if (!inChild())
        return runOnDisplay();
    UndoRedoMenu menu;
    menu.setItems({"a", "b", "c"});
    ASSERT_TRUE(openMenu(menu));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        restOnRow(menu, 2);
        return markedRows(menu).size() == 3;
    }, 2000));
    QTest::keyClick(&menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }, 2000));

    menu.setItems({"x", "y"});
    ASSERT_TRUE(openMenu(menu));
    EXPECT_TRUE(markedRows(menu).isEmpty());
    EXPECT_TRUE(menu.summary()->text().isEmpty());
    EXPECT_EQ(menu.list()->count(), 2);
    EXPECT_EQ(menu.list()->item(0)->text(), "x");
    EXPECT_TRUE(menu.summary()->isReadOnly());
    EXPECT_EQ(menu.list()->size(), QSize(170, 130));
    menu.hide();

    // No steps: an empty popup that reports nothing.
    menu.setItems({});
    QSignalSpy chosen(&menu, &UndoRedoMenu::doUndoRedo);
    ASSERT_TRUE(openMenu(menu));
    QTest::mouseClick(menu.list()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(menu.list()->count(), 0);
}

} // namespace UndoRedoMenuTests
