#include "widgets/MyTabBar.h"

MyTabBar::MyTabBar(QWidget* parent)
    : QTabBar(parent)
{
}

void MyTabBar::wheelEvent(QWheelEvent* event)
{
    // Swallowed: neither the tab bar nor its parents act on it.
    (void)event;
}
