#include "views/framework/CursorManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QPixmap>

namespace CursorManagerDetail {
int nestingCount = 0;

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void removeOverrideCursor()
{
    if (hasGuiApplication() && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Made on first use and kept until exit; a missing image gives Qt's empty cursor.
const QCursor& transcriptionCursor()
{
    static const QCursor cursor(QPixmap(QStringLiteral(":/images/transcribecursor32.png")), 0, 0);
    return cursor;
}

bool shapeOf(unsigned type, Qt::CursorShape* shape)
{
    static const Qt::CursorShape shapes[16] = {
        Qt::ArrowCursor,        Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor,
        Qt::SplitVCursor,       Qt::SplitHCursor,    Qt::OpenHandCursor,  Qt::OpenHandCursor,
        Qt::ClosedHandCursor,   Qt::ClosedHandCursor, Qt::PointingHandCursor, Qt::SizeAllCursor,
        Qt::BitmapCursor,       Qt::ClosedHandCursor, Qt::ForbiddenCursor, Qt::WaitCursor,
    };
    if (type == 0 || type == 12 || type > 15)
        return false;
    *shape = shapes[type];
    return true;
}
} // namespace CursorManagerDetail

CursorManager& CursorManager::instance()
{
    static CursorManager manager;
    return manager;
}

void CursorManager::setCursor(unsigned type)
{
    using namespace CursorManagerDetail;
    if (nestingCount > 0 || !hasGuiApplication())
        return;
    const QCursor* current = QGuiApplication::overrideCursor();
    if (type == 12) {
        // No shape comparison: a custom cursor is always handed over again.
        if (current)
            QGuiApplication::changeOverrideCursor(transcriptionCursor());
        else
            QGuiApplication::setOverrideCursor(transcriptionCursor());
        return;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (!shapeOf(type, &shape)) {
        if (type != 0)
            qDebug() << "CursorManager::setCursor(): Unknown Cursor type passed in";
        removeOverrideCursor();
        return;
    }
    if (current && current->shape() == shape)
        return;
    if (current)
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void CursorManager::reset()
{
    CursorManagerDetail::nestingCount = 0;
    CursorManagerDetail::removeOverrideCursor();
}

int CursorManager::waitNesting()
{
    return CursorManagerDetail::nestingCount;
}

void CursorManager::beginWait()
{
    if (CursorManagerDetail::nestingCount == 0) {
        setCursor(15);
        // The cursor must be on screen before the blocking work starts.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    ++CursorManagerDetail::nestingCount;
}

void CursorManager::endWait()
{
    const int before = CursorManagerDetail::nestingCount--;
    if (before > 1)
        return;
    CursorManagerDetail::nestingCount = 0;
    CursorManagerDetail::removeOverrideCursor();
}
