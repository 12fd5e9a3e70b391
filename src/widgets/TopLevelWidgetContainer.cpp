#include "widgets/TopLevelWidgetContainer.h"

#include "views/framework/CursorManager.h"

TopLevelWidgetContainer::TopLevelWidgetContainer(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                          | Qt::NoDropShadowWindowHint)
{
}

void TopLevelWidgetContainer::setWidget(QWidget* w)
{
    contained = w;
    if (w)
        w->setParent(this);
}

void TopLevelWidgetContainer::resizeEvent(QResizeEvent*)
{
    if (contained)
        contained->resize(size());
}

void TopLevelWidgetContainer::enterEvent(QEnterEvent*)
{
    CursorManager::setCursor(0);
}
