#pragma once
// SkarnelViewStates::SkarnelViewState: base of the document view's three interaction states
// (0 SKVWaitState, 1 ResizeGeneric, 2 DeferToChildView). Every pointer event of the GPU window
// over the document is offered to the current state's preFilterEvent first and only then to the
// controller, which calls the GuiState handlers. The base also holds what the states share: the
// hit test of the view's live layout and the forwarding of an event to a pane's input object in
// the pane's own coordinates.
//
// Positions: device pixels of the GPU window (the view's layout coordinates), rounded half away
// from zero.
//
// Threads: main (GUI) thread only.
#include "views/framework/GuiState.h"

class QEvent;
class QMouseEvent;
class QObject;
class RhiChildWindow;
class TarveloView;

namespace SkarnelViewStates {

class StateInfo;

/// Controller indexes of the document view's states.
enum StateIndex : unsigned {
    waitStateIndex = 0,
    resizeStateIndex = 1,
    deferStateIndex = 2,
};

class SkarnelViewState : public GuiState
{
public:
    SkarnelViewState(GuiControllerQt* controller, TarveloView* view);

    bool enter() override { return false; }
    bool exit(int nextIndex) override
    {
        (void)nextIndex;
        return false;
    }
    /// A splitter drag never slows down with Shift.
    bool allowsFineDrag() override { return false; }

    /// Configures a splitter drag (only the resize state uses it).
    virtual void setSplitter(int splitterId, int regionKey, bool fromEnd, const StateInfo* info);
    /// Sees every event before the controller does; true ends its way there.
    virtual bool preFilterEvent(QEvent* event);

protected:
    /// The splitter under a point (0 and -1: none); `item` receives the pane's item id under a
    /// point off the splitters, else -1.
    int hitTest(const QPoint& point, int* item) const;
    /// The pane registered under an item id (null without a pane container or pane).
    RhiChildWindow* paneOf(int itemId) const;
    /// Sends a copy of the mouse event at the point minus `origin` (the pane's top-left corner)
    /// to the pane's input object; its answer.
    bool sendLocal(RhiChildWindow* pane, const QMouseEvent& event, const QPoint& origin) const;
    /// Sends an event unchanged to the pane's input object.
    bool sendAsIs(RhiChildWindow* pane, QEvent* event) const;

    TarveloView* view; // the owner
};

} // namespace SkarnelViewStates
