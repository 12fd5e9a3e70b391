#include "mainwindow/ZoomActionProxy.h"

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QEvent>

ZoomActionProxy::ZoomActionProxy(MainWindow* window)
    : QObject(window)
    , m_window(window)
{
}

bool ZoomActionProxy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        if (watched == m_window->action(MainWindow::ID_TOOLS_ZOOMIN)) {
            m_window->onZoominCurrent();
            return true;
        }
        if (watched == m_window->action(MainWindow::ID_TOOLS_ZOOMOUT)) {
            m_window->onZoomoutCurrent();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
