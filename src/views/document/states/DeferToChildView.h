#pragma once
// SkarnelViewStates::DeferToChildView: a left or middle button went down over a pane: every event
// goes to that pane (mouse events moved into the pane's coordinates) until the left or middle
// button is released. A relayout meanwhile keeps the press with its pane at the pane's new place
// (read from the view's layout at each event); a pane that went away ends it, swallowing the event.
//
// Threads: main (GUI) thread only.
#include "views/document/states/SkarnelViewState.h"

#include <QPointer>

namespace SkarnelViewStates {

class DeferToChildView : public SkarnelViewState
{
public:
    DeferToChildView(GuiControllerQt* controller, TarveloView* view);

    /// The pane that gets the events; they reach it relative to its top-left corner in the GPU
    /// window (device pixels).
    void setTarget(QObject* pane);
    /// Releases the GPU window's mouse grab and forgets the target.
    bool exit(int nextIndex) override;
    bool preFilterEvent(QEvent* event) override;

    QObject* target() const { return m_target.data(); }

private:
    QPointer<QObject> m_target;
};

} // namespace SkarnelViewStates
