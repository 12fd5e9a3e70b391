// The GPU window on the main thread: construction, models and QML context, listeners, geometry
// and events (the export area, resize band and grabs are in RhiMdiParentWindowExport.cpp).
#include "rhi/RhiMdiParentWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineLock.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "rhi/GestureHelpModel.h"
#include "rhi/LaneHeaderModel.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/PipOverlayModel.h"
#include "rhi/RhiColorEntries.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiParentWindowStates.h"
#include "rhi/RhiViewport.h"
#include "rhi/VideoControlsModel.h"

#include <QExposeEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QResizeEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
RhiMdiParentWindow* g_gpuWindow = nullptr;


// A clock of its own: the frame marks must work before and without an engine.
qint64 steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One channel of the divider band's colour: a lightened half of the highlight.
int bandChannel(int c)
{
    return std::min(c / 2, 145) + 110;
}
} // namespace

RhiMdiParentWindow::RhiMdiParentWindow(MdiPaneManager* paneLayout, QWindow* parent)
    : QQuickView(parent)
    , m_paneLayout(paneLayout)
{
    m_gestures = std::make_unique<RhiParentWindowStates::Controller>(this);
    m_devicePixelRatio = devicePixelRatio();
    createModels();
    connectModels();

    if (AppEngine* engine = rhiLiveEngine()) {
        const Options::WindowLayout& layout = engine->getOptions().windowLayout;
        if (layout.videoOverlayWidth > 0 && layout.videoOverlayHeight > 0) {
            m_pipWidth = layout.videoOverlayWidth;
            m_pipHeight = layout.videoOverlayHeight;
        }
    }
    const QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    m_resizeBorderData->setColor(
        QColor(bandChannel(highlight.red()), bandChannel(highlight.green()), bandChannel(highlight.blue()), 127));

    connect(this, &RhiMdiParentWindow::requestUpdateFromThreadSignal, this, &RhiMdiParentWindow::scheduleFrame);
    // The render thread marks the frame it draws until it has presented it. Only a frame for the
    // screen counts: a grab draws too, but between no frame begin and end of its own and without a
    // present, so its mark would stay until the safety limit and hold up the next frames.
    connect(
        this, &QQuickWindow::beforeFrameBegin, this, [this] { m_inScreenFrame = true; }, Qt::DirectConnection);
    connect(
        this, &QQuickWindow::beforeRendering, this,
        [this] {
            if (m_inScreenFrame)
                m_frameInFlightSince.store(steadyNanoseconds(), std::memory_order_release);
        },
        Qt::DirectConnection);
    for (auto signal : {&QQuickWindow::frameSwapped, &QQuickWindow::afterFrameEnd})
        connect(
            this, signal, this,
            [this] {
                m_inScreenFrame = false;
                m_frameInFlightSince.store(-1, std::memory_order_release);
            },
            Qt::DirectConnection);
    connect(
        this, &RhiMdiParentWindow::frameSwappedQueued, this,
        [this](qint64 timeStamp) {
            // Not under the engine lock: the engine takes it for the state's tick itself, after the
            // take's disk write, which must not keep the render thread from its next frame.
            if (AppEngine* engine = rhiLiveEngine())
                engine->tick(timeStamp);
            // The frame animation alone does not keep the loop going: when Qt finds the display's
            // vsync unreliable (a virtual display, some drivers) it moves animations to a timer and
            // the frames stop. Asking for the next frame after each swap keeps one frame per swap;
            // the request merges with the animation's own.
            if (m_continuousUpdates)
                QQuickWindow::update();
        },
        Qt::QueuedConnection);

    customUIChanged();
    setResizeMode(QQuickView::SizeRootObjectToView);
    publishModels();
    RhiViewport::registerQmlType();
    setSource(QUrl(QStringLiteral("qrc:///qml/main.qml")));

    m_deferredFrameTimer.setSingleShot(true);
    m_deferredFrameTimer.setInterval(deferredFrameMs);
    connect(&m_deferredFrameTimer, &QTimer::timeout, this, [this] {
        if (!m_continuousUpdates)
            QQuickWindow::update();
    });
    m_menuPollTimer.setInterval(menuPollMs);
    connect(&m_menuPollTimer, &QTimer::timeout, this, [this] {
        // A menu is a popup window while it is open.
        const QWindowList windows = QGuiApplication::topLevelWindows();
        if (std::any_of(windows.begin(), windows.end(),
                        [](const QWindow* w) { return w->isVisible() && w->type() == Qt::Popup; }))
            return;
        m_menuPollTimer.stop();
        for (const QPointer<VideoControlsModel>& bar : m_videoControlsData)
            if (bar)
                bar->setMenuOpen(false);
    });
    // An update or expose put off while the main thread held the engine lock is retried soon.
    m_lockedFrameRetry.setSingleShot(true);
    m_lockedFrameRetry.setInterval(16);
    connect(&m_lockedFrameRetry, &QTimer::timeout, this, &RhiMdiParentWindow::retryLockedFrame);

    g_gpuWindow = this;
}

