// The toolbar-button hook: paints the scheme's highlight only for a checked tool button inside a
// QToolBar and refuses every other request without painting.
#include "widgets/DrawCheckedToolButton.h"

#include "widgets/PaletteAccent.h"

#include <gtest/gtest.h>

#include <QCommonStyle>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

namespace DrawCheckedToolButtonTest_detail {

// Counts the tool buttons the base draws and records the state it was handed; paints nothing.
class RecordingStyle : public QCommonStyle
{
public:
    mutable int toolButtons = 0;
    mutable QStyle::State lastState;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        if (control == CC_ToolButton) {
            ++toolButtons;
            lastState = option->state;
            return;
        }
        QCommonStyle::drawComplexControl(control, option, painter, widget);
    }
};

QPalette windowPalette(const QColor& window)
{
    QPalette palette(window);
    palette.setColor(QPalette::Window, window);
    return palette;
}

class DrawCheckedToolButtonTest : public testing::Test
{
protected:
    DrawCheckedToolButtonTest()
        : base(new RecordingStyle), style(base), button(new QToolButton(&toolBar))
    {
        option.rect = QRect(0, 0, 30, 24);
        option.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken;
        option.subControls = QStyle::SC_ToolButton;
        option.palette = windowPalette(QColor(236, 236, 236));
        image.fill(Qt::transparent);
    }

    RecordingStyle* base; // owned by style
    QProxyStyle style;
    QToolBar toolBar;
    QToolButton* button; // owned by toolBar
    QToolButton looseButton;
    QStyleOptionToolButton option;
    QImage image{30, 24, QImage::Format_ARGB32};
};

TEST_F(DrawCheckedToolButtonTest, PaintsSchemeHighlightUnderTheButton)
{
    struct Case {
        const char* name;
        QColor window;
        QColor highlight;
    };
    const Case cases[] = {
        {"light", QColor(236, 236, 236), QColor(184, 192, 230)},
        {"dark", QColor(40, 40, 40), QColor(72, 76, 99)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(Qt::transparent);
        option.palette = windowPalette(c.window);
        QPainter painter(&image);
        EXPECT_TRUE(drawCheckedToolButton(&style, QStyle::CC_ToolButton, &option, &painter, button));
        painter.end();
        EXPECT_EQ(image.pixelColor(15, 12), c.highlight);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded corner stays clear
        // The base drew the button on top, without its own checked or pressed look.
        EXPECT_FALSE(base->lastState & QStyle::State_On);
        EXPECT_FALSE(base->lastState & QStyle::State_Sunken);
        EXPECT_TRUE(base->lastState & QStyle::State_Enabled);
    }
    EXPECT_EQ(base->toolButtons, 2);
}

TEST_F(DrawCheckedToolButtonTest, RefusesEverythingElseWithoutPainting)
{
    QStyleOptionToolButton unchecked = option;
    unchecked.state &= ~QStyle::State_On;
    QStyleOptionComboBox combo;
    combo.rect = option.rect;
    combo.state = option.state;
    QPainter painter(&image);
    struct Case {
        const char* name;
        QProxyStyle* style;
        QStyle::ComplexControl control;
        const QStyleOptionComplex* option;
        QPainter* painter;
        const QWidget* widget;
    };
    const Case cases[] = {
        {"no style", nullptr, QStyle::CC_ToolButton, &option, &painter, button},
        {"no option", &style, QStyle::CC_ToolButton, nullptr, &painter, button},
        {"no painter", &style, QStyle::CC_ToolButton, &option, nullptr, button},
        {"no widget", &style, QStyle::CC_ToolButton, &option, &painter, nullptr},
        {"other control", &style, QStyle::CC_ComboBox, &option, &painter, button},
        {"other option type", &style, QStyle::CC_ToolButton, &combo, &painter, button},
        {"not checked", &style, QStyle::CC_ToolButton, &unchecked, &painter, button},
        {"not in a toolbar", &style, QStyle::CC_ToolButton, &option, &painter, &looseButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(drawCheckedToolButton(c.style, c.control, c.option, c.painter, c.widget));
    }
    painter.end();
    EXPECT_EQ(base->toolButtons, 0);
    EXPECT_EQ(image.pixelColor(15, 12).alpha(), 0);
}

TEST(DrawCheckedToolButton, PrepareToolBarPaletteSetsEveryGroup)
{
    QPalette palette = windowPalette(QColor(40, 40, 40));
    prepareToolBarPalette(palette);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(palette.color(group, QPalette::Highlight), QColor(72, 76, 99));
        EXPECT_EQ(PaletteAccent::accent(palette, group), QColor(72, 76, 99));
        EXPECT_EQ(PaletteAccent::hasAccent(palette, group), true);
        EXPECT_EQ(palette.color(group, QPalette::HighlightedText), QColor(255, 255, 255));
    }
}

}
