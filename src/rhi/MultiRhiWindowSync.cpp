// The document window on the render thread: device (re)initialisation, the atlas and rectangle
// tables, range frames, rulers, and the per-frame synchronisation and registration of the panes.
#include "rhi/MultiRhiWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/RulerData.h"
#include "rhi/RhiBitmapChildWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiColorEntries.h"
#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/RhiWindowPixels.h"

#include <QQuickWindow>

#include <algorithm>

namespace {
// A colour-table colour at half opacity, packed as the sinks take it (alpha in the top byte).
std::uint32_t halfOpaque(int entry)
{
    return (ColorTable::getRgb(entry) & 0x00ffffffu) | 0x80000000u;
}
} // namespace

QRect MultiRhiWindow::currentArea() const
{
    if (m_session != nullptr) {
        if (const QRect* layout = m_session->getUICursorState())
            return *layout;
    }
    return m_area;
}

QRectF MultiRhiWindow::paneViewport(const QRect& geometry, int windowHeight)
{
    return QRectF(geometry.left(), windowHeight - 1 - geometry.bottom(), geometry.right() - geometry.left() + 1,
                  geometry.bottom() - geometry.top() + 1);
}

void MultiRhiWindow::enqueuePaneViewport(RhiRenderContext& ctx, const QRect& geometry, int windowHeight)
{
    const QRectF viewport = paneViewport(geometry, windowHeight);
    m_viewportOrigin = QPoint(int(viewport.x()), int(viewport.y()));
    ctx.renderer->enqueueViewportChange(viewport);
}

void MultiRhiWindow::initialize(RhiRenderContext& ctx)
{
    m_cleanupHook.attach(ctx.device, [this]() {
        m_hasInitializedGL = false;
        m_sizeHasChanged = true;
        m_needToRebuildRectTables = true;
        rhiLogAfterTeardown(QStringLiteral("MultiRhiWindow hook (session pane): cleared m_hasInitializedGL, raised "
                                           "m_needToRebuildRectTables and m_sizeHasChanged"));
    });
    if (m_hasInitializedGL)
        return;
    rhiLogAfterTeardown(
        QStringLiteral("MultiRhiWindow::initialize - rebuilding sinks for %1 child windows").arg(m_children.size()));
    m_fillSink.initializeAndUpload(ctx);
    m_atlasSink.initializeAndUpload(ctx);
    m_rulerSink.initializeAndUpload(ctx);
    for (RhiChildWindow* child : m_children)
        child->initializeGraphics(ctx);
    m_hasInitializedGL = !rhiIsDeviceLost(ctx.device);
    if (!m_hasInitializedGL)
        rhiLogAfterTeardown(QStringLiteral(
            "MultiRhiWindow::initialize - device removed during initialise, gate left down for a retry"));
}

void MultiRhiWindow::resizeGLInner(int width, int height, RhiRenderContext& ctx)
{
    m_fillSink.onResize(width, height, 1.0);
    m_atlasSink.onResize(width, height, 1.0);
    m_rulerSink.onResize(width, height, 1.0);
    bool recreated = false;
    if (width > 0 && height > 0) {
        QImage atlas(width, height, QImage::Format_RGB32);
        atlas.setDevicePixelRatio(1.0);
        atlas.fill(Qt::transparent);
        recreated = m_atlasSink.createTexture(atlas, ctx, false, false);
    }
    m_sizeHasChanged = false;
    m_needToRebuildRectTables = true;
    rhiLogAfterTeardown(QStringLiteral("MultiRhiWindow::resizeGLInner - texturedRects texture %1x%2 (%3)")
                            .arg(width)
                            .arg(height)
                            .arg(recreated ? QStringLiteral("recreated, empty")
                                           : QStringLiteral("not recreated - same size, or create failed")));
}

