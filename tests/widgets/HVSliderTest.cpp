// The value slider and its tool-tip label: pressing the handle on the display shows the label
// centred above the handle; the label keeps to the screen (table of positions); keyboard changes
// still ask for the label text; a right click never reaches a parent's context menu; the relative
// value round-trips on the 0..500 range the volume sliders use.
#include "widgets/HVSlider.h"

#include "common/DisplayChild.h"
#include "widgets/ToolTipLabel.h"

#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/MenuCountingParent.h"

#include <gtest/gtest.h>

namespace HVSliderTest_detail {

using MenuParent = MenuCountingParent;

TEST(HVSlider, PressingTheHandleShowsTheLabelAboveItsCentreAndReleasingClosesIt)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(40, 200, 40, 40);
    auto* slider = new HVSlider(&window);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(30);
    layout->addWidget(slider);
    QObject::connect(slider, &HVSlider::updateLabel, slider,
                     [slider] { slider->setToolTipText(QStringLiteral("value %1").arg(slider->value())); });
    window.resize(300, 260);
    window.move(200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QPoint handle = slider->handleRect().center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    ToolTipLabel& label = slider->valueLabel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return label.isVisible(); }));
    EXPECT_EQ(label.text(), QStringLiteral("value 30"));
    QTest::qWait(50); // the label is placed on the next turn of the event loop
    const QRect h = slider->handleRect();
    const QPoint expected = slider->mapToGlobal(
        QPoint((h.left() + h.right()) / 2 - label.width() / 2, -slider->height()));
    EXPECT_EQ(label.pos(), expected);
    EXPECT_TRUE(label.isWindow());

    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !label.isVisible(); }));
}

TEST(ToolTipLabel, StaysOnTheScreenItWouldLeave)
{
    QWidget owner;
    ToolTipLabel label(&owner);
    label.setTipText(QStringLiteral("Input Volume: 50%"));
    const QRect screen = screenGeometryAt(QPoint(0, 0));
    ASSERT_FALSE(screen.isEmpty());
    const int w = label.width();
    const int hgt = label.height();
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    struct Case
    {
        const char* name;
        QPoint at;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside stays", screen.topLeft() + QPoint(50, 50), screen.topLeft() + QPoint(50, 50)},
        {"above the top moves to the top", QPoint(screen.x() + 50, screen.y() - 40), QPoint(screen.x() + 50, screen.y())},
        {"right edge flips left by width + 4", QPoint(right - w / 2, screen.y() + 50),
         QPoint(right - w / 2 - 4 - w, screen.y() + 50)},
        {"bottom edge flips up by height + 24", QPoint(screen.x() + 50, bottom - hgt / 2),
         QPoint(screen.x() + 50, bottom - hgt / 2 - 24 - hgt)},
    };
    for (const Case& c : cases) {
        label.placeAt(c.at);
        EXPECT_EQ(label.pos(), c.expected) << c.name;
    }
}

TEST(HVSlider, KeyboardChangesAskForTheLabelTextAndRightClicksStayInTheSlider)
{
    MenuParent parent;
    auto* slider = new HVSlider(&parent);
    slider->setRange(0, 10);
    QSignalSpy labels(slider, &HVSlider::updateLabel);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(labels.count(), 1);
    EXPECT_FALSE(slider->valueLabel().isVisible());

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QCoreApplication::sendEvent(slider, &click);
    EXPECT_EQ(parent.menus, 0);

    // Control: the same event on a plain child does reach the parent.
    auto* plain = new QWidget(&parent);
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QCoreApplication::sendEvent(plain, &again);
    EXPECT_EQ(parent.menus, 1);

    slider->setLabelEnabled(false);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(labels.count(), 1) << "a disabled label asks for no text";
}

TEST(HVSlider, RelativeValueOnTheVolumeRange)
{
    HVSlider slider;
    slider.setRange(0, 500);
    struct Case
    {
        float r;
        int value;
    };
    for (const Case c : {Case{0.5f, 250}, Case{0.0f, 0}, Case{1.0f, 500}, Case{0.001f, 1}, Case{0.2011f, 101}}) {
        slider.setRelativeValue(c.r);
        EXPECT_EQ(slider.value(), c.value) << c.r;
    }
    slider.setRelativeValue(0.5f);
    EXPECT_FLOAT_EQ(slider.getRelativeValue(), 0.5f);
}

} // namespace HVSliderTest_detail
