// The application's accessible node lists a menu that pops up on its own (a context menu) while it
// is shown, so that a screen reader or a test can reach its entries from the top; a menu of the
// menu bar stays below the bar's entry and is not listed twice.
#include "widgets/ApplicationAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace ApplicationAccessibleTests {

/// The application node's children that are the object `object`.
int timesListed(QObject* object)
{
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    int listed = 0;
    for (int i = 0; i < application->childCount(); ++i)
        if (QAccessibleInterface* child = application->child(i); child != nullptr && child->object() == object)
            ++listed;
    return listed;
}

TEST(ApplicationAccessible, ListsAContextMenuWhileItIsShownAndAMenuOfTheBarNever)
{
    ApplicationAccessible::installFactory();
    QMainWindow window;
    QMenu* barMenu = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    barMenu->addAction(QStringLiteral("Cut"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QMenu context(&window);
    context.addAction(QStringLiteral("&Insert Frequency Filter"));
    EXPECT_EQ(timesListed(&context), 0) << "not shown";
    context.popup(QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&context));
    ASSERT_EQ(timesListed(&context), 1);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&context);
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    EXPECT_EQ(application->indexOfChild(node), application->childCount() - 1);
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->child(0)->text(QAccessible::Name), QStringLiteral("Insert Frequency Filter"));
    context.close();
    EXPECT_EQ(timesListed(&context), 0) << "closed";

    barMenu->popup(QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(barMenu));
    EXPECT_EQ(timesListed(barMenu), 0) << "the bar's entry holds it";
    barMenu->close();
}

} // namespace ApplicationAccessibleTests
