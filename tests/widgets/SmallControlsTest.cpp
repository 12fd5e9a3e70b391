// The small buttons, label and tab widget on the test display with real input events: the
// drop-down button's menu at its bottom-left pixel and its presses swallowed without a menu, the
// link label's click, cursor and underline, the tab bar's width limit of tab 3, and the pressed
// look of a circular button's icon.
#include "common/DisplayChild.h"
#include "widgets/CircularButton.h"
#include "widgets/ClickableLabel.h"
#include "widgets/ContextMenuButton.h"
#include "widgets/CustomTabWidget.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

namespace SmallControlsTest_detail {

TEST(SmallControls, ContextMenuButtonOpensItsMenuAtTheBottomLeft)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* withMenu = new ContextMenuButton(&window);
    auto* without = new ContextMenuButton(&window);
    withMenu->setFixedHeight(22);
    without->setFixedHeight(22);
    layout->addWidget(withMenu);
    layout->addWidget(without);
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    withMenu->menu = &menu;
    window.move(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QSignalSpy pressed(without, &QToolButton::pressed);
    QTest::mousePress(without, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(without->isDown());
    QTest::mouseRelease(without, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_FALSE(without->isDown());

    QTest::mousePress(withMenu, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 5000));
    EXPECT_TRUE(withMenu->isDown());
    EXPECT_EQ(menu.pos(), withMenu->mapToGlobal(QPoint(0, withMenu->height() - 1)));
    menu.hide();
    EXPECT_FALSE(withMenu->isDown());
}

TEST(SmallControls, ClickableLabelClicksPointsAndUnderlines)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    for (const bool underline : {true, false}) {
        SCOPED_TRACE(underline);
        ClickableLabel label;
        label.underlineOnHover = underline;
        label.setText(QStringLiteral("Show all"));
        label.move(100, 100);
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
        QSignalSpy clicked(&label, &ClickableLabel::clicked);
        QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_EQ(clicked.count(), 1);

        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), label.mapToGlobal(QPointF(3, 3)));
        QApplication::sendEvent(&label, &enter);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        EXPECT_EQ(label.font().underline(), underline);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&label, &leave);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(label.font().underline());
    }
}

TEST(SmallControls, FourthTabIsAtMostFortyPixelsWide)
{
    const QStringList titles = {QStringLiteral("Tone"), QStringLiteral("Harmonics"), QStringLiteral("Vibrato"),
                                QStringLiteral("A long fourth title"), QStringLiteral("Noise and breath")};
    CustomTabWidget custom;
    QTabWidget plain;
    for (const QString& t : titles) {
        custom.addTab(new QWidget, t);
        plain.addTab(new QWidget, t);
    }
    custom.resize(800, 200);
    plain.resize(800, 200);
    custom.show();
    plain.show();
    for (int i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        const int natural = plain.tabBar()->tabRect(i).width();
        ASSERT_GT(natural, 40);
        EXPECT_EQ(custom.tabBar()->tabRect(i).width(), i == 3 ? 40 : natural);
    }
}

TEST(SmallControls, PressedCircularButtonShowsItsIconDarker)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    // White ring on transparency, the middle left empty.
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.fillRect(QRect(0, 0, 16, 4), Qt::white);
    }
    CircularButton button;
    button.setIcon(QIcon(glyph));
    button.setIconSize(QSize(16, 16));
    button.resize(24, 24);
    button.move(100, 100);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    const QImage pressed = CircularButton::pressedImage(glyph);
    EXPECT_EQ(pressed.pixelColor(5, 1), QColor(127, 127, 127));
    EXPECT_EQ(pressed.pixelColor(5, 10).alpha(), 0);

    const auto grabAt = [&](QPoint p) {
        const QImage image = button.grab().toImage();
        return image.pixelColor(p * image.devicePixelRatio());
    };
    const QColor released = grabAt(QPoint(12, 5));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(12, 12));
    ASSERT_TRUE(button.isDown());
    // The glyph spans icon rows 0-3 at (4, 4); pressed it may also move by the style's shift.
    const int shiftX = button.style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, &button);
    const int shiftY = button.style()->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, &button);
    const QColor down = grabAt(QPoint(12 + shiftX, 5 + shiftY));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(released, QColor(Qt::white));
    EXPECT_EQ(down, QColor(127, 127, 127));
}

} // namespace SmallControlsTest_detail
