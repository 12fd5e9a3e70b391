// The option and metric hooks for toolbar buttons: an overlay on the Button role that suits the
// window's lightness for pressed and hovered buttons, a one-pixel shift when pressed, and nothing
// for buttons outside a toolbar.
#include "widgets/DrawCheckedToolButton.h"

#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ToolBarButtonHooksTest_detail {

QStyleOptionToolButton optionWith(QStyle::State state, const QColor& window)
{
    QStyleOptionToolButton option;
    option.state = state;
    option.palette.setColor(QPalette::Window, window);
    option.palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(1, 2, 3));
    option.palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(4, 5, 6));
    option.palette.setColor(QPalette::Button, QColor(9, 9, 9));
    return option;
}

TEST(ToolBarButtonHooks, OverlayFollowsStateAndWindowLightness)
{
    QToolBar bar;
    QToolButton button(&bar);
    const QColor light(236, 236, 236), dark(40, 40, 40);
    struct Case
    {
        QStyle::State state;
        QColor window;
        QColor button;
    };
    const QStyle::State on = QStyle::State_Enabled;
    const Case cases[] = {
        {on | QStyle::State_Sunken, light, QColor(0, 0, 0, 66)},
        {on | QStyle::State_Sunken, dark, QColor(0, 0, 0, 125)},
        {on | QStyle::State_MouseOver, light, QColor(0, 0, 0, 28)},
        {on | QStyle::State_MouseOver, dark, QColor(255, 255, 255, 40)},
        {on | QStyle::State_MouseOver | QStyle::State_On, dark, QColor(9, 9, 9)}, // checked: no overlay
        {QStyle::State_Sunken, light, QColor(9, 9, 9)},                           // disabled: no overlay
        {on, light, QColor(9, 9, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.window.lightness());
        const QStyleOptionToolButton option = optionWith(c.state, c.window);
        QStyleOptionToolButton out;
        ASSERT_TRUE(prepareCheckedToolButtonOption(&option, &button, &out));
        EXPECT_EQ(out.palette.color(QPalette::Inactive, QPalette::Button), c.button);
        const QColor text = (c.state & QStyle::State_Enabled) ? QColor(1, 2, 3) : QColor(4, 5, 6);
        EXPECT_EQ(out.palette.color(QPalette::Disabled, QPalette::ButtonText), text);
        EXPECT_EQ(out.palette.color(QPalette::Active, QPalette::Highlight),
                  c.window.lightness() < 128 ? QColor(72, 76, 99) : QColor(184, 192, 230));
    }
}

TEST(ToolBarButtonHooks, ShiftOnlyForPressedToolBarButtons)
{
    QToolBar bar;
    QToolButton inBar(&bar);
    QToolButton alone;
    const QStyleOptionToolButton pressed = optionWith(QStyle::State_Enabled | QStyle::State_Sunken, Qt::white);
    const QStyleOptionToolButton raised = optionWith(QStyle::State_Enabled, Qt::white);
    const QStyleOption plain;
    int shift = 7;
    EXPECT_TRUE(toolBarButtonShift(QStyle::PM_ButtonShiftHorizontal, &pressed, &inBar, &shift));
    EXPECT_EQ(shift, 1);
    shift = 7;
    EXPECT_TRUE(toolBarButtonShift(QStyle::PM_ButtonShiftVertical, &pressed, &inBar, &shift));
    EXPECT_EQ(shift, 1);
    shift = 7;
    EXPECT_FALSE(toolBarButtonShift(QStyle::PM_ButtonShiftVertical, &raised, &inBar, &shift));
    EXPECT_FALSE(toolBarButtonShift(QStyle::PM_ButtonShiftVertical, &pressed, &alone, &shift));
    EXPECT_FALSE(toolBarButtonShift(QStyle::PM_ButtonShiftVertical, &plain, &inBar, &shift));
    EXPECT_FALSE(toolBarButtonShift(QStyle::PM_ButtonMargin, &pressed, &inBar, &shift));
    EXPECT_EQ(shift, 7);

    QStyleOptionToolButton out;
    EXPECT_FALSE(prepareCheckedToolButtonOption(&pressed, &alone, &out));
    EXPECT_FALSE(prepareCheckedToolButtonOption(&plain, &inBar, &out));
}

} // namespace ToolBarButtonHooksTest_detail
