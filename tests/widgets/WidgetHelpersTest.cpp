// Widget helpers: a dialog opened the first time is centred once the event loop turns and later
// reopens where it was closed (shared by object name); plain tool tips are wrapped, tagged ones
// left alone; redundant menu separators go; recursive size freezing spares excluded widgets and the
// numeric editor; the top-level container keeps its widget at its size.
#include "widgets/WidgetHelpers.h"

#include "widgets/NumericEditWidget.h"
#include "widgets/TopLevelWidgetContainer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

namespace WidgetHelpersTest_detail {

TEST(WidgetHelpers, GeometryIsCentredFirstAndRestoredLater)
{
    QSettings().remove(QStringLiteral("ToolDialog"));
    QWidget owner;
    {
        QDialog first(&owner);
        first.setObjectName(QStringLiteral("ToolDialog"));
        first.resize(300, 200);
        restoreGeometryOrCenter(&first);
        QApplication::processEvents();
        const QRect r = first.screen()->availableGeometry();
        EXPECT_EQ(first.pos(), QPoint((r.left() + r.right()) / 2 - (first.width() - 1) / 2,
                                      (r.top() + r.bottom()) / 2 - (first.height() - 1) / 2));
        first.setGeometry(40, 50, 320, 210);
        saveWidgetGeometry(&first);
    }
    // Another dialog of the same name opens where the first was closed.
    QDialog second(&owner);
    second.setObjectName(QStringLiteral("ToolDialog"));
    EXPECT_TRUE(restoreWidgetGeometry(&second));
    EXPECT_EQ(second.geometry().size(), QSize(320, 210));

    // Without a parent object, centring leaves a window where it is.
    QWidget top;
    top.move(12, 34);
    centerOnScreen(&top);
    EXPECT_EQ(top.pos(), QPoint(12, 34));
}

TEST(WidgetHelpers, PlainToolTipsAreWrappedTaggedOnesKept)
{
    QWidget root;
    root.setToolTip(QStringLiteral("root stays"));
    auto* plain = new QLabel(&root);
    plain->setToolTip(QStringLiteral("A long plain tip"));
    auto* tagged = new QLabel(&root);
    tagged->setToolTip(QStringLiteral("<b>bold</b> tip"));
    auto* nested = new QLabel(plain);
    nested->setToolTip(QStringLiteral("nested"));
    wrapToolTipsRecursively(&root);
    wrapToolTipsRecursively(nullptr);
    EXPECT_EQ(root.toolTip(), QStringLiteral("root stays"));
    EXPECT_EQ(plain->toolTip(), QStringLiteral("<span>A long plain tip</span>"));
    EXPECT_EQ(tagged->toolTip(), QStringLiteral("<b>bold</b> tip"));
    EXPECT_EQ(nested->toolTip(), QStringLiteral("<span>nested</span>"));
}

TEST(WidgetHelpers, RedundantSeparatorsAreRemoved)
{
    QMenu menu;
    menu.addSeparator();
    menu.addAction(QStringLiteral("A"));
    menu.addSeparator();
    menu.addSeparator();
    menu.addAction(QStringLiteral("B"));
    menu.addSeparator();
    removeRedundantSeparators(&menu);
    QStringList shape;
    for (QAction* a : menu.actions())
        shape << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(shape, (QStringList{QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("B")}));
}

TEST(WidgetHelpers, FreezeAndReleaseSizes)
{
    QWidget root;
    root.resize(200, 100);
    auto* child = new QWidget(&root);
    child->resize(50, 20);
    auto* excludedChild = new QWidget(&root);
    excludedChild->resize(60, 30);
    auto* editor = new NumericEditWidget(&root);
    editor->setFixedSize(80, 24);
    ExcludedWidgets excluded{excludedChild};
    std::sort(excluded.begin(), excluded.end());

    freezeSizesRecursively(&root, &excluded);
    EXPECT_EQ(root.minimumSize(), QSize(200, 100));
    EXPECT_EQ(child->maximumSize(), QSize(50, 20));
    EXPECT_NE(excludedChild->maximumSize(), QSize(60, 30));

    releaseSizesRecursively(&root, &excluded);
    EXPECT_EQ(root.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(child->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(editor->maximumSize(), QSize(80, 24));
}

TEST(WidgetHelpers, FirstColumnsAreEqualized)
{
    QWidget a, b;
    auto* gridA = new QGridLayout(&a);
    auto* gridB = new QGridLayout(&b);
    gridA->addWidget(new QLabel(QStringLiteral("Short")), 0, 0);
    gridB->addWidget(new QLabel(QStringLiteral("A considerably longer label")), 1, 0);
    gridB->addWidget(new QLabel(QStringLiteral("x")), 0, 1);
    const int wide = firstColumnWidth(gridB);
    EXPECT_GT(wide, firstColumnWidth(gridA));
    equalizeFirstColumnWidths(gridA, gridB);
    EXPECT_EQ(gridA->columnMinimumWidth(0), wide);
    EXPECT_EQ(gridB->columnMinimumWidth(0), wide);
}

TEST(TopLevelWidgetContainer, CarriesOneWidgetAtItsSize)
{
    TopLevelWidgetContainer container;
    EXPECT_TRUE(container.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(container.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    auto* label = new QLabel(QStringLiteral("inside"));
    container.setWidget(label);
    EXPECT_EQ(label->parentWidget(), &container);
    container.resize(140, 33);
    container.show();
    QApplication::processEvents();
    EXPECT_EQ(label->size(), QSize(140, 33));
}

} // namespace WidgetHelpersTest_detail
