#include "widgets/ContextMenuButton.h"

#include <QEvent>
#include <QMenu>

ContextMenuButton::ContextMenuButton(QWidget* parent) : ArrowButton(parent) {}

bool ContextMenuButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || !isEnabled())
        return QToolButton::eventFilter(watched, event);
    if (trackHover(event))
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (!menu)
        return true;
    setDown(true);
    connect(menu, &QMenu::aboutToHide, this, &ContextMenuButton::onMenuHidden, Qt::UniqueConnection);
    menu->popup(mapToGlobal(QPoint(0, height() - 1)));
    return true;
}

void ContextMenuButton::onMenuHidden()
{
    hovered = false;
    setDown(false);
    update();
}
