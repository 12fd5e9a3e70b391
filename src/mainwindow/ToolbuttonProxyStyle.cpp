#include "mainwindow/ToolbuttonProxyStyle.h"

#include "widgets/DrawCheckedToolButton.h"

#include <QStyleOption>

void ToolbuttonProxyStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int,
                                          const QPixmap& pixmap) const
{
    QProxyStyle::drawItemPixmap(painter, rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, pixmap);
}

void ToolbuttonProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                         QPainter* painter, const QWidget* widget) const
{
    if (element == PE_IndicatorArrowDown && option) {
        QStyleOption moved(*option);
        moved.rect.adjust(-3, 0, 0, 3);
        QProxyStyle::drawPrimitive(element, &moved, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ToolbuttonProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const
{
    if (drawCheckedToolButton(const_cast<ToolbuttonProxyStyle*>(this), control, option, painter, widget))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
