#include "widgets/RightArrowButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

RightArrowButton::RightArrowButton(QWidget* parent) : QToolButton(parent) {}

// The hover state shows at the next repaint; no repaint is asked for here.
void RightArrowButton::enterEvent(QEnterEvent* event)
{
    hovered = 1;
    QToolButton::enterEvent(event);
}

void RightArrowButton::leaveEvent(QEvent* event)
{
    hovered = 0;
    QToolButton::leaveEvent(event);
}

void RightArrowButton::paintEvent(QPaintEvent* event)
{
    (void)event;
    QStyleOption option(1);
    option.rect = QRect(0, 0, width(), height());
    option.palette = palette();
    option.state = QStyle::State_Children;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, nullptr);
}
