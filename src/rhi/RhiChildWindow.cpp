#include "rhi/RhiChildWindow.h"

#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindowInput.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"

#include <QQuickWindow>
#include <QThread>

RhiChildWindow::RhiChildWindow(int viewType, MultiRhiWindow* window)
    : m_viewType(viewType)
    , m_owner(window)
{
    if (window != nullptr)
        window->addChildWindow(this);
}

RhiChildWindow::~RhiChildWindow()
{
    if (RhiChildWindowInput* companion = m_input) {
        // The input may be inside one of its own handlers: it goes later, and stays quiet.
        m_input = nullptr;
        companion->busy = true;
        if (companion->thread() == QThread::currentThread())
            companion->cancel();
        companion->deleteLater();
    }
    if (MultiRhiWindow* owner = m_owner.data())
        owner->removeChildWindow(this);
}

RhiChildWindowInput* RhiChildWindow::input()
{
    if (!m_input) {
        RhiChildWindowInput* created = createInput();
        if (m_input && m_input != created)
            delete m_input;
        m_input = created;
    }
    return m_input;
}

RhiChildWindowInput* RhiChildWindow::createInput()
{
    return new RhiChildWindowInput(this);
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
