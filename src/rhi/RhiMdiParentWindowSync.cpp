// The GPU window's per-frame synchronisation on the render thread (main thread blocked): device
// (re)initialisation, the pane layout, the visible document windows, the window's own overlays
// and the initialisation-error overlay.
#include "rhi/RhiMdiParentWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MainView.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/session/SliderMetrics.h"
#include "core/Logger.h"
#include "rhi/HandleAtlas.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiOverlayAtlases.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/RhiWindowPixels.h"

#include <QQmlContext>
#include <QRecursiveMutex>
#include <QThread>

namespace {
// How long the render thread waits for the engine lock before it puts the layout off (ms). Only
// a thread that keeps the lock while the main thread is blocked makes it wait.
constexpr int kLayoutLockWaitMs = 100;


// A Qt colour (0xAARRGGBB) in the packing of the sinks (red in the lowest byte).
std::uint32_t sinkColor(QRgb rgb)
{
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 | std::uint32_t(qBlue(rgb)) << 16 |
           std::uint32_t(qAlpha(rgb)) << 24;
}
} // namespace

void RhiMdiParentWindow::synchronizeRenderThread(RhiRenderContext& ctx)
{
    // What this synchronisation draws covers the frames asked for until now; it counts only when
    // it runs to its end below (the early returns draw nothing new).
    m_frames.beginSync();
    AppEngine* engine = rhiLiveEngine();
    if (engine != nullptr && engine->isTickSuspended())
        return;
    ctx.window = this;
    m_cleanupHook.attach(ctx.device, [this]() { onGraphicsTeardown(); });
    if (!m_hasInitializedGL) {
        initialize(ctx);
        if (!showInitErrorIfNeeded())
            return;
    }
    if (!m_renderingEnabled)
        return;

    const QSize pixels = rhiWindowPixelSize(this);
    const QRect expected(QPoint(0, 0), QPoint(pixels.width() - 1, pixels.height() - 1));
    if (m_paneLayout != nullptr && (m_paneLayout->clientRect() != expected || m_paneLayout->isDirty())) {
        layoutPanes();
        if (m_paneLayout->clientRect() != expected) {
            m_sizeChanged = true;
            m_renderThreadInit = true;
            return;
        }
    }

    if (m_renderThreadInit || m_visibleDocumentWindows.empty())
        collectDocumentWindows();
    if (m_renderThreadInit) {
        m_sizeChanged = false;
        m_renderThreadInit = false;
        m_staticTexture = false;
        initializeOverlays(ctx);
        onResize(pixels.width(), pixels.height());
    } else if (m_staticTexture) {
        m_staticTexture = false;
        initializeOverlays(ctx);
    }

    m_textOverlaySink.clear();
    m_handleOverlaySink.clear();
    beginOverlayCollection();

    for (MultiRhiWindow* document : m_visibleDocumentWindows)
        document->synchronizeRenderThread(ctx);
    if (!showInitErrorIfNeeded())
        return;
    synchronizePipOverlays();
    synchronizeVideoControls();

    // The window's overlays lie over every document window.
    m_dividerSink.startFrame();
    const QRectF fullWindow(0, 0, pixels.width(), pixels.height());
    if (m_textOverlaySink.hasContent() || m_dividerSink.hasContent()) {
        ctx.renderer->enqueueViewportChange(fullWindow);
        m_textOverlaySink.registerWith(*ctx.renderer);
        m_dividerSink.registerWith(*ctx.renderer);
    }
    if (m_handleOverlaySink.hasContent()) {
        ctx.renderer->enqueueViewportChange(fullWindow);
        m_handleOverlaySink.registerWith(*ctx.renderer);
    }
    for (MultiRhiWindow* document : m_visibleDocumentWindows)
        document->registerFinalPassPanes(ctx);
    synchronizeOverlayModels();
    // A grab synchronises too, but presents nothing.
    if (m_inScreenFrame)
        m_frames.endSync();
}

void RhiMdiParentWindow::initialize(RhiRenderContext& ctx)
{
    m_dividerSink.initializeAndUpload(ctx);
    m_textOverlaySink.initializeAndUpload(ctx);
    m_handleOverlaySink.initializeAndUpload(ctx);
    m_hasInitializedGL = ctx.device != nullptr && !rhiIsDeviceLost(ctx.device);
    if (!m_hasInitializedGL)
        rhiLogAfterTeardown(QStringLiteral(
            "RhiMdiParentWindow::initialize - device removed during initialise, gate left down for a retry"));
}

