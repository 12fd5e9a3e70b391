// The GPU window's side of the trackpad gestures: the synthetic zoom wheels a pinch posts, the
// pane under a point, and the gesture badge (what a pinch or swipe does in the pane under it).
#include "rhi/RhiMdiParentWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MainView.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/NumericUtils.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiParentWindowStates.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointingDevice>
#include <QWheelEvent>

#include <cstdlib>

int wheelEventDelta(const QWheelEvent* event)
{
    if (event == nullptr)
        return 0;
    const QPoint angle = event->angleDelta();
    // A pinch step names its dominant axis; every other wheel steps along y.
    if (event->source() == Qt::MouseEventSynthesizedByApplication)
        return std::abs(angle.x()) >= std::abs(angle.y()) ? angle.x() : angle.y();
    return angle.y();
}

namespace RhiMdiParentWindowGesturesDetail {

bool gestureHelpWanted()
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr && engine->getOptions().showTouchGestureHelp;
}

/// The badge's axis for a help-text kind of a pane: 0 horizontal, 1 vertical, 2 diagonal.
int axisOfKind(const RhiChildWindow* pane, int kind)
{
    if (kind == 0)
        return 2;
    int h = 0;
    int v = 0;
    pane->pinchZoomKinds(&h, &v);
    if (h == kind && v != kind)
        return 0;
    if (h != kind && v == kind)
        return 1;
    switch (pane->choosePinchAxis(0.0, 0.0)) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}

} // namespace RhiMdiParentWindowGesturesDetail

using namespace RhiMdiParentWindowGesturesDetail;

QPoint RhiMdiParentWindow::toDevicePixels(QPoint logical) const
{
    const double r = devicePixelRatio();
    return QPoint(roundToIntSaturated(logical.x() * r), roundToIntSaturated(logical.y() * r));
}

RhiChildWindow* RhiMdiParentWindow::childWindowAt(QPoint devicePixels)
{
    FileSession* session = fileSessionAt(devicePixels);
    AppEngine* engine = rhiLiveEngine();
    if (session == nullptr || engine == nullptr)
        return nullptr;
    engine->activateFileSessionById(session->getSessionId());
    MainView* view = session->getMainView();
    return view != nullptr ? view->childWindowAt(devicePixels) : nullptr;
}

void RhiMdiParentWindow::postPinchZoom(int dh, int dv)
{
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    QCoreApplication::postEvent(this, new QWheelEvent(QPointF(cursor), QPointF(QCursor::pos()), QPoint(0, 0),
                                                      QPoint(dh, dv), Qt::NoButton, Qt::NoModifier,
                                                      Qt::NoScrollPhase, false,
                                                      Qt::MouseEventSynthesizedByApplication,
                                                      QPointingDevice::primaryPointingDevice()));
}

void RhiMdiParentWindow::postUniformPinchZoom(int d)
{
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    QCoreApplication::postEvent(this, new QWheelEvent(QPointF(cursor), QPointF(QCursor::pos()), QPoint(0, 0),
                                                      QPoint(0, d), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                                      false, Qt::MouseEventNotSynthesized,
                                                      QPointingDevice::primaryPointingDevice()));
}

void RhiMdiParentWindow::hideGestureHelp()
{
    if (m_gestureHelpData)
        m_gestureHelpData->hide();
}

QRectF RhiMdiParentWindow::gestureTargetRect(const RhiChildWindow* pane) const
{
    const QRect g = pane->geometry();
    const double r = devicePixelRatio();
    return QRectF(g.left() / r, g.top() / r, (g.right() - g.left() + 1) / r, (g.bottom() - g.top() + 1) / r);
}

RhiChildWindow* RhiMdiParentWindow::paneUnderCursor()
{
    const QPointF logical = QPointF(mapFromGlobal(QCursor::pos()));
    const double r = devicePixelRatio();
    return childWindowAt(QPoint(roundToIntSaturated(logical.x() * r), roundToIntSaturated(logical.y() * r)));
}

void RhiMdiParentWindow::showPinchHelp(bool horizontal, bool vertical, bool horizontalDominant, bool diagonalDown)
{
    if (!m_gestureHelpData || !gestureHelpWanted())
        return;
    RhiChildWindow* pane = paneUnderCursor();
    if (pane == nullptr) {
        hideGestureHelp();
        return;
    }
    int kh = 0;
    int kv = 0;
    pane->pinchZoomKinds(&kh, &kv);
    const bool both = horizontal && vertical;
    int axis = 0;
    int arrowSet = 0;
    bool diagonal = false;
    switch (pane->pinchAxisMode(kh, kv)) {
    case 1:
        arrowSet = 1;
        axis = both ? (horizontalDominant ? 0 : 1) : (horizontal ? 0 : 1);
        break;
    case 2:
        arrowSet = 2;
        axis = both ? 2 : (horizontal ? 0 : 1);
        diagonal = both && diagonalDown;
        break;
    default:
        axis = axisOfKind(pane, kh);
        break;
    }
    m_gestureHelpData->show(false, gestureTargetRect(pane), axis, arrowSet, kh, kv, diagonal);
}

void RhiMdiParentWindow::showUniformPinchHelp()
{
    if (!m_gestureHelpData || !gestureHelpWanted())
        return;
    RhiChildWindow* pane = paneUnderCursor();
    if (pane == nullptr) {
        hideGestureHelp();
        return;
    }
    const int k = pane->pinchAxisLock();
    m_gestureHelpData->show(false, gestureTargetRect(pane), axisOfKind(pane, k), 0, k, k, false);
}

void RhiMdiParentWindow::showPanHelp(RhiChildWindow* pane, int kind, bool horizontal)
{
    if (!m_gestureHelpData || !gestureHelpWanted() || pane == nullptr)
        return;
    int hk = 0;
    int vk = 0;
    pane->gestureHelpKinds(&hk, &vk);
    int axis = 3;
    switch (kind) {
    case 1:
        axis = horizontal ? 0 : 1;
        break;
    case 2:
        axis = 0;
        break;
    case 3:
        axis = 1;
        break;
    default:
        break;
    }
    m_gestureHelpData->show(true, gestureTargetRect(pane), axis, 0, hk, vk, false);
}
