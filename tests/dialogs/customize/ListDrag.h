#pragma once
// Drags an item of one list with the mouse and drops it at a point of another (or the same) list:
// a press on the item, a move past the drag distance (the list starts its drag, which runs its own
// event loop), then, from inside that loop, moves over the target and the release there. The
// moves and the release carry global positions, as the drag follows the pointer.
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ListDrag {

inline void send(QWidget* receiver, QEvent::Type type, QPoint global, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(receiver->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &event);
}

/// `to` in the target list's viewport coordinates.
inline void drag(QListWidget* source, int row, QListWidget* target, QPoint to)
{
    QWidget* from = source->viewport();
    const QPoint start = source->visualItemRect(source->item(row)).center();
    const QPoint end = target->viewport()->mapToGlobal(to);
    QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, start);
    bool dropped = false;
    QTimer::singleShot(100, from, [&] {
        for (int step = 1; step <= 4; ++step) {
            send(target->viewport(), QEvent::MouseMove, end + QPoint(0, 4 - step), Qt::LeftButton);
            QTest::qWait(30);
        }
        send(target->viewport(), QEvent::MouseButtonRelease, end, Qt::NoButton);
        dropped = true;
    });
    send(from, QEvent::MouseMove, from->mapToGlobal(start + QPoint(QApplication::startDragDistance() + 6, 0)),
         Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped; }, 3000)) << "the drag ended";
    QTest::qWait(50);
}

/// A point inside the item of the row (viewport coordinates), a little below its middle.
inline QPoint onRow(QListWidget* list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    return QPoint(r.center().x(), r.center().y() + r.height() / 4);
}

} // namespace ListDrag
