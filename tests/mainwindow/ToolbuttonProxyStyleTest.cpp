// The drop-down tool-button style: icons left-aligned 5 pixels in whatever alignment is asked, the
// drop-down arrow moved 3 pixels left and down, checked toolbar buttons painted by the toolbar
// hook; and the placeholder dock that sizes its status-bar widget, harmless once that is gone.
#include "mainwindow/PlaceholderWidget.h"
#include "mainwindow/ToolbuttonProxyStyle.h"

#include <QCommonStyle>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ToolbuttonProxyStyleTest_detail {

// Records what the proxy hands to its base; paints nothing.
class RecordingBase : public QCommonStyle
{
public:
    mutable QRect itemRect, arrowRect;
    mutable int itemAlignment = 0;
    mutable int toolButtons = 0;
    void drawItemPixmap(QPainter*, const QRect& rect, int alignment, const QPixmap&) const override
    {
        itemRect = rect;
        itemAlignment = alignment;
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter*, const QWidget*) const override
    {
        if (element == PE_IndicatorArrowDown)
            arrowRect = option->rect;
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex*, QPainter*, const QWidget*) const override
    {
        if (control == CC_ToolButton)
            ++toolButtons;
    }
};

TEST(ToolbuttonProxyStyle, MovesIconAndArrowAndHandsCheckedToolbarButtonsToTheHook)
{
    auto* base = new RecordingBase;
    ToolbuttonProxyStyle style(base);
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);

    style.drawItemPixmap(&painter, QRect(10, 0, 40, 30), Qt::AlignCenter, QPixmap(16, 16));
    EXPECT_EQ(base->itemRect, QRect(15, 0, 35, 30));
    EXPECT_EQ(base->itemAlignment, int(Qt::AlignLeft | Qt::AlignVCenter));

    QStyleOption arrow;
    arrow.rect = QRect(40, 10, 8, 8);
    style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter);
    EXPECT_EQ(base->arrowRect, QRect(37, 10, 11, 11));

    QToolBar bar;
    QToolButton inBar(&bar);
    QStyleOptionToolButton checked;
    checked.rect = QRect(0, 0, 30, 24);
    checked.state = QStyle::State_Enabled | QStyle::State_On;
    style.drawComplexControl(QStyle::CC_ToolButton, &checked, &painter, &inBar);
    EXPECT_EQ(base->toolButtons, 1); // drawn once, by the hook, on top of its highlight
    EXPECT_GT(qAlpha(image.pixel(15, 12)), 0);
    QToolButton alone;
    style.drawComplexControl(QStyle::CC_ToolButton, &checked, &painter, &alone);
    EXPECT_EQ(base->toolButtons, 2);
}

TEST(PlaceholderWidget, KeepsItsWidgetAsWideAsItselfUntilTheWidgetIsGone)
{
    PlaceholderWidget dock;
    auto* status = new QWidget;
    dock.setControlledWidget(status);
    dock.resize(170, 30);
    dock.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(status->minimumWidth(), 170);
    EXPECT_EQ(status->maximumWidth(), 170);
    delete status;
    EXPECT_EQ(dock.controlledWidget(), nullptr);
    dock.resize(220, 30); // nothing to size, nothing to crash
    QCoreApplication::processEvents();
}

} // namespace ToolbuttonProxyStyleTest_detail
