#include "widgets/ContextMenuButton.h"

#include <QEvent>
#include <QHoverEvent>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>

ContextMenuButton::ContextMenuButton(QWidget* parent) : QToolButton(parent)
{
    installEventFilter(this);
    setAttribute(Qt::WA_Hover);
    setFixedWidth(12);
    setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::ClickFocus);
}

void ContextMenuButton::paintEvent(QPaintEvent* event)
{
    if (isDown() || hovered) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.rect = QRect(1, 0, std::max(0, width() - 2), height());
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, option);
}

bool ContextMenuButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || !isEnabled())
        return QToolButton::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        const bool inside = event->type() != QEvent::HoverLeave
                            && rect().contains(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (inside != hovered) {
            hovered = inside;
            update();
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!menu)
            return true;
        setDown(true);
        connect(
            menu, &QMenu::aboutToHide, this,
            [this] {
                hovered = false;
                setDown(false);
                update();
            },
            Qt::UniqueConnection);
        menu->popup(mapToGlobal(QPoint(0, height() - 1)));
        return true;
    default:
        return false;
    }
}
