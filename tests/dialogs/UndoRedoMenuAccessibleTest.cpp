// The undo (redo) menu's accessible node lists its steps as list items, with their texts, and
// hangs below the application's node, which lists it while it is shown.
#include "dialogs/UndoRedoMenu.h"
#include "dialogs/UndoRedoMenuAccessible.h"
#include "widgets/ApplicationAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace UndoRedoMenuAccessibleTests {

TEST(UndoRedoMenuAccessible, ListsTheStepsAndHangsBelowTheApplication)
{
    ApplicationAccessible::installFactory();
    UndoRedoMenuAccessible::installFactory();
    UndoRedoMenu menu;
    menu.setItems({QStringLiteral("Cut"), QStringLiteral("Insert Silence")});
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&menu);
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_GE(application->indexOfChild(node), 0) << "listed while shown";
    EXPECT_EQ(node->role(), QAccessible::PopupMenu);
    EXPECT_EQ(node->parent()->object(), qApp);
    QStringList steps;
    std::vector<QAccessibleInterface*> queue{node};
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (int k = 0; k < queue[i]->childCount(); ++k) {
            QAccessibleInterface* child = queue[i]->child(k);
            if (child->role() == QAccessible::ListItem)
                steps << child->text(QAccessible::Name);
            else
                queue.push_back(child);
        }
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Cut"), QStringLiteral("Insert Silence")}));
    menu.close();
}

} // namespace UndoRedoMenuAccessibleTests
