#include "views/document/states/SkarnelViewState.h"

#include "Engine/settings/NoteMath.h"
#include "rhi/RhiChildWindow.h"
#include "views/document/TarveloView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>

namespace SkarnelViewStates {

SkarnelViewState::SkarnelViewState(GuiControllerQt* controller, TarveloView* view_)
    : GuiState(controller), view(view_)
{
}

void SkarnelViewState::setSplitter(int splitterId, int regionKey, bool fromEnd, const StateInfo* info)
{
    (void)splitterId;
    (void)regionKey;
    (void)fromEnd;
    (void)info;
}

bool SkarnelViewState::preFilterEvent(QEvent* event)
{
    (void)event;
    return false;
}

int SkarnelViewState::hitTest(const QPoint& point, int* item) const
{
    int under = -1;
    const int splitter = view->layout().splitterAt(point, &under);
    if (item != nullptr)
        *item = splitter > 0 ? -1 : under;
    return splitter;
}

RhiChildWindow* SkarnelViewState::paneOf(int itemId) const
{
    return itemId >= 0 ? view->paneOfItem(itemId) : nullptr;
}

bool SkarnelViewState::sendLocal(RhiChildWindow* pane, const QMouseEvent& event, const QPoint& origin) const
{
    QObject* input = view->inputOf(pane);
    if (input == nullptr)
        return false;
    const QPointF p = event.position();
    const QPoint local = QPoint(NoteMath::roundToInt(p.x()), NoteMath::roundToInt(p.y())) - origin;
    QMouseEvent copy(event.type(), QPointF(local), event.globalPosition(), event.button(), event.buttons(),
                     event.modifiers(), QPointingDevice::primaryPointingDevice());
    return QCoreApplication::sendEvent(input, &copy);
}

bool SkarnelViewState::sendAsIs(RhiChildWindow* pane, QEvent* event) const
{
    QObject* input = view->inputOf(pane);
    return input != nullptr && QCoreApplication::sendEvent(input, event);
}

} // namespace SkarnelViewStates
