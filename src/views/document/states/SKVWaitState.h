#pragma once
// SkarnelViewStates::SKVWaitState: the document view's idle state. Over a splitter it shows the
// split cursor and a left press starts dragging it (ResizeGeneric); over a pane it forwards moves
// and wheels to the pane (in the pane's coordinates), tells the pane the pointer left when it
// moves to another pane, and a left or middle press hands the pane every event until the button
// is released (DeferToChildView). A right press opens the context menu of the pane under it.
//
// Threads: main (GUI) thread only.
#include "views/document/states/SkarnelViewState.h"

#include <QPointer>

class QContextMenuEvent;
class RhiChildWindow;

namespace SkarnelViewStates {

class SKVWaitState : public SkarnelViewState
{
public:
    SKVWaitState(GuiControllerQt* controller, TarveloView* view);

    /// Forgets the hovered pane.
    bool enter() override;
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMiddleButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point) override;
    bool onMouseLeave() override;
    /// Right presses and context-menu events go to the pane under them as context menus.
    bool preFilterEvent(QEvent* event) override;

    RhiChildWindow* hoveredPane() const { return m_hovered.data(); }

private:
    bool deferToPane(int itemId);
    bool contextMenuAt(QContextMenuEvent* event, const QPoint& point);
    void sendLeave(RhiChildWindow* pane) const;

    QPointer<RhiChildWindow> m_hovered;
};

} // namespace SkarnelViewStates
