#include "widgets/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace WaitCursorDetail {
int nesting = 0;

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void removeOverrideCursor()
{
    if (hasGuiApplication() && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
} // namespace WaitCursorDetail

WaitCursor::WaitCursor()
{
    if (WaitCursorDetail::nesting == 0) {
        if (WaitCursorDetail::hasGuiApplication()) {
            // At most one override cursor is pushed: an existing one is replaced in place.
            if (QGuiApplication::overrideCursor())
                QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
            else
                QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    ++WaitCursorDetail::nesting;
}

WaitCursor::~WaitCursor()
{
    const int before = WaitCursorDetail::nesting--;
    if (before > 1)
        return;
    WaitCursorDetail::nesting = 0;
    WaitCursorDetail::removeOverrideCursor();
}

void WaitCursor::reset()
{
    WaitCursorDetail::nesting = 0;
    WaitCursorDetail::removeOverrideCursor();
}

int WaitCursor::nestingCount()
{
    return WaitCursorDetail::nesting;
}
