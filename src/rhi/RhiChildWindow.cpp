#include "rhi/RhiChildWindow.h"

#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"

#include <QQuickWindow>

RhiChildWindow::RhiChildWindow(int viewType, MultiRhiWindow* window)
    : m_viewType(viewType)
    , m_owner(window)
{
    if (window != nullptr)
        window->addChildWindow(this);
}

RhiChildWindow::~RhiChildWindow()
{
    if (MultiRhiWindow* owner = m_owner.data())
        owner->removeChildWindow(this);
}

MultiRhiWindow* RhiChildWindow::window() const
{
    return m_owner.data();
}

void RhiChildWindow::setGeometry(const QRect& r)
{
    m_geometry = r;
    const int width = r.right() - r.left() + 1;
    const int height = r.bottom() - r.top() + 1;
    m_localRect = QRect(QPoint(0, 0), QPoint(width - 1, height - 1));
    onResize(width, height);
}

void RhiChildWindow::setViewport(RhiRenderContext& ctx)
{
    const MultiRhiWindow* owner = m_owner.data();
    const QQuickWindow* gpuWindow = owner != nullptr ? owner->window() : nullptr;
    if (gpuWindow == nullptr || ctx.renderer == nullptr)
        return;
    const int windowHeight = int(gpuWindow->geometry().height() * gpuWindow->devicePixelRatio());
    const int width = m_geometry.right() - m_geometry.left() + 1;
    const int height = m_geometry.bottom() - m_geometry.top() + 1;
    ctx.renderer->enqueueViewportChange(
        QRectF(m_geometry.left(), windowHeight - 1 - m_geometry.bottom(), width, height));
}
