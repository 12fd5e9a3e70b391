#include "rhi/RhiViewport.h"

#include "Engine/settings/ColorTable.h"
#include "rhi/RhiColorEntries.h"
#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiRenderer.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QRunnable>
#include <QSGRendererInterface>
#include <QSurfaceFormat>
#include <QtQml/qqml.h>

#include <algorithm>

namespace {
// Deletes a renderer on the render thread (scheduled before the window's next synchronisation).
class CleanupJob : public QRunnable
{
public:
    explicit CleanupJob(RhiRenderer* renderer) : m_renderer(renderer) {}
    void run() override { delete m_renderer; }

private:
    RhiRenderer* m_renderer;
};

} // namespace

std::vector<RhiViewport*> RhiViewport::s_viewports;

RhiViewport::RhiViewport(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
    connect(this, &QQuickItem::windowChanged, this, &RhiViewport::connectToWindow);
    m_recoveryTimer.setTimerType(Qt::CoarseTimer);
    m_recoveryTimer.setInterval(recoveryIntervalMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &RhiViewport::onRecoveryTick);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, &RhiViewport::probeDisplayChange);
        connect(app, &QGuiApplication::screenRemoved, this, &RhiViewport::probeDisplayChange);
    }
    s_viewports.push_back(this);
}

RhiViewport::~RhiViewport()
{
    s_viewports.erase(std::remove(s_viewports.begin(), s_viewports.end(), this), s_viewports.end());
    // The base destructor no longer reaches releaseResources of this class.
    scheduleRendererCleanup();
}

int RhiViewport::registerQmlType()
{
    // Once per process: the program's start-up and the GPU window both ask for it.
    static const int typeId = qmlRegisterType<RhiViewport>("RhiViewport", 1, 0, "RhiViewport");
    return typeId;
}

void RhiViewport::setDefaultSurfaceFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QSurfaceFormat::setDefaultFormat(format);
}

void RhiViewport::setEnableContinuousUpdates(bool enable)
{
    const bool changed = m_requested != enable;
    m_requested = enable;
    if (m_forced || !changed)
        return;
    emit enableContinuousUpdatesChanged();
    requestWindowUpdate();
}

void RhiViewport::setFrameCount(int count)
{
    if (count == m_frameCount)
        return;
    m_frameCount = count;
    emit frameCountChanged();
    requestWindowUpdate();
}

void RhiViewport::componentComplete()
{
    QQuickItem::componentComplete();
    if (window() != nullptr)
        connectToWindow(window());
}

void RhiViewport::releaseResources()
{
    scheduleRendererCleanup();
}

void RhiViewport::scheduleRendererCleanup()
{
    if (m_renderer == nullptr)
        return;
    if (window() != nullptr)
        window()->scheduleRenderJob(new CleanupJob(m_renderer), QQuickWindow::BeforeSynchronizingStage);
    else
        delete m_renderer; // no window: no render thread uses it
    m_renderer = nullptr;
}

void RhiViewport::connectToWindow(QQuickWindow* window)
{
    if (window == nullptr)
        return;
    // Unique: the item may reach connectToWindow both through windowChanged and componentComplete.
    const auto direct = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    connect(window, &QQuickWindow::beforeSynchronizing, this, &RhiViewport::sync, direct);
    connect(window, &QQuickWindow::sceneGraphInvalidated, this, &RhiViewport::cleanup, direct);
    connect(window, &QWindow::screenChanged, this, &RhiViewport::probeDisplayChange, Qt::UniqueConnection);
    window->setColor(ColorTable::getColor(RhiColorEntries::scaleBackground));
}

void RhiViewport::requestWindowUpdate()
{
    // The GPU window's own request counts the frame as asked for.
    if (auto* gpu = qobject_cast<RhiMdiParentWindow*>(window()))
        gpu->askForFrame();
    else if (window() != nullptr)
        window()->update();
}

