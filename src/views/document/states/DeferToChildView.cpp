#include "views/document/states/DeferToChildView.h"

#include "Engine/settings/NoteMath.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/TarveloView.h"
#include "views/framework/CursorManager.h"
#include "views/framework/GuiControllerQt.h"

#include <QMouseEvent>
#include <QPointingDevice>

namespace SkarnelViewStates {

DeferToChildView::DeferToChildView(GuiControllerQt* controller, TarveloView* view)
    : SkarnelViewState(controller, view)
{
}

void DeferToChildView::setTarget(QObject* pane)
{
    m_target = pane;
}

bool DeferToChildView::exit(int nextIndex)
{
    (void)nextIndex;
    if (MultiRhiWindow* document = view->getMultiRhiWindow()) {
        if (RhiMdiParentWindow* gpu = document->parentWindow())
            gpu->setMouseGrabber(nullptr);
    }
    m_target.clear();
    return false;
}

bool DeferToChildView::preFilterEvent(QEvent* event)
{
    auto* pane = qobject_cast<RhiChildWindow*>(m_target.data());
    if (pane == nullptr) {
        // The pane went: the press no longer means anything.
        controller->setState(waitStateIndex);
        return true;
    }
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse == nullptr)
        return sendAsIs(pane, event);
    // The pane's place in this view's own layout, read at each event: when the panes were laid out
    // again (a late layout on a busy machine, a ruler coming in) the drag stays with the pane that
    // took the press, at its new place. Ending it would leave the pane without its release and
    // drop the user's drag without a sign.
    const bool result = sendLocal(pane, *mouse, view->itemTopLeft(pane->id()));
    const bool ends = event->type() == QEvent::MouseButtonRelease &&
                      (mouse->button() == Qt::LeftButton || mouse->button() == Qt::MiddleButton);
    if (ends) {
        const QPointF p = mouse->position();
        const QPoint at(NoteMath::roundToInt(p.x()), NoteMath::roundToInt(p.y()));
        const QPointF global = mouse->globalPosition();
        controller->setState(waitStateIndex);
        if (view->sessionArea().contains(at)) {
            // The wait state updates hover and cursor at once, not at the next move.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), global, Qt::NoButton, Qt::NoButton, mouse->modifiers(),
                             QPointingDevice::primaryPointingDevice());
            view->handleEvent(&move);
        } else {
            CursorManager::setCursor(0);
        }
    }
    return result;
}

} // namespace SkarnelViewStates
