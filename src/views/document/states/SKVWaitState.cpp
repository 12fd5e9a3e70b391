#include "views/document/states/SKVWaitState.h"

#include "Engine/settings/NoteMath.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/TarveloView.h"
#include "views/document/states/DeferToChildView.h"
#include "views/document/states/SplitterTable.h"
#include "views/framework/CursorManager.h"
#include "views/framework/GuiControllerQt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>

namespace SkarnelViewStates {
namespace {

QPoint rounded(const QPointF& p)
{
    return QPoint(NoteMath::roundToInt(p.x()), NoteMath::roundToInt(p.y()));
}

} // namespace

SKVWaitState::SKVWaitState(GuiControllerQt* controller, TarveloView* view) : SkarnelViewState(controller, view) {}

bool SKVWaitState::enter()
{
    m_hovered.clear();
    return false;
}

void SKVWaitState::sendLeave(RhiChildWindow* pane) const
{
    QEvent leave(QEvent::Leave);
    sendAsIs(pane, &leave);
}

bool SKVWaitState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    int item = -1;
    const int splitter = hitTest(point, &item);
    SplitterTable::Entry entry;
    if (splitter > 0 && SplitterTable::lookup(splitter, view->isTimeRulerOnTop(), &entry)) {
        CursorManager::setCursor(entry.cursor);
        return true;
    }
    if (item < 0)
        return false;
    RhiChildWindow* pane = paneOf(item);
    if (m_hovered && m_hovered.data() != pane)
        sendLeave(m_hovered.data());
    m_hovered = pane;
    if (pane == nullptr)
        return false;
    auto* event = dynamic_cast<QMouseEvent*>(controller->currentEvent());
    if (event == nullptr || !sendLocal(pane, *event, view->itemTopLeft(item)))
        CursorManager::setCursor(0);
    return false;
}

bool SKVWaitState::onMouseLeave()
{
    if (m_hovered)
        sendLeave(m_hovered.data());
    return false;
}

bool SKVWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    int item = -1;
    const int splitter = hitTest(point, &item);
    SplitterTable::Entry entry;
    auto* resize = static_cast<SkarnelViewState*>(controller->stateAt(resizeStateIndex));
    if (splitter > 0 && resize != nullptr && SplitterTable::lookup(splitter, view->isTimeRulerOnTop(), &entry)) {
        resize->setSplitter(splitter, entry.regionKey, entry.fromEnd, entry.info);
        controller->setState(resizeStateIndex);
        return true;
    }
    return deferToPane(item);
}

bool SKVWaitState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    (void)point;
    return false;
}

bool SKVWaitState::onMiddleButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    int item = -1;
    if (hitTest(point, &item) > 0)
        return false;
    return deferToPane(item);
}

bool SKVWaitState::deferToPane(int itemId)
{
    MultiRhiWindow* document = view->getMultiRhiWindow();
    RhiChildWindow* pane = paneOf(itemId);
    auto* event = dynamic_cast<QMouseEvent*>(controller->currentEvent());
    if (itemId < 0 || document == nullptr || pane == nullptr || event == nullptr)
        return false;
    const QPoint origin = view->itemTopLeft(itemId);
    controller->setState(deferStateIndex);
    if (auto* defer = dynamic_cast<DeferToChildView*>(controller->stateAt(deferStateIndex)))
        defer->setTarget(pane);
    // The press belongs to the pane until its release, wherever the pointer goes meanwhile.
    if (RhiMdiParentWindow* gpu = document->parentWindow())
        gpu->setMouseGrabber(document);
    return sendLocal(pane, *event, origin);
}

bool SKVWaitState::onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point)
{
    (void)modifiers;
    (void)delta;
    int item = -1;
    if (hitTest(point, &item) > 0 || item < 0)
        return false;
    RhiChildWindow* pane = paneOf(item);
    auto* wheel = dynamic_cast<QWheelEvent*>(controller->currentEvent());
    if (pane == nullptr || wheel == nullptr)
        return false;
    const QPoint local = rounded(wheel->position()) - view->itemTopLeft(item);
    QWheelEvent copy(QPointF(local), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                     wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                     QPointingDevice::primaryPointingDevice());
    return sendAsIs(pane, &copy);
}

bool SKVWaitState::contextMenuAt(QContextMenuEvent* event, const QPoint& point)
{
    int item = -1;
    if (view->getMultiRhiWindow() == nullptr || hitTest(point, &item) > 0)
        return false;
    RhiChildWindow* pane = paneOf(item);
    QObject* input = pane != nullptr ? view->inputOf(pane) : nullptr;
    if (input == nullptr)
        return false;
    // The panes read the menu's point in their own coordinates, as they read the mouse's: a slider
    // or a ruler under the pointer is found there. Straight to the handler: the menu is the pane's
    // answer, not the controller's.
    QContextMenuEvent local(event->reason(), point - view->itemTopLeft(item), event->globalPos(), event->modifiers());
    return input->event(&local);
}

bool SKVWaitState::preFilterEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::RightButton)
            return false;
        const QPoint at = rounded(press->position());
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, press->globalPosition().toPoint(), press->modifiers());
        return contextMenuAt(&menu, at);
    }
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        return contextMenuAt(menu, menu->pos());
    }
    return false;
}

} // namespace SkarnelViewStates