void RhiViewport::sync()
{
    QQuickWindow* win = window();
    // Qt Quick's software renderer has no QRhi and so no device to lose: nothing is drawn here.
    if (win != nullptr && win->rendererInterface() != nullptr &&
        !QSGRendererInterface::isApiRhiBased(win->rendererInterface()->graphicsApi()))
        return;
    QRhi* rhi = RhiRenderer::rhiOf(win);
    if (rhiIsDeviceLost(rhi)) {
        rhiLogAfterTeardown(QStringLiteral("RhiViewport::sync - device removed, skipping sync (nothing rebuilt)"));
        if (!m_deviceLost.exchange(true))
            QMetaObject::invokeMethod(this, &RhiViewport::startRecoveryPump, Qt::QueuedConnection);
        return;
    }
    if (m_deviceLost.exchange(false))
        QMetaObject::invokeMethod(this, &RhiViewport::onDeviceRestored, Qt::QueuedConnection);

    if (m_renderer == nullptr) {
        m_renderer = new RhiRenderer(this);
        if (win != nullptr) {
            RhiRenderer* renderer = m_renderer;
            connect(win, &QQuickWindow::beforeRendering, renderer, &RhiRenderer::uploadFrame,
                    Qt::DirectConnection);
            connect(
                win, &QQuickWindow::beforeRenderPassRecording, renderer,
                [renderer, win]() {
                    QRhiSwapChain* swapChain = RhiRenderer::swapChainOf(win);
                    if (swapChain == nullptr)
                        return;
                    renderer->render(swapChain->currentFrameCommandBuffer(),
                                     swapChain->currentFrameRenderTarget()->pixelSize());
                },
                Qt::DirectConnection);
        }
    }
    m_renderer->setWindow(win);
    m_renderer->sync();
}

void RhiViewport::cleanup()
{
    RhiGraphicsGeneration::advance();
    QRhi* rhi = RhiRenderer::rhiOf(window());
    const bool lost = rhi != nullptr && rhiIsDeviceLost(rhi);
    rhiLogAfterTeardown(QStringLiteral("RhiViewport::cleanup - scene graph invalidated (%1), deleting renderer")
                            .arg(lost ? QStringLiteral("device lost") : QStringLiteral("shutdown")));
    delete m_renderer;
    m_renderer = nullptr;
    if (lost) {
        m_deviceLost = true;
        QMetaObject::invokeMethod(this, &RhiViewport::startRecoveryPump, Qt::QueuedConnection);
    }
}

void RhiViewport::forceContinuousUpdates()
{
    if (m_forced)
        return;
    m_forced = true;
    if (!m_requested) {
        emit enableContinuousUpdatesChanged();
        requestWindowUpdate();
    }
}

void RhiViewport::releaseForce()
{
    if (!m_forced)
        return;
    m_forced = false;
    if (!m_requested) {
        emit enableContinuousUpdatesChanged();
        requestWindowUpdate();
    }
}

void RhiViewport::startRecoveryPump()
{
    m_attempts = 0;
    m_settleTicks = 0;
    if (!m_recoveryTimer.isActive())
        m_recoveryTimer.start();
    rhiLogAfterTeardown(
        QStringLiteral("device-loss recovery pump started (continuous updates on, giving up after %1 x %2 ms)")
            .arg(maxRecoveryAttempts)
            .arg(recoveryIntervalMs));
    forceContinuousUpdates();
}

void RhiViewport::onRecoveryTick()
{
    if (m_deviceLost) {
        if (m_attempts++ < maxRecoveryAttempts)
            return;
        m_recoveryTimer.stop();
        m_settleTicks = 0;
        releaseForce();
        rhiLogAfterTeardown(
            QStringLiteral("device-loss recovery pump giving up after %1 attempts - no usable graphics device")
                .arg(maxRecoveryAttempts));
        return;
    }
    if (m_settleTicks > 0 && m_settleTicks-- != 1)
        return;
    finishRecoveryPump();
}

void RhiViewport::onDeviceRestored()
{
    m_settleTicks = settleTicks;
    if (!m_recoveryTimer.isActive())
        m_recoveryTimer.start();
    forceContinuousUpdates();
    rhiLogAfterTeardown(QStringLiteral("device-loss recovery: sync completed after %1 attempts - device is back, "
                                       "settling for %2 more ticks")
                            .arg(m_attempts)
                            .arg(settleTicks));
}

void RhiViewport::finishRecoveryPump()
{
    if (!m_recoveryTimer.isActive())
        return;
    m_recoveryTimer.stop();
    m_settleTicks = 0;
    releaseForce();
    rhiLogAfterTeardown(QStringLiteral("device-loss recovery pump finished - continuous updates released"));
}

void RhiViewport::probeDisplayChange()
{
    if (m_deviceLost)
        return;
    m_settleTicks = settleTicks;
    if (!m_recoveryTimer.isActive()) {
        m_recoveryTimer.start();
        rhiLog(QStringLiteral("display change probe - continuous updates for %1 x %2 ms to detect a device "
                              "transition")
                   .arg(settleTicks)
                   .arg(recoveryIntervalMs));
    }
    forceContinuousUpdates();
}

void RhiViewport::probeAllDisplayChanges()
{
    const std::vector<RhiViewport*> viewports = s_viewports;
    for (RhiViewport* viewport : viewports)
        viewport->probeDisplayChange();
}
