// The GPU window's pointer input: the QML overlay sees mouse events first (its controls take
// theirs); what it leaves goes, in device pixels, to the document window under the pointer, whose
// view decides between its splitters and its panes.
#include "rhi/RhiMdiParentWindow.h"
#include "core/NumericUtils.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/MainView.h"
#include "Engine/session/MdiPaneManager.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiParentWindowStates.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <memory>

namespace RhiMdiParentWindowInputDetail {

QPoint rounded(const QPointF& p)
{
    return QPoint(roundToIntSaturated(p.x()), roundToIntSaturated(p.y()));
}

bool isMouse(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
           t == QEvent::MouseMove;
}

bool isDragAndDrop(QEvent::Type t)
{
    return t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop;
}

MultiRhiWindow* documentWindowOf(FileSession* session)
{
    MainView* view = session != nullptr ? session->getMainView() : nullptr;
    return view != nullptr ? view->getMultiRhiWindow() : nullptr;
}

} // namespace RhiMdiParentWindowInputDetail

using namespace RhiMdiParentWindowInputDetail;

void RhiMdiParentWindow::setMouseGrabber(MultiRhiWindow* documentWindow)
{
    m_mouseGrabber = documentWindow;
}

MultiRhiWindow* RhiMdiParentWindow::mouseGrabber() const
{
    return static_cast<MultiRhiWindow*>(m_mouseGrabber.data());
}

bool RhiMdiParentWindow::routePointerEvent(QEvent* event, bool* handled)
{
    const QEvent::Type type = event->type();
    if (isDragAndDrop(type)) {
        *handled = dispatchToPane(event);
        return true;
    }
    if (!isMouse(type) && type != QEvent::Wheel && type != QEvent::ContextMenu && type != QEvent::Leave)
        return false;
    // The transport bars follow the pointer whoever takes the event.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)
        updateVideoControlsHover(static_cast<QMouseEvent*>(event)->position(), true);
    else if (type == QEvent::Leave)
        updateVideoControlsHover(QPointF(0, 0), false);
    if (isMouse(type) && !m_qmlBypass && m_mouseGrabber.isNull()) {
        // The overlay's own controls (video frame handles, the transport bar) come first; what
        // an overlay item took has that item as its grabber (a release still names the grabber
        // of its press before delivery).
        auto* pointer = static_cast<QPointerEvent*>(event);
        const bool grabbedBefore =
            pointer->pointCount() > 0 && pointer->exclusiveGrabber(pointer->point(0)) != nullptr;
        QQuickView::event(event);
        if (grabbedBefore || (pointer->pointCount() > 0 && pointer->exclusiveGrabber(pointer->point(0)) != nullptr)) {
            *handled = true;
            return true;
        }
    }
    const qreal ratio = devicePixelRatio();
    if (ratio > 1.0 && isMouse(type)) {
        auto* m = static_cast<QMouseEvent*>(event);
        QMouseEvent copy(type, m->position() * ratio, m->globalPosition(), m->button(), m->buttons(), m->modifiers(),
                         QPointingDevice::primaryPointingDevice());
        *handled = dispatchToPane(&copy);
        return true;
    }
    if (ratio > 1.0 && type == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(event);
        QWheelEvent copy(w->position() * ratio, w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(),
                         w->modifiers(), w->phase(), w->inverted(), w->source(),
                         QPointingDevice::primaryPointingDevice());
        *handled = dispatchToPane(&copy);
        return true;
    }
    if (ratio > 1.0 && type == QEvent::ContextMenu) {
        auto* c = static_cast<QContextMenuEvent*>(event);
        QContextMenuEvent copy(c->reason(), rounded(QPointF(c->pos()) * ratio), c->globalPos(), c->modifiers());
        *handled = dispatchToPane(&copy);
        return true;
    }
    *handled = dispatchToPane(event);
    return true;
}

FileSession* RhiMdiParentWindow::fileSessionAt(QPoint devicePixels) const
{
    AppEngine* engine = rhiLiveEngine();
    FileSession* current = engine != nullptr ? engine->getCurrentFileSession() : nullptr;
    if (current == nullptr)
        return nullptr;
    const QRect* area = current->getUICursorState();
    if (area != nullptr && area->contains(devicePixels))
        return current;
    const int item = m_paneLayout != nullptr ? m_paneLayout->paneItemAt(devicePixels, nullptr) : -1;
    FileSession* there = item >= 0 ? engine->findFileSessionById(item) : nullptr;
    return there != nullptr ? there : current;
}

void RhiMdiParentWindow::changeHoverTarget(MultiRhiWindow* target)
{
    QObject* previous = m_hoverTarget.data();
    if (previous != nullptr && previous != target) {
        QEvent leave(QEvent::Leave);
        previous->event(&leave);
    }
    m_hoverTarget = target;
}

bool RhiMdiParentWindow::dispatchToPane(QEvent* event)
{
    // A grabbed drag goes straight to its pane: the pane acts on the document it shows, so a move
    // needs no look-up of the engine or its current session.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Leave:
    case QEvent::ContextMenu: {
        if (QObject* grabber = m_mouseGrabber.data())
            return grabber->event(event);
        AppEngine* engine = rhiLiveEngine();
        FileSession* current = engine != nullptr ? engine->getCurrentFileSession() : nullptr;
        if (MultiRhiWindow* document = documentWindowOf(current))
            return document->event(event);
        return QQuickView::event(event);
    }
    case QEvent::MouseMove: {
        if (QObject* grabber = m_mouseGrabber.data())
            return grabber->event(event);
        const QPoint at = rounded(static_cast<QMouseEvent*>(event)->position());
        MultiRhiWindow* document = documentWindowOf(fileSessionAt(at));
        if (document == nullptr)
            return QQuickView::event(event);
        changeHoverTarget(document);
        return document->event(event);
    }
    case QEvent::Wheel: {
        // Trackpad scrolling with a phase belongs to the gesture controller.
        if (m_gestures->handleWheelEvent(static_cast<QWheelEvent*>(event)))
            return true;
        const QPoint at = rounded(static_cast<QWheelEvent*>(event)->position());
        FileSession* session = fileSessionAt(at);
        MultiRhiWindow* document = documentWindowOf(session);
        if (document == nullptr)
            return QQuickView::event(event);
        changeHoverTarget(document);
        // A document was found, so there is an engine.
        rhiLiveEngine()->activateFileSessionById(session->getSessionId());
        return document->event(event);
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData() != nullptr && drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        FileSessionManager::MainAppWindow* main = FileSessionManager::mainAppWindow();
        if (main == nullptr)
            return QQuickView::event(event);
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData() != nullptr ? drop->mimeData()->urls() : QList<QUrl>();
        const int count = int(urls.size());
        for (int i = 0; i < count; ++i)
            if (!main->openDroppedFile(urls.at(i).toLocalFile(), i + 1, count))
                break;
        return true;
    }
    default:
        return QQuickView::event(event);
    }
}
