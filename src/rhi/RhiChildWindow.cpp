#include "rhi/RhiChildWindow.h"

#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindowInput.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/RhiWindowPixels.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QQuickWindow>
#include <QThread>

RhiChildWindow::RhiChildWindow(MultiRhiWindow* owner, int id)
    : m_id(id)
    , m_ownerRef(owner)
{
    if (owner != nullptr)
        owner->addChildWindow(this);
}

RhiChildWindow::~RhiChildWindow()
{
    // As a widget does: accessibility clients drop the pane's node while it can still be named.
    if (QAccessible::isActive()) {
        QAccessibleEvent gone(this, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
    }
    if (RhiChildWindowInput* input = m_input) {
        m_input = nullptr;
        input->setBusy(true);
        if (input->thread() == QThread::currentThread())
            input->cancel();
        input->deleteLater();
    }
    if (MultiRhiWindow* owner = m_ownerRef.data())
        owner->removeChildWindow(this);
}

MultiRhiWindow* RhiChildWindow::window() const
{
    return m_ownerRef.data();
}

bool RhiChildWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return QObject::event(event);
}

void RhiChildWindow::setVideoOverlaySize(bool resizing, int mode)
{
    (void)resizing;
    (void)mode;
}

std::pair<bool, bool> RhiChildWindow::placeVideoControls(double value)
{
    (void)value;
    return {false, false};
}

bool RhiChildWindow::allowsVideoControls(bool placed)
{
    (void)placed;
    return true;
}

void RhiChildWindow::stepVideo(int frames)
{
    (void)frames;
}

bool RhiChildWindow::getBackgroundColor(QRgb* out)
{
    (void)out;
    return false;
}

void RhiChildWindow::scrollByPixels(double dx, double dy)
{
    (void)dx;
    (void)dy;
}

void RhiChildWindow::pinchZoomKinds(int* horizontal, int* vertical) const
{
    if (horizontal != nullptr)
        *horizontal = 0;
    if (vertical != nullptr)
        *vertical = 0;
}

int RhiChildWindow::pinchAxisLock() const
{
    int horizontal = 0;
    int vertical = 0;
    pinchZoomKinds(&horizontal, &vertical);
    return vertical;
}

int RhiChildWindow::pinchAxisMode(int horizontal, int vertical) const
{
    (void)horizontal;
    (void)vertical;
    return 0;
}

int RhiChildWindow::choosePinchAxis(double dx, double dy) const
{
    (void)dx;
    (void)dy;
    return 0;
}

void RhiChildWindow::gestureHelpKinds(int* horizontal, int* vertical) const
{
    if (horizontal != nullptr)
        *horizontal = 0;
    if (vertical != nullptr)
        *vertical = 0;
}

void RhiChildWindow::setRectangles(const QRect& r)
{
    m_geometry = r;
    m_drawingRect = r;
    m_clipRect = r;
    m_localRect = QRect(QPoint(0, 0), QPoint(r.right() - r.left(), r.bottom() - r.top()));
}

void RhiChildWindow::setGeometry(const QRect& r)
{
    setRectangles(r);
    onResize(r.right() - r.left() + 1, r.bottom() - r.top() + 1);
}

void RhiChildWindow::synchronizeGraphics(RhiRenderContext& ctx)
{
    (void)ctx;
}

void RhiChildWindow::initializeGraphics(RhiRenderContext& ctx)
{
    (void)ctx;
}

void RhiChildWindow::registerDrawables(RhiRenderContext& ctx)
{
    (void)ctx;
}

void RhiChildWindow::requestUpdate()
{
    MultiRhiWindow* owner = m_ownerRef.data();
    QQuickWindow* gpuWindow = owner != nullptr ? owner->window() : nullptr;
    if (auto* parent = qobject_cast<RhiMdiParentWindow*>(gpuWindow))
        parent->requestUpdate();
    else if (gpuWindow != nullptr)
        gpuWindow->QQuickWindow::update();
}

RhiChildWindowInput* RhiChildWindow::createInput()
{
    return new RhiChildWindowInput(this);
}

void RhiChildWindow::onResize(int width, int height)
{
    (void)width;
    (void)height;
}

void RhiChildWindow::contextMenuEvent(QContextMenuEvent* event)
{
    (void)event;
}

RhiChildWindowInput* RhiChildWindow::input()
{
    if (m_input != nullptr)
        return m_input;
    RhiChildWindowInput* created = createInput();
    // A factory may have installed an input of its own meanwhile: the new one wins.
    if (m_input != nullptr && m_input != created)
        delete m_input;
    m_input = created;
    return m_input;
}

void RhiChildWindow::setViewport(RhiRenderContext& ctx)
{
    MultiRhiWindow* owner = m_ownerRef.data();
    const QQuickWindow* gpuWindow = owner != nullptr ? owner->window() : nullptr;
    if (gpuWindow == nullptr || ctx.renderer == nullptr)
        return;
    const int windowHeight = rhiWindowPixelSize(gpuWindow).height();
    const int x = m_geometry.left();
    const int y = windowHeight - 1 - m_geometry.bottom();
    owner->setViewportOrigin(QPoint(x, y));
    ctx.renderer->enqueueViewportChange(QRectF(x, y, m_geometry.right() - m_geometry.left() + 1,
                                               m_geometry.bottom() - m_geometry.top() + 1));
}

QPoint RhiChildWindow::mapToGlobal(QPoint point, bool devicePixels) const
{
    const QPoint inWindow = point + m_geometry.topLeft();
    const MultiRhiWindow* owner = m_ownerRef.data();
    return owner != nullptr ? owner->mapToGlobal(inWindow, devicePixels) : inWindow;
}

QRect RhiChildWindow::screenRect() const
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0), true);
    const QPoint end = mapToGlobal(QPoint(m_geometry.width(), m_geometry.height()), true);
    return QRect(topLeft, end - QPoint(1, 1));
}

QPoint RhiChildWindow::mapFromGlobal(QPoint point) const
{
    const MultiRhiWindow* owner = m_ownerRef.data();
    const QQuickWindow* gpuWindow = owner != nullptr ? owner->window() : nullptr;
    const QPoint inWindow = gpuWindow != nullptr ? gpuWindow->mapFromGlobal(point) : point;
    return inWindow - m_geometry.topLeft();
}

void RhiChildWindow::addOverlayText(int list, QPoint point, const QString& text, int value)
{
    MultiRhiWindow* owner = m_ownerRef.data();
    if (auto* parent = owner != nullptr ? qobject_cast<RhiMdiParentWindow*>(owner->window()) : nullptr)
        parent->addOverlayText(list, point + m_geometry.topLeft(), text, this, value, owner->paneIndex());
}