bool RhiMdiParentWindow::showInitErrorIfNeeded()
{
    if (!rhiInitializationFailed)
        return true;
    // The QML context belongs to the main thread: the property is set there, with a frame.
    const auto show = [this] {
        rootContext()->setContextProperty(QStringLiteral("initErrorVisible"), QVariant(true));
        scheduleFrame();
    };
    if (QThread::currentThread() == thread())
        show();
    else
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
    logMessage("Showing RHI errmsg overlay");
    return false;
}

void RhiMdiParentWindow::initializeOverlays(RhiRenderContext& ctx)
{
    const bool rebuildHandles = m_handleAtlas;
    rhiLogAfterTeardown(QStringLiteral("RhiMdiParentWindow::initializeOverlays - text overlay texture, handle atlas %1")
                            .arg(rebuildHandles ? QStringLiteral("rebuilt") : QStringLiteral("kept")));
    m_textOverlaySink.createTexture(RhiOverlayAtlases::paintTextAtlas(), ctx, false, false);
    if (rebuildHandles) {
        // Panes place handles in device pixels, so the atlas is painted at scale 1.
        HandleAtlas& atlas = HandleAtlas::getInstance();
        atlas.create(SliderMetrics::get().handleGapOdd, true, 1.0);
        m_handleOverlaySink.createTexture(atlas.image, ctx, true, true);
        m_handleAtlas = false;
    }
}

void RhiMdiParentWindow::onResize(int width, int height)
{
    m_textOverlaySink.onResize(width, height, m_devicePixelRatio);
    m_handleOverlaySink.onResize(width, height, m_devicePixelRatio);
}

bool RhiMdiParentWindow::layoutPanes()
{
    AppEngine* engine = rhiLiveEngine();
    if (!m_renderingEnabled || engine == nullptr || !engine->hasCurrentFileSession() || m_paneLayout == nullptr)
        return false;
    QRecursiveMutex& mutex = engine->getEngineMutex();
    if (!mutex.tryLock(kLayoutLockWaitMs)) {
        // Never block the frame on a lock whose holder may be waiting for this very frame.
        rhiLog(QStringLiteral("RhiMdiParentWindow::layoutPanes - engine lock busy, layout put off to the next frame"));
        requestUpdateFromThread();
        return false;
    }
    const QSize pixels = rhiWindowPixelSize(this);
    const QRect client(QPoint(0, 0), QPoint(pixels.width() - 1, pixels.height() - 1));
    if (m_paneLayout->setGeometry(client, m_devicePixelRatio)) {
        m_sizeChanged = true;
        m_renderThreadInit = true;
    }
    const bool changed = m_sizeChanged;
    if (changed) {
        m_dividerSink.clear();
        if (m_paneLayout->layoutMode() != MdiPaneManager::Single && pixels.width() > 0 && pixels.height() > 0) {
            m_dividerSink.onResize(pixels.width(), pixels.height(), 1.0);
            for (int i = 0; i < 3; ++i)
                m_dividerSink.addRectF(QRectF(m_paneLayout->separators()[std::size_t(i)]),
                                       sinkColor(m_paneLayout->separatorColors()[std::size_t(i)]));
        }
    }
    mutex.unlock();
    if (changed)
        emit resized();
    return changed;
}

void RhiMdiParentWindow::collectDocumentWindows()
{
    m_visibleDocumentWindows.clear();
    AppEngine* engine = rhiLiveEngine();
    if (m_paneLayout == nullptr || engine == nullptr)
        return;
    for (int index = 0; index < 2; ++index) {
        const MdiPaneManager::Pane& pane = m_paneLayout->panes()[std::size_t(index)];
        if (pane.items.empty())
            continue;
        FileSession* session = engine->findFileSessionById(pane.currentItem());
        MainView* view = session != nullptr ? session->getMainView() : nullptr;
        MultiRhiWindow* document = view != nullptr ? view->getMultiRhiWindow() : nullptr;
        if (document == nullptr)
            continue;
        m_visibleDocumentWindows.push_back(document);
        document->raiseRebuildRectTables();
        document->setPaneIndex(index);
    }
}

void RhiMdiParentWindow::onGraphicsTeardown()
{
    m_hasInitializedGL = false;
    m_renderThreadInit = true;
    m_staticTexture = true;
    m_handleAtlas = true;
    m_visibleDocumentWindows.clear();
    rhiLogAfterTeardown(QStringLiteral("RhiMdiParentWindow hook: cleared m_hasInitializedGL, raised "
                                       "renderThreadInit/staticTexture/handleAtlas, dropped visible windows"));
}