RhiMdiParentWindow::~RhiMdiParentWindow()
{
    // The render thread calls into this window (the frame swap, the frame's synchronisation) for
    // as long as it renders it, and the base class stops it only after this class's members are
    // gone. Hiding waits until the render thread has let go of the window.
    QObject::disconnect(m_frameSwappedConnection);
    if (isVisible())
        hide();
    if (g_gpuWindow == this)
        g_gpuWindow = nullptr;
    m_deferredFrameTimer.stop();
    m_menuPollTimer.stop();
    m_lockedFrameRetry.stop();
    m_visibleDocumentWindows.clear();
    m_cleanupHook.detach();
}

RhiMdiParentWindow* RhiMdiParentWindow::instance()
{
    return g_gpuWindow;
}

void RhiMdiParentWindow::createModels()
{
    m_overlayData[0] = new OverlayDataModel(this, RhiColorEntries::pitchText);
    m_overlayData[1] = new OverlayDataModel(this, RhiColorEntries::pitchText);
    m_exportOverlayData = new OverlayDataModel(this, RhiColorEntries::imageExportArea);
    m_resizeBorderData = new OverlayDataModel(this, RhiColorEntries::windowDivider);
    m_videoPlaceholderData[0] = new OverlayDataModel(this, RhiColorEntries::pitchText);
    m_videoPlaceholderData[1] = new OverlayDataModel(this, RhiColorEntries::pitchText);
    m_pipOverlayData[0] = new PipOverlayModel(this);
    m_pipOverlayData[1] = new PipOverlayModel(this);
    m_laneHeaderData[0] = new LaneHeaderModel(this);
    m_laneHeaderData[1] = new LaneHeaderModel(this);
    m_videoControlsData[0] = new VideoControlsModel(this);
    m_videoControlsData[1] = new VideoControlsModel(this);
    m_gestureHelpData = new GestureHelpModel(this);
}

void RhiMdiParentWindow::connectModels()
{
    for (int slot = 0; slot < 2; ++slot) {
        PipOverlayModel* pip = m_pipOverlayData[slot];
        connect(pip, &PipOverlayModel::resizeRequested, this, [this](double width, double height) {
            m_pipWidth = width;
            m_pipHeight = height;
            m_secondPipWidth = -1.0;
            m_secondPipHeight = -1.0;
            if (AppEngine* engine = rhiLiveEngine()) {
                engine->getOptions().windowLayout.videoOverlayWidth = width;
                engine->getOptions().windowLayout.videoOverlayHeight = height;
            }
            scheduleFrame();
        });
        connect(pip, &PipOverlayModel::resizeBegan, this, [this](int mode) {
            m_pipResizing = true;
            m_pipResizeMode = mode;
            scheduleFrame();
        });
        connect(pip, &PipOverlayModel::resizeEnded, this, [this] {
            m_pipResizing = false;
            scheduleFrame();
        });

        VideoControlsModel* bar = m_videoControlsData[slot];
        connect(bar, &VideoControlsModel::togglePlayRequested, this, [] {
            if (AppEngine* engine = rhiLiveEngine())
                engine->togglePlayback(0);
        });
        connect(bar, &VideoControlsModel::seekRequested, this,
                [this](double seconds, bool interactive) { seekToTime(interactive, seconds); });
        connect(bar, &VideoControlsModel::skipRequested, this, &RhiMdiParentWindow::skipSeconds);
        connect(bar, &VideoControlsModel::stepRequested, this, [this, slot](int frames) {
            if (RhiChildWindow* pane = m_videoPanes[slot].data())
                pane->stepVideo(frames);
        });
        connect(bar, &VideoControlsModel::toggleMaximizedRequested, this, &RhiMdiParentWindow::toggleVideoMaximized);
        connect(bar, &VideoControlsModel::menuRequested, this,
                [this, slot](double x, double y) { showVideoMenu(slot, 25, x, y); });
        connect(bar, &VideoControlsModel::speedMenuRequested, this,
                [this, slot](double x, double y) { showVideoMenu(slot, 26, x, y); });
    }
}

