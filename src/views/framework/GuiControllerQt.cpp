#include "views/framework/GuiControllerQt.h"

#include "Engine/settings/NoteMath.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/framework/GuiState.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWheelEvent>

#include <cstdlib>

using NoteMath::roundToInt;

namespace GuiControllerQtDetail {

QPoint roundedPosition(const QSinglePointEvent* e)
{
    const QPointF p = e->position();
    return QPoint(roundToInt(p.x()), roundToInt(p.y()));
}

int wheelDelta(const QWheelEvent* e)
{
    const QPoint angle = e->angleDelta();
    if (e->modifiers() & Qt::AltModifier)
        return angle.x();
    return wheelEventDelta(e);
}

} // namespace GuiControllerQtDetail

using namespace GuiControllerQtDetail;

GuiControllerQt::GuiControllerQt(bool offerTimerToWatched_) : offerTimerToWatched(offerTimerToWatched_) {}

GuiControllerQt::~GuiControllerQt()
{
    for (GuiState* state : states)
        delete state;
}

bool GuiControllerQt::addState(unsigned index, GuiState* state)
{
    if (index >= states.size())
        states.resize(static_cast<size_t>(index) + 1, nullptr);
    if (states[index])
        return false;
    states[index] = state;
    return true;
}

GuiState* GuiControllerQt::stateAt(unsigned index) const
{
    return index < states.size() ? states[index] : nullptr;
}

bool GuiControllerQt::setState(unsigned index)
{
    GuiState* next = stateAt(index);
    if (!next || next == current)
        return false;
    if (current) {
        current->exit(static_cast<int>(index));
        // The outgoing state may have changed the table.
        current = stateAt(index);
        if (!current)
            return false;
    } else {
        current = next;
    }
    current->enter();
    return true;
}

void GuiControllerQt::setMousePosition(const QPoint& point)
{
    anchorPoint = point;
    lastPosition = point;
}

bool GuiControllerQt::routeMove(Qt::KeyboardModifiers modifiers, const QPoint& position)
{
    if (position == lastPosition)
        return true;
    QPoint handed = position;
    if (current->allowsFineDrag()) {
        if (!(modifiers & Qt::ShiftModifier)) {
            fineDragActive = false;
        } else {
            if (!fineDragActive) {
                anchorPoint = position;
                fineDragActive = true;
            }
            handed = QPoint(anchorPoint.x() + roundToInt((position.x() - anchorPoint.x()) * fineDragFactor),
                            anchorPoint.y() + roundToInt((position.y() - anchorPoint.y()) * fineDragFactor));
        }
    }
    lastPosition = handed;
    return current->onMouseMove(modifiers, handed);
}

bool GuiControllerQt::eventFilter(QObject* watched, QEvent* e)
{
    event = e;
    if (e->type() == QEvent::Timer) {
        if (offerTimerToWatched && watched->event(e))
            return true;
        return current ? current->onTimer(static_cast<QTimerEvent*>(e)->timerId()) : false;
    }
    if (!current)
        return false;

    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = roundedPosition(m);
        anchorPoint = lastPosition = p;
        if (m->button() == Qt::LeftButton)
            return current->onLeftButtonDown(m->modifiers(), p);
        if (m->button() == Qt::RightButton)
            return current->onRightButtonDown(m->modifiers(), p);
        if (m->button() == Qt::MiddleButton)
            return current->onMiddleButtonDown(m->modifiers(), p);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = roundedPosition(m);
        if (m->button() == Qt::MiddleButton)
            return current->onMiddleButtonUp(m->modifiers(), p);
        if (m->button() == Qt::RightButton)
            return current->onRightButtonUp(m->modifiers(), p);
        if (m->button() != Qt::LeftButton)
            return false;
        // A fine drag ends where it left the logical pointer, not under the real one.
        const bool fine = (m->modifiers() & Qt::ShiftModifier) && current->allowsFineDrag() && fineDragActive;
        return current->onLeftButtonUp(m->modifiers(), fine ? lastPosition : p);
    }
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = roundedPosition(m);
        if (m->button() == Qt::LeftButton)
            return current->onLeftButtonDoubleClick(m->modifiers(), p);
        if (m->button() == Qt::RightButton)
            return current->onRightButtonDoubleClick(m->modifiers(), p);
        if (m->button() == Qt::MiddleButton)
            return current->onMiddleButtonDoubleClick(m->modifiers(), p);
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        return routeMove(m->modifiers(), roundedPosition(m));
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A release is a release: handing it to onKeyDown would repeat every arrow-key step.
        auto* k = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::KeyRelease)
            return current->onKeyUp(k->key(), k->count(), k->modifiers());
        return current->onKeyDown(k->key(), k->count(), k->modifiers());
    }
    case QEvent::FocusIn:
        return watched->isWidgetType() ? current->onSetFocus() : false;
    case QEvent::FocusOut:
        return watched->isWidgetType() ? current->onKillFocus() : false;
    case QEvent::Leave:
        return current->onMouseLeave();
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        return current->onMouseWheel(w->modifiers(), wheelDelta(w), roundedPosition(w));
    }
    default:
        return false;
    }
}
