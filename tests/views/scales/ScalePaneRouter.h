#pragma once
// What the document view does with the GPU window's pointer events, reduced to what the scale
// tests need: a press, move, release or wheel event goes to the input of the pane under the pointer
// (the pressed pane while a button is held), in that pane's pixels; a right-button release also
// asks that pane for its context menu, with the position in the pane's pixels and the pointer's
// global position.

#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiChildWindowInput.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

class ScalePaneRouter : public QObject
{
public:
    ScalePaneRouter(QWindow* window, MultiRhiWindow* document) : window(window), document(document)
    {
        window->installEventFilter(this);
    }
    ~ScalePaneRouter() override
    {
        if (window)
            window->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        (void)watched;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return routeMouse(static_cast<QMouseEvent*>(e));
        case QEvent::Wheel:
            return routeWheel(static_cast<QWheelEvent*>(e));
        default:
            return false;
        }
    }

private:
    QPoint devicePoint(QPointF logical) const
    {
        const double ratio = window->devicePixelRatio();
        return QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
    }
    RhiChildWindow* paneAt(QPoint p) const
    {
        for (RhiChildWindow* pane : document->childWindows())
            if (pane->geometry().contains(p))
                return pane;
        return nullptr;
    }
    bool routeMouse(QMouseEvent* m)
    {
        const QPoint p = devicePoint(m->position());
        RhiChildWindow* pane = pressed ? pressed.data() : paneAt(p);
        if (pane == nullptr)
            return false;
        const QPointF local(p - pane->geometry().topLeft());
        QMouseEvent copy(m->type(), local, local, m->globalPosition(), m->button(), m->buttons(), m->modifiers());
        QCoreApplication::sendEvent(pane->input(), &copy);
        if (m->type() == QEvent::MouseButtonPress)
            pressed = pane;
        if (m->type() == QEvent::MouseButtonRelease && m->buttons() == Qt::NoButton)
            pressed = nullptr;
        if (m->type() == QEvent::MouseButtonRelease && m->button() == Qt::RightButton) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, local.toPoint(), m->globalPosition().toPoint(),
                                   m->modifiers());
            QCoreApplication::sendEvent(pane->input(), &menu);
        }
        return true;
    }
    bool routeWheel(QWheelEvent* w)
    {
        const QPoint p = devicePoint(w->position());
        RhiChildWindow* pane = paneAt(p);
        if (pane == nullptr)
            return false;
        const QPointF local(p - pane->geometry().topLeft());
        QWheelEvent copy(local, w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(), w->modifiers(),
                         w->phase(), w->inverted());
        QCoreApplication::sendEvent(pane->input(), &copy);
        return true;
    }

    QPointer<QWindow> window;
    MultiRhiWindow* document;
    QPointer<RhiChildWindow> pressed;
};