void MultiRhiWindow::rebuildRectTables(int offsetX, int offsetY, QRhiResourceUpdateBatch* batch)
{
    m_fillSink.clear();
    m_staticRectCount = 0;
    m_atlasSink.clear();
    for (auto* list : {&m_rangeFramePanes, &m_drawablePanes, &m_fillPanes, &m_frequencyPanes, &m_frameSyncPanes,
                       &m_finalPassPanes})
        list->clear();
    m_bitmapPanes.clear();

    const QPoint offset(offsetX, offsetY);
    for (RhiChildWindow* child : m_children) {
        QRgb color = 0;
        if (child->getBackgroundColor(&color))
            m_fillSink.addRectF(QRectF(child->geometry().translated(-offset)), color);
        if (child->hasRangeFrame())
            m_rangeFramePanes.push_back(child);
        if (child->rendersWithDrawables())
            m_drawablePanes.push_back(child);
        else if (child->isFinalPass())
            m_finalPassPanes.push_back(child);
        else if (child->needsBackgroundFill())
            m_fillPanes.push_back(child);
        if (child->overlayTextIndex() >= 0)
            m_frequencyPanes.push_back(child);
        if (child->wantsFrameSync())
            m_frameSyncPanes.push_back(child);
        auto* bitmap = qobject_cast<RhiBitmapChildWindow*>(child);
        if (bitmap != nullptr && bitmap->isBitmapVisible()) {
            m_bitmapPanes.push_back(bitmap);
            const QRect target = bitmap->drawingRect().translated(-offset);
            m_atlasSink.addTexturedRect(target, target);
            bitmap->requestUpdate();
        }
    }
    m_staticRectCount = static_cast<int>(m_fillSink.rects().size());
    // Also sends a freshly made (empty) atlas texture ahead of this frame's bitmap copies.
    if (m_atlasSink.isInitialized() && batch != nullptr)
        m_atlasSink.upload(batch);

    const bool missing = !m_bitmapPanes.empty() && m_atlasSink.textureWidth() == 0;
    rhiLogAfterTeardown(QStringLiteral("MultiRhiWindow::rebuildRectTables - %1 child windows, %2 bitmap children, "
                                       "sink texture %3")
                            .arg(m_children.size())
                            .arg(m_bitmapPanes.size())
                            .arg(missing ? QStringLiteral("MISSING - copy rects dropped, staying dirty")
                                         : QStringLiteral("present")));
    m_needToRebuildRectTables = missing;
    m_rulersDirty = true;
}

void MultiRhiWindow::drawRangeFrames(int offsetX, int offsetY)
{
    const std::uint32_t color = ColorTable::getArgb(RhiColorEntries::rangeFrame);
    for (RhiChildWindow* pane : m_rangeFramePanes) {
        const auto [a, b] = pane->rangeFrameExtent();
        if (!(a < b))
            continue;
        const QRect& g = pane->geometry();
        const int x0 = g.left() + rhiRoundToInt(a);
        const int x1 = std::min(g.right() + 1, g.left() + rhiRoundToInt(b));
        m_fillSink.addPixelRect(x0 - offsetX, g.top() - offsetY, x1 - offsetX, g.bottom() + 1 - offsetY, color);
    }
}