void RhiMdiParentWindow::publishModels()
{
    QQmlContext* context = rootContext();
    context->setContextProperty(QStringLiteral("overlayData0"), m_overlayData[0].data());
    context->setContextProperty(QStringLiteral("overlayData1"), m_overlayData[1].data());
    context->setContextProperty(QStringLiteral("exportOverlayData"), m_exportOverlayData.data());
    context->setContextProperty(QStringLiteral("resizeBorderData"), m_resizeBorderData.data());
    context->setContextProperty(QStringLiteral("videoPlaceholderData0"), m_videoPlaceholderData[0].data());
    context->setContextProperty(QStringLiteral("videoPlaceholderData1"), m_videoPlaceholderData[1].data());
    context->setContextProperty(QStringLiteral("pipOverlayData0"), m_pipOverlayData[0].data());
    context->setContextProperty(QStringLiteral("pipOverlayData1"), m_pipOverlayData[1].data());
    context->setContextProperty(QStringLiteral("videoControlsData0"), m_videoControlsData[0].data());
    context->setContextProperty(QStringLiteral("videoControlsData1"), m_videoControlsData[1].data());
    context->setContextProperty(QStringLiteral("laneHeaderData0"), m_laneHeaderData[0].data());
    context->setContextProperty(QStringLiteral("laneHeaderData1"), m_laneHeaderData[1].data());
    context->setContextProperty(QStringLiteral("gestureHelpData"), m_gestureHelpData.data());
    context->setContextProperty(QStringLiteral("initErrorVisible"), QVariant(false));
}

OverlayDataModel* RhiMdiParentWindow::overlayData(int slot) const
{
    return slot == 0 || slot == 1 ? m_overlayData[slot].data() : nullptr;
}

OverlayDataModel* RhiMdiParentWindow::videoPlaceholderData(int slot) const
{
    return slot == 0 || slot == 1 ? m_videoPlaceholderData[slot].data() : nullptr;
}

PipOverlayModel* RhiMdiParentWindow::pipOverlayData(int slot) const
{
    return slot == 0 || slot == 1 ? m_pipOverlayData[slot].data() : nullptr;
}

VideoControlsModel* RhiMdiParentWindow::videoControlsData(int slot) const
{
    return slot == 0 || slot == 1 ? m_videoControlsData[slot].data() : nullptr;
}

LaneHeaderModel* RhiMdiParentWindow::laneHeaderData(int slot) const
{
    return slot == 0 || slot == 1 ? m_laneHeaderData[slot].data() : nullptr;
}

// ---- listeners ----

void RhiMdiParentWindow::customUIChanged()
{
    for (OverlayDataModel* model : {m_overlayData[0].data(), m_overlayData[1].data(), m_exportOverlayData.data(),
                                    m_videoPlaceholderData[0].data(), m_videoPlaceholderData[1].data()})
        if (model != nullptr)
            model->refreshCustomUI();
    for (int slot = 0; slot < 2; ++slot) {
        if (m_videoControlsData[slot])
            m_videoControlsData[slot]->refreshAccentColor();
        if (m_laneHeaderData[slot])
            m_laneHeaderData[slot]->refreshCustomUI();
    }
    m_overlayPens[0] = QPen(ColorTable::getColor(RhiColorEntries::pitchText));
    FontTable::getInstance().getEntry(RhiColorEntries::textDisplayFont).toQFont(m_overlayFonts[0], true);
    m_overlayPens[1] = QPen(ColorTable::getColor(RhiColorEntries::playing));
    for (std::size_t i = 0; i < m_overlayFonts.size(); ++i)
        m_overlayLineSpacings[i] = QFontMetrics(m_overlayFonts[i]).lineSpacing();
    m_pipPlaceholderColor = ColorTable::getColor(RhiColorEntries::scaleBackground);
    m_staticTexture = true;
    m_handleAtlas = true;
}

