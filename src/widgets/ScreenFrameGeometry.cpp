#include "widgets/ScreenFrameGeometry.h"

#include "widgets/WidgetHelpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect screenFrameGeometryOf(const QRect& screen, const QRect& available, const QRect& frame, bool includeTopStrip,
                            QRect* stripOut)
{
    const int strip = available.top() - screen.top();
    if (!includeTopStrip || strip <= 0) {
        if (stripOut != nullptr)
            *stripOut = QRect();
        return frame;
    }
    if (stripOut != nullptr)
        *stripOut = frame.top() > available.top()
                        ? QRect(QPoint(screen.left(), screen.top()),
                                QPoint(screen.left() + (frame.right() - frame.left()), available.top() - 1))
                        : QRect();
    return QRect(QPoint(frame.left(), screen.top()),
                 QPoint(frame.right(), frame.bottom() - frame.top() + available.top()));
}

QRect screenFrameGeometry(QWidget* window, bool includeTopStrip, QRect* frameOut, QRect* stripOut)
{
    QScreen* screen = window != nullptr && window->screen() != nullptr ? window->screen()
                                                                       : QGuiApplication::primaryScreen();
    const QRect frame = window != nullptr ? window->frameGeometry() : QRect();
    if (frameOut != nullptr)
        *frameOut = frame;
    if (screen == nullptr) {
        if (stripOut != nullptr)
            *stripOut = QRect();
        return frame;
    }
    return screenFrameGeometryOf(screen->geometry(), screen->availableGeometry(), frame, includeTopStrip, stripOut);
}

void fitFrameAtScreenOrigin(QWidget* window, QRect r, bool allowForMenuBar)
{
    fitFrameToRect(window, r, allowForMenuBar, true);
}