void MultiRhiWindow::drawRulers(int offsetX, int offsetY, RulerData& rulers)
{
    m_rulerSink.clear();
    const int half = rhiRoundToInt(ColorTable::getWidth(RhiColorEntries::rulerA) / 2.0 - 0.5);
    const std::pair<std::vector<RulerData::Entry>*, std::uint32_t> lists[] = {
        {&rulers.indexedRulers, halfOpaque(RhiColorEntries::rulerB)}, {&rulers.freeRulers, halfOpaque(RhiColorEntries::rulerA)}};
    for (RhiChildWindow* pane : m_frequencyPanes) {
        if (m_session == nullptr)
            break;
        const int index = pane->overlayTextIndex();
        const LinLogConverter& converter = m_session->getLinLogConverter(index);
        const QRect g = pane->geometry().translated(-offsetX, -offsetY);
        const int width = g.right() - g.left() + 1;
        const int height = g.bottom() - g.top() + 1;
        for (const auto& [entries, color] : lists) {
            for (RulerData::Entry& entry : *entries) {
                const double pixel = converter.frequencyToPixel(entry.value);
                int position = 0;
                if (converter.getCountFromEnd()) {
                    position = rhiRoundToInt(converter.countedPixel(pixel));
                    if (position >= 0 && position <= height)
                        m_rulerSink.addPixelRect(g.left(), g.top() + position - half, g.right() + 1,
                                                 g.top() + position + half + 1, color);
                } else {
                    position = rhiRoundToInt(pixel);
                    if (position >= 0 && position <= width)
                        m_rulerSink.addPixelRect(g.left() + position - half, g.top(), g.left() + position + half + 1,
                                                 g.bottom() + 1, color);
                }
                (index == 1 ? entry.pixelB : entry.pixelA) = position;
            }
        }
    }
    m_rulersDirty = false;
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
    // Sinks whose content outlives the frame are listed again only when registered again.
    m_fillSink.startFrame();
    m_atlasSink.startFrame();
    m_rulerSink.startFrame();

    const QRect area = currentArea();
    m_sessionOffset = area.topLeft();
    m_areaRight = area.right();
    m_areaBottom = area.bottom();
    const int areaWidth = area.right() - area.left() + 1;
    const int areaHeight = area.bottom() - area.top() + 1;
    // A document that has no place in the window yet draws nothing (and sizes nothing to zero).
    if (areaWidth <= 0 || areaHeight <= 0)
        return;
    if (m_sizeHasChanged)
        resizeGLInner(areaWidth, areaHeight, ctx);

    const bool covered = fillingChild() != nullptr;
    if (!covered && m_covered)
        m_needToRebuildRectTables = true;
    m_covered = covered;

    if (m_needToRebuildRectTables)
        rebuildRectTables(m_sessionOffset.x(), m_sessionOffset.y(), ctx.updates);
    else
        m_fillSink.truncateTo(m_staticRectCount);

    SliderData* sliders = m_session != nullptr ? &m_session->getSliderData() : nullptr;
    if (covered) {
        m_fillSink.clear();
        m_staticRectCount = 0;
        if (sliders != nullptr)
            sliders->clearDirty();
        return;
    }

    const int windowHeight = rhiWindowPixelSize(m_parentWindow.data()).height();
    drawRangeFrames(m_sessionOffset.x(), m_sessionOffset.y());
    const QRectF documentViewport = paneViewport(area, windowHeight);
    ctx.renderer->enqueueViewportChange(documentViewport);
    m_fillSink.registerWith(*ctx.renderer);
    m_atlasSink.registerWith(*ctx.renderer);

    for (RhiChildWindow* pane : m_drawablePanes) {
        enqueuePaneViewport(ctx, pane->geometry(), windowHeight);
        pane->synchronizeGraphics(ctx);
        pane->registerDrawables(ctx);
    }

    AppEngine* engine = rhiLiveEngine();
    RulerData* rulers = engine != nullptr && m_session != nullptr ? &engine->getRulerData(m_session) : nullptr;
    const bool hasRulers = rulers != nullptr && (!rulers->indexedRulers.empty() || !rulers->freeRulers.empty());
    if (hasRulers && m_rulersDirty)
        drawRulers(m_sessionOffset.x(), m_sessionOffset.y(), *rulers);

    uploadBitmapPanes(ctx);

    for (RhiChildWindow* pane : m_fillPanes) {
        enqueuePaneViewport(ctx, pane->geometry(), windowHeight);
        pane->registerDrawables(ctx);
    }
    for (RhiChildWindow* pane : m_frameSyncPanes)
        pane->frameSync();
    if (hasRulers) {
        ctx.renderer->enqueueViewportChange(documentViewport);
        m_rulerSink.registerWith(*ctx.renderer);
    }
    if (sliders != nullptr)
        sliders->clearDirty();
}

void MultiRhiWindow::uploadBitmapPanes(RhiRenderContext& ctx)
{
    int wanted = 0;
    int uploaded = 0;
    QRect firstRect;
    for (RhiBitmapChildWindow* pane : m_bitmapPanes) {
        if (pane->paintBitmap())
            pane->markUploadPending(pane->nextPaintBuffer());
        if (!pane->isUploadPending())
            continue;
        if (wanted++ == 0)
            firstRect = pane->drawingRect();
        const QRect target = pane->drawingRect().translated(-m_sessionOffset);
        if (m_atlasSink.updateTexture(pane->buffer(pane->uploadIndex()), target, ctx.updates)) {
            pane->clearUploadPending();
            ++uploaded;
        }
        // A failed copy stays pending and is tried again next frame.
    }
    if (wanted == m_lastLoggedWanted && uploaded == m_lastLoggedUploaded)
        return;
    m_lastLoggedWanted = wanted;
    m_lastLoggedUploaded = uploaded;
    const QString texture = m_atlasSink.textureWidth() > 0
                                ? QStringLiteral("%1x%2").arg(m_atlasSink.textureWidth()).arg(m_atlasSink.textureHeight())
                                : QStringLiteral("NONE");
    rhiLogAfterTeardown(QStringLiteral("bitmap atlas: %1 children, %2 wanted upload, %3 uploaded; first rect %4,%5 "
                                       "%6x%7 vs texture %8; session offset %9,%10")
                            .arg(m_bitmapPanes.size())
                            .arg(wanted)
                            .arg(uploaded)
                            .arg(firstRect.left())
                            .arg(firstRect.top())
                            .arg(firstRect.width())
                            .arg(firstRect.height())
                            .arg(texture)
                            .arg(m_sessionOffset.x())
                            .arg(m_sessionOffset.y()));
}

void MultiRhiWindow::registerFinalPassPanes(RhiRenderContext& ctx)
{
    const int windowHeight = rhiWindowPixelSize(m_parentWindow.data()).height();
    for (RhiChildWindow* pane : m_finalPassPanes) {
        enqueuePaneViewport(ctx, pane->geometry(), windowHeight);
        pane->registerDrawables(ctx);
    }
}
