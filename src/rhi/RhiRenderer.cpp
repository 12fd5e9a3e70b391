#include "rhi/RhiRenderer.h"

#include "Engine/audio/AppEngine.h"
#include "core/Logger.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiNativeLayerDiagnostics.h"
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiReleaseQueue.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiSystemInfo.h"
#include "rhi/RhiViewport.h"

#include <QDebug>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <atomic>

namespace {
std::atomic<bool> g_deviceInfoLogged{false};
std::atomic<bool> g_queueOverflowLogged{false};
} // namespace

RhiRenderer::RhiRenderer(RhiViewport* viewport)
    : m_viewport(viewport)
{
    m_viewportChanges.reserve(maxViewportChanges);
}

RhiRenderer::~RhiRenderer()
{
    resetFrame();
}

QRhi* RhiRenderer::rhiOf(QQuickWindow* window)
{
    if (window == nullptr || window->rendererInterface() == nullptr)
        return nullptr;
    return static_cast<QRhi*>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::RhiResource));
}

QRhiSwapChain* RhiRenderer::swapChainOf(QQuickWindow* window)
{
    if (window == nullptr || window->rendererInterface() == nullptr)
        return nullptr;
    return static_cast<QRhiSwapChain*>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::RhiSwapchainResource));
}

void RhiRenderer::setWindow(QQuickWindow* window)
{
    m_quickWindow = window;
    m_window = dynamic_cast<RhiMdiParentWindow*>(window);
    if (m_window != nullptr && !m_windowConnected && m_viewport) {
        m_windowConnected = true;
        connect(m_window, &RhiMdiParentWindow::continuousUpdateChanged, m_viewport.data(),
                &RhiViewport::setEnableContinuousUpdates);
    }
}

void RhiRenderer::resetFrame()
{
    // The draw list points into the queue: empty both, keeping the queue's reserved capacity.
    m_drawList.clear();
    while (!m_viewportChanges.empty())
        m_viewportChanges.pop_back();
}

void RhiRenderer::sync()
{
    QRhi* rhi = rhiOf(m_quickWindow);
    // What the main thread dropped since the last frame (panes deleted there) is released here,
    // on the QRhi's own thread.
    RhiReleaseQueue::releaseQueued(rhi);
    QRhiSwapChain* swapChain = swapChainOf(m_quickWindow);
    if (rhiInitializationFailed || rhi == nullptr || swapChain == nullptr)
        return;

    RhiRenderContext ctx;
    ctx.renderer = this;
    ctx.device = rhi;
    ctx.renderTarget = swapChain->currentFrameRenderTarget();
    ctx.updates = rhi->nextResourceUpdateBatch();

    if (!m_synced) {
        m_synced = true;
        if (!g_deviceInfoLogged.exchange(true)) {
            RhiSystemInfo::logRhiInfo(rhi);
            RhiSystemInfo::logSwapchainInfo(m_quickWindow);
            RhiNativeLayerDiagnostics::logMetalLayerProperties(m_quickWindow);
        }
    }

    if (!m_passStart.isInitialized())
        m_passStart.initializeAndUpload(ctx);
    resetFrame();
    if (m_window != nullptr)
        m_window->synchronizeRenderThread(ctx);

    AppEngine* engine = rhiLiveEngine();
    m_viewUpdateCounter = engine != nullptr ? engine->getViewUpdateCounter() : -1;
    swapChain->currentFrameCommandBuffer()->resourceUpdate(ctx.updates);
}

void RhiRenderer::uploadFrame()
{
    if (!m_synced)
        return;
    QRhi* rhi = rhiOf(m_quickWindow);
    if (rhi == nullptr) {
        qWarning("QQuickWindow is not using QRhi for rendering");
        return;
    }
    QRhiSwapChain* swapChain = swapChainOf(m_quickWindow);
    if (swapChain == nullptr) {
        qWarning("No QRhiSwapChain?");
        return;
    }
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr)
        return;
    QMutexLocker<QRecursiveMutex> lock(&engine->getEngineMutex());
    if (engine->getViewUpdateCounter() != m_viewUpdateCounter)
        return;
    QRhiResourceUpdateBatch* batch = rhi->nextResourceUpdateBatch();
    for (RhiDrawable* drawable : m_drawList)
        drawable->upload(batch);
    swapChain->currentFrameCommandBuffer()->resourceUpdate(batch);
}

void RhiRenderer::render(QRhiCommandBuffer* cb, QSize pixelSize)
{
    (void)pixelSize;
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr || engine->isTickSuspended())
        return;
    QMutexLocker<QRecursiveMutex> lock(&engine->getEngineMutex());
    if (engine->getViewUpdateCounter() != m_viewUpdateCounter)
        return;
    m_passStart.render(cb);
    for (RhiDrawable* drawable : m_drawList)
        drawable->render(cb);
}

void RhiRenderer::enqueueViewportChange(const QRectF& viewport)
{
    if (m_viewportChanges.size() >= static_cast<std::size_t>(maxViewportChanges)) {
        if (!g_queueOverflowLogged.exchange(true))
            logError("RhiRenderer::enqueueViewportChange viewport count exceeded!");
        return;
    }
    m_viewportChanges.emplace_back(viewport);
    m_drawList.push_back(&m_viewportChanges.back());
}
