// The list of open tool windows: ordered by creation, then by activation on the display; destroyed
// dialogs leave it; raiseAll stacks the last used one on top.
#include "widgets/ModelessDialog.h"

#include "common/DisplayChild.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace ModelessDialogTest_detail {

using List = QList<QWidget*>;

TEST(ModelessDialog, ListFollowsCreationAndDestruction)
{
    auto a = std::make_unique<ModelessDialog>();
    auto b = std::make_unique<ModelessDialog>();
    auto c = std::make_unique<ModelessDialog>();
    EXPECT_EQ(ModelessDialog::openDialogs, (List{a.get(), b.get(), c.get()}));
    ModelessDialog::bringToFront(a.get());
    EXPECT_EQ(ModelessDialog::openDialogs, (List{b.get(), c.get(), a.get()}));
    b.reset();
    EXPECT_EQ(ModelessDialog::openDialogs, (List{c.get(), a.get()}));
    ModelessDialog::bringToFront(a.get()); // already last: unchanged
    EXPECT_EQ(ModelessDialog::openDialogs, (List{c.get(), a.get()}));
    a.reset();
    c.reset();
    EXPECT_TRUE(ModelessDialog::openDialogs.isEmpty());
}

TEST(ModelessDialog, ActivationOrdersTheListAndRaiseAllStacksTheLastOnTop)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    ModelessDialog a, b, c;
    int x = 100;
    for (ModelessDialog* d : {&a, &b, &c}) {
        d->setGeometry(x, 100, 200, 150);
        x += 40;
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    }
    // A real activation through the window system.
    a.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ModelessDialog::openDialogs == List{&b, &c, &a}; }));

    b.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ModelessDialog::openDialogs == List{&c, &a, &b}; }));

    // Activating the last one again keeps the order.
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    b.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ModelessDialog::openDialogs == List{&a, &c, &b}; }));

    // raiseAll: b ends on top, so the overlap of a, b and c shows b.
    ModelessDialog::raiseAll();
    QApplication::processEvents();
    const QPoint overlap(200, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::topLevelAt(overlap) == &b; })) << "b is on top";
}

TEST(ModelessDialog, ClosingEveryListedDialogSurvivesDeleteOnClose)
{
    auto* selfDeleting = new ModelessDialog;
    selfDeleting->setAttribute(Qt::WA_DeleteOnClose);
    ModelessDialog kept;
    selfDeleting->show();
    kept.show();
    // As the main window does: a copy, since closing may destroy a dialog and change the list.
    const List dialogs = ModelessDialog::openDialogs;
    for (QWidget* d : dialogs)
        d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ModelessDialog::openDialogs, List{&kept});
    EXPECT_FALSE(kept.isVisible());
}

} // namespace ModelessDialogTest_detail
