#include "widgets/ArrowButton.h"

#include <QHoverEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

ArrowButton::ArrowButton(QWidget* parent) : QToolButton(parent)
{
    installEventFilter(this);
    setAttribute(Qt::WA_Hover, true);
    setFixedWidth(12);
    setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::ClickFocus);
}

void ArrowButton::paintEvent(QPaintEvent* event)
{
    if (isDown() || hovered) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.rect = QRect(1, 0, width() - 2, height());
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, option);
}

bool ArrowButton::trackHover(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        const bool inside = rect().contains(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (inside != hovered) {
            hovered = inside;
            update();
        }
        return true;
    }
    default: return false;
    }
}