void RhiMdiParentWindow::optionsChanged()
{
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr)
        return;
    const bool show = engine->getOptions().analyzerDisplayType->shouldWriteCursorInfo();
    for (const QPointer<OverlayDataModel>& model : m_overlayData)
        if (model)
            model->setVisible(show);
}

void RhiMdiParentWindow::setOverlayFont(int index, const QFont& font)
{
    if (index >= 0 && index < static_cast<int>(m_overlayFonts.size()))
        m_overlayFonts[static_cast<std::size_t>(index)] = font;
}

// ---- geometry and events ----

void RhiMdiParentWindow::setGeometry(const QRect& rect)
{
    QWindow::setGeometry(rect);
}

QSize RhiMdiParentWindow::size() const
{
    return geometry().size();
}

void RhiMdiParentWindow::checkDevicePixelRatio()
{
    const double ratio = devicePixelRatio();
    if (qFuzzyCompare(ratio, m_devicePixelRatio))
        return;
    m_devicePixelRatio = ratio;
    m_sizeChanged = true;
    m_renderThreadInit = true;
    m_handleAtlas = true;
    scheduleFrame();
}

void RhiMdiParentWindow::resizeEvent(QResizeEvent* event)
{
    checkDevicePixelRatio();
    m_sizeChanged = true;
    m_renderThreadInit = true;
    scheduleFrame();
    QQuickView::resizeEvent(event);
}

void RhiMdiParentWindow::showEvent(QShowEvent* event)
{
    // Trackpad touches need no enabling on this platform; the first show is only recorded.
    m_firstShowDone = true;
    QQuickView::showEvent(event);
}

bool RhiMdiParentWindow::heldEngineLock() const
{
    return AppEngineLock::isHeldByCurrentThread();
}

bool RhiMdiParentWindow::mustPutOffFrame() const
{
    if (heldEngineLock())
        return true;
    const qint64 since = m_frameInFlightSince.load(std::memory_order_acquire);
    if (since < 0)
        return false;
    // A frame that never ends (a lost device) must not keep the window from drawing for good.
    return steadyNanoseconds() - since < frameInFlightLimitNs;
}

bool RhiMdiParentWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (m_gestures->handleTouchEvent(static_cast<QTouchEvent*>(event)))
            return true;
        break;
    case QEvent::NativeGesture:
        // The window system's pinch joins the touch pinch, so that it zooms once, in steps.
        if (m_gestures->handleNativeGesture(static_cast<QNativeGestureEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    bool handled = false;
    if (routePointerEvent(event, &handled))
        return handled;
    if (event->type() == QEvent::UpdateRequest) {
        if (!m_renderingEnabled) {
            event->accept();
            return true;
        }
        if (mustPutOffFrame()) {
            // Rendering now would wait for a synchronisation that needs this lock, or for the
            // render thread to finish presenting (seconds with a software renderer under load),
            // and the main thread -- the take's disk writes, the quit signal, the slider notes --
            // would stand still meanwhile.
            m_lockedFrameRetry.start();
            event->accept();
            return true;
        }
    }
    return QQuickView::event(event);
}

void RhiMdiParentWindow::exposeEvent(QExposeEvent* event)
{
    if (mustPutOffFrame()) {
        m_exposePending = true;
        m_lockedFrameRetry.start();
        return;
    }
    QQuickView::exposeEvent(event);
}

void RhiMdiParentWindow::retryLockedFrame()
{
    if (mustPutOffFrame()) {
        m_lockedFrameRetry.start();
        return;
    }
    if (m_exposePending) {
        m_exposePending = false;
        QExposeEvent expose(QRegion(QRect(QPoint(0, 0), size())));
        QQuickView::exposeEvent(&expose);
    }
    QQuickWindow::update();
}

void RhiMdiParentWindow::setPipSize(double width, double height)
{
    if (!(width > 0 && height > 0))
        return;
    m_pipWidth = width;
    m_pipHeight = height;
    if (AppEngine* engine = rhiLiveEngine()) {
        engine->getOptions().windowLayout.videoOverlayWidth = width;
        engine->getOptions().windowLayout.videoOverlayHeight = height;
    }
    scheduleFrame();
}

void RhiMdiParentWindow::forgetDocumentWindows()
{
    m_visibleDocumentWindows.clear();
}
