#include "rhi/MultiRhiWindow.h"

#include "rhi/RhiChildWindow.h"
#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiRenderContext.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int roundedClamped(double value)
{
    const double r = std::round(value);
    return static_cast<int>(std::clamp(r, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}
} // namespace

MultiRhiWindow::MultiRhiWindow(QQuickWindow* parentWindow)
    : m_parentWindow(parentWindow)
{
    if (auto* gpuWindow = qobject_cast<RhiMdiParentWindow*>(parentWindow))
        gpuWindow->attachDocumentWindow(this);
}

MultiRhiWindow::~MultiRhiWindow()
{
    if (auto* gpuWindow = qobject_cast<RhiMdiParentWindow*>(m_parentWindow.data()))
        gpuWindow->detachDocumentWindow(this);
    const std::vector<RhiChildWindow*> children = std::move(m_children);
    m_children.clear();
    for (RhiChildWindow* child : children) {
        child->clearOwner();
        delete child;
    }
    m_cleanupHook.detach();
}

QQuickWindow* MultiRhiWindow::window() const
{
    return m_parentWindow.data();
}

QPoint MultiRhiWindow::mapToGlobal(const QPoint& point, bool devicePixels) const
{
    QQuickWindow* window = m_parentWindow.data();
    if (window == nullptr)
        return point;
    if (!devicePixels)
        return window->mapToGlobal(point);
    const double ratio = window->devicePixelRatio();
    const QPointF local(roundedClamped(point.x() / ratio), roundedClamped(point.y() / ratio));
    const QPointF global = window->mapToGlobal(local);
    return QPoint(roundedClamped(global.x()), roundedClamped(global.y()));
}

void MultiRhiWindow::addChildWindow(RhiChildWindow* child)
{
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
}

void MultiRhiWindow::removeChildWindow(RhiChildWindow* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end())
        m_children.erase(found);
}

void MultiRhiWindow::initialize(RhiRenderContext& ctx)
{
    m_cleanupHook.attach(ctx.device, [this]() { m_hasInitializedGL = false; });
    if (m_hasInitializedGL)
        return;
    rhiLogAfterTeardown(
        QStringLiteral("MultiRhiWindow::initialize - rebuilding sinks for %1 child windows").arg(m_children.size()));
    for (RhiChildWindow* child : m_children)
        child->initializeGraphics(ctx);
    m_hasInitializedGL = !rhiIsDeviceLost(ctx.device);
    if (!m_hasInitializedGL)
        rhiLogAfterTeardown(QStringLiteral(
            "MultiRhiWindow::initialize - device removed during initialise, gate left down for a retry"));
}

void MultiRhiWindow::synchronizeRenderThread(RhiRenderContext& ctx)
{
    if (!m_hasInitializedGL)
        initialize(ctx);
    if (rhiIsDeviceLost(ctx.device)) {
        rhiLogAfterTeardown(
            QStringLiteral("MultiRhiWindow::synchronizeRenderThread - device died mid-sync, abandoning this frame"));
        return;
    }
    for (RhiChildWindow* child : m_children) {
        if (!child->rendersWithDrawables())
            continue;
        child->setViewport(ctx);
        child->synchronizeGraphics(ctx);
        child->registerDrawables(ctx);
    }
}

void setWindowContinuousRendering(MultiRhiWindow* window, bool on)
{
    if (window == nullptr)
        return;
    window->m_continuous = on;
    QObject::disconnect(window->m_redrawConnection);
    window->m_redrawConnection = {};
    QQuickWindow* gpuWindow = window->m_parentWindow.data();
    if (on && gpuWindow != nullptr) {
        // frameSwapped comes from the render thread; the update request is queued to the window's.
        window->m_redrawConnection =
            QObject::connect(gpuWindow, &QQuickWindow::frameSwapped, gpuWindow, &QQuickWindow::update);
        gpuWindow->update();
    }
}
