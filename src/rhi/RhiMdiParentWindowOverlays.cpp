// The GPU window's overlay records and the per-frame push of them into the QML models (read-outs,
// video placeholders, lane headers, floating video frames and transport bars), and the video
// handlers the transport bars are connected to.
#include "rhi/RhiMdiParentWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/MainApp.h"
#include "rhi/LaneHeaderModel.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/PipOverlayModel.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiOverlayAtlases.h"
#include "rhi/RhiWindowPixels.h"
#include "rhi/VideoControlsModel.h"

#include <QGuiApplication>
#include <QVariantMap>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

bool cursorInfoWanted()
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr && engine->getOptions().analyzerDisplayType->shouldWriteCursorInfo();
}

bool isEmptyRect(const QRect& r)
{
    return r.right() < r.left() || r.bottom() < r.top();
}

QRectF logicalRect(const QRect& r, double ratio)
{
    return QRectF(r.left() / ratio, r.top() / ratio, (r.right() - r.left() + 1) / ratio,
                  (r.bottom() - r.top() + 1) / ratio);
}
// A menu (a popup window) is open.
bool popupOpen()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWindow* w) { return w->isVisible() && w->type() == Qt::Popup; });
}
} // namespace

void RhiMdiParentWindow::beginOverlayCollection()
{
    for (std::vector<OverlayText>& list : m_overlayTexts)
        list.clear();
    m_laneHeaders.clear();
}

void RhiMdiParentWindow::addOverlayText(int list, QPoint position, const QString& text, RhiChildWindow* pane,
                                        int value, int slot)
{
    if (list < 0 || list > 2)
        return;
    m_overlayTexts[std::size_t(list)].push_back(OverlayText{position, text, pane, value, slot});
}

void RhiMdiParentWindow::addLaneHeader(const LaneHeader& header)
{
    m_laneHeaders.push_back(header);
}

void RhiMdiParentWindow::drawAtlasLabel(QPoint position, int kind, int index, const QRect& clip)
{
    const QRect source = RhiOverlayAtlases::labelRect(kind, index);
    if (source.width() <= 0 || source.height() <= 0)
        return;
    const QRect shown = QRect(position, source.size()) & clip;
    if (shown.isEmpty())
        return;
    m_textOverlaySink.addTexturedRect(shown, shown.translated(source.topLeft() - position));
}

void RhiMdiParentWindow::drawHarmonicLabel(QPoint p, int number, bool vertical, const QRect& clip, bool whole)
{
    if (whole) {
        // A whole label stands on its anchor: the anchor is its bottom left.
        const int height = RhiOverlayAtlases::labelRect(3, number).height();
        drawAtlasLabel(QPoint(p.x(), p.y() - height), 3, number, clip);
        return;
    }
    const auto [g1, g2] = RhiOverlayAtlases::labelSpacings();
    const int markerKind = vertical ? 1 : 2;
    const QRect marker = RhiOverlayAtlases::labelRect(markerKind, 0);
    const QRect digits = RhiOverlayAtlases::labelRect(0, number);
    if (vertical) {
        drawAtlasLabel(QPoint(p.x() + g1, p.y()), markerKind, 0, clip);
        drawAtlasLabel(QPoint(p.x() + g1 + marker.width() + g2, p.y() - digits.height() / 2), 0, number, clip);
        return;
    }
    drawAtlasLabel(QPoint(p.x(), p.y() - g1 - marker.height()), markerKind, 0, clip);
    drawAtlasLabel(QPoint(p.x() - digits.width() / 2, p.y() - g1 - 2 * marker.height() - digits.height()), 0, number,
                   clip);
}

void RhiMdiParentWindow::addHandleImageRect(int srcX, int srcY, int width, int height, QPoint position,
                                            const QRect& clip)
{
    const QRect target(position, QSize(width, height));
    const QRect shown = target & clip;
    if (shown.isEmpty())
        return;
    m_handleOverlaySink.addTexturedRect(shown, shown.translated(QPoint(srcX, srcY) - position));
}

void RhiMdiParentWindow::addHandleLine(const QRect& pane, const QRect& clip, bool vertical, bool reverse,
                                       float fraction)
{
    if (m_handleOverlaySink.textureWidth() <= 0 || m_handleOverlaySink.textureHeight() <= 0)
        return;
    // The dash column (texel column 0) repeats along the line: the sink's sampler wraps.
    if (vertical) {
        const int x = pane.left() + int(std::lround(fraction * pane.width()));
        if (x < clip.left() || x > clip.right())
            return;
        const int top = std::max(pane.top(), clip.top());
        const int end = std::min(pane.bottom() + 1, clip.bottom() + 1);
        if (end <= top)
            return;
        m_handleOverlaySink.addTexturedRect(QRect(x, top, 1, end - top), QRect(0, 0, 1, end - top));
        return;
    }
    const float f = reverse ? 1.0f - fraction : fraction;
    const int y = pane.top() + int(std::lround(f * pane.height()));
    if (y < clip.top() || y > clip.bottom())
        return;
    const int left = std::max(pane.left(), clip.left());
    const int end = std::min(pane.right() + 1, clip.right() + 1);
    if (end <= left)
        return;
    // Along x the line runs over the texture's width and wraps; v stays in the first texel row.
    m_handleOverlaySink.addTexturedRect(QRect(left, y, end - left, 1), QRect(0, 0, end - left, 1));
}

void RhiMdiParentWindow::setCursorInfoRect(int slot, const QRect& devicePixels)
{
    OverlayDataModel* model = overlayData(slot);
    if (model == nullptr)
        return;
    model->setVisible(isEmptyRect(devicePixels) ? false : cursorInfoWanted());
    const double r = m_devicePixelRatio;
    model->setClipRect(QRectF(int(devicePixels.left() / r), int(devicePixels.top() / r),
                              int((devicePixels.right() - devicePixels.left() + 1) / r),
                              int((devicePixels.bottom() - devicePixels.top() + 1) / r)));
}

void RhiMdiParentWindow::synchronizeOverlayModels()
{
    // Video placeholders (list 2).
    bool placed[2] = {false, false};
    for (const OverlayText& record : m_overlayTexts[2]) {
        OverlayDataModel* model = videoPlaceholderData(record.slot);
        if (model == nullptr || record.pane == nullptr)
            continue;
        model->setText(record.text);
        model->setClipRect(logicalRect(record.pane->clipRect(), m_devicePixelRatio));
        model->setVisible(!isEmptyRect(record.pane->clipRect()));
        placed[record.slot] = true;
    }
    for (int slot = 0; slot < 2; ++slot)
        if (!placed[slot] && m_videoPlaceholderData[slot])
            m_videoPlaceholderData[slot]->setVisible(false);

    // Lane headers.
    QVariantList lanes[2];
    for (const LaneHeader& header : m_laneHeaders) {
        if (header.slot != 0 && header.slot != 1)
            continue;
        lanes[header.slot].append(QVariantMap{{QStringLiteral("labelRect"), logicalRect(header.labelRect, m_devicePixelRatio)},
                                              {QStringLiteral("badgeRect"), logicalRect(header.badgeRect, m_devicePixelRatio)},
                                              {QStringLiteral("hasLabel"), header.hasLabel},
                                              {QStringLiteral("hasBadge"), header.hasBadge},
                                              {QStringLiteral("channelLabel"), header.channelLabel},
                                              {QStringLiteral("channelNumber"), header.channelNumber},
                                              {QStringLiteral("fileName"), header.fileName},
                                              {QStringLiteral("isActive"), header.isActive},
                                              {QStringLiteral("hasOffset"), header.hasOffset},
                                              {QStringLiteral("offsetText"), header.offsetText}});
    }
    for (int slot = 0; slot < 2; ++slot)
        if (m_laneHeaderData[slot])
            m_laneHeaderData[slot]->setLanes(lanes[slot]);

    // Cursor read-outs (list 0): a frame without any keeps the texts as they were.
    if (m_overlayTexts[0].empty())
        return;
    QString texts[2];
    for (const OverlayText& record : m_overlayTexts[0]) {
        if (record.slot != 0 && record.slot != 1)
            continue;
        QString& text = texts[record.slot];
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += record.text;
    }
    for (int slot = 0; slot < 2; ++slot)
        if (m_overlayData[slot])
            m_overlayData[slot]->setText(texts[slot]);
}

void RhiMdiParentWindow::synchronizePipOverlays()
{
    const double r = m_devicePixelRatio;
    bool present[2] = {false, false};
    bool handled[2] = {false, false};
    bool covered[2] = {false, false};
    for (MultiRhiWindow* document : m_visibleDocumentWindows) {
        const int s = document->paneIndex();
        PipOverlayModel* model = pipOverlayData(s);
        if (model == nullptr)
            continue;
        present[s] = true;
        const QRect documentArea = document->documentRect();
        for (RhiChildWindow* pane : document->finalPassPanes()) {
            if (pane->coversArea()) {
                model->setVisible(false);
                pane->setVideoOverlaySize(false, 0);
                pane->setRectangles(documentArea);
                covered[s] = true;
            } else {
                model->setContainerRect(logicalRect(documentArea, r));
                if (!(m_pipWidth > 0 && m_pipHeight > 0)) {
                    const QSizeF size = model->defaultFrameSize();
                    m_pipWidth = size.width();
                    m_pipHeight = size.height();
                }
                model->setFrameSize(m_pipWidth, m_pipHeight);
                const auto [shown, allow] = pane->placeVideoControls(r);
                AppEngine* engine = rhiLiveEngine();
                const bool allowed = engine != nullptr && engine->getOptions().getDisabledFlag() &&
                                     pane->allowsVideoControls(allow);
                model->setPlaceholder(allowed && !shown, m_pipPlaceholderColor);
                model->setVisible(shown || allowed);
                pane->setVideoOverlaySize(m_pipResizing, m_pipResizeMode);
                const QRectF clip = model->clipRect();
                pane->setRectangles(QRect(rhiRoundToInt(clip.x() * r), rhiRoundToInt(clip.y() * r),
                                          rhiRoundToInt(clip.width() * r), rhiRoundToInt(clip.height() * r)));
            }
            handled[s] = true;
        }
    }
    for (int slot = 0; slot < 2; ++slot) {
        if (!handled[slot] && m_pipOverlayData[slot])
            m_pipOverlayData[slot]->setVisible(false);
        if (!present[slot] || !m_overlayData[slot])
            continue;
        const QRectF clip = m_overlayData[slot]->clipRect();
        m_overlayData[slot]->setVisible(!covered[slot] && clip.width() > 0 && clip.height() > 0 && cursorInfoWanted());
    }
}

void RhiMdiParentWindow::synchronizeVideoControls()
{
    const double r = m_devicePixelRatio;
    AppEngine* engine = rhiLiveEngine();
    bool handled[2] = {false, false};
    for (MultiRhiWindow* document : m_visibleDocumentWindows) {
        const int s = document->paneIndex();
        VideoControlsModel* model = videoControlsData(s);
        if (model == nullptr || engine == nullptr || document->session() == nullptr ||
            document->session() != engine->getCurrentFileSession())
            continue;
        RhiChildWindow* video = nullptr;
        for (RhiChildWindow* child : document->childWindows())
            if (child->isVideoPane()) {
                video = child;
                break;
            }
        if (video == nullptr)
            continue;
        const QRectF rect = logicalRect(video->geometry(), r);
        const bool full = video->isFinalPass() ? video->coversArea() : true;
        const bool allowed = engine->getOptions().getDisabledFlag() && (full || video->allowsVideoControls(false));
        const bool compact = !(rect.width() >= 360 && rect.height() >= 120);
        const bool wide = rect.width() >= 460 && !compact;
        const bool available = (video->coversArea() || allowed || video->placeVideoControls(r).first) &&
                               rect.width() >= 150 && rect.height() >= 96;
        model->setLayout(rect, available, compact, wide, video->coversArea());
        m_videoPanes[s] = video;
        TimeSelectionModel& time = document->session()->getTimeSelection();
        const double spf = time.getSecondsPerFrame();
        const FrameRange selection = time.getSelection();
        const bool hasSelection = selection.start < selection.end;
        model->setTransport(false, false, false, time.getCursor() * spf, document->session()->getTracksEnd() * spf,
                            hasSelection ? selection.start * spf : 0.0, hasSelection ? selection.end * spf : 0.0, 1.0);
        model->setOffsetText(QString());
        handled[s] = true;
    }
    for (int slot = 0; slot < 2; ++slot) {
        if (handled[slot] || !m_videoControlsData[slot])
            continue;
        m_videoControlsData[slot]->setLayout(QRectF(), false, false, false, false);
        m_videoControlsData[slot]->setHovered(false);
        m_videoPanes[slot].clear();
    }
}

void RhiMdiParentWindow::clearOverlays()
{
    m_visibleDocumentWindows.clear();
    for (std::vector<OverlayText>& list : m_overlayTexts)
        list.clear();
    for (int slot = 0; slot < 2; ++slot) {
        if (m_overlayData[slot])
            m_overlayData[slot]->setVisible(false);
        if (m_videoPlaceholderData[slot])
            m_videoPlaceholderData[slot]->setVisible(false);
    }
}

// ---- video handlers (main thread; no pane of this program shows video yet) ----

void RhiMdiParentWindow::seekToTime(bool interactive, double seconds)
{
    AppEngine* engine = rhiLiveEngine();
    FileSession* session = engine != nullptr ? engine->getCurrentFileSession() : nullptr;
    if (session == nullptr)
        return;
    const double secondsPerFrame = session->getTimeSelection().getSecondsPerFrame();
    if (!(secondsPerFrame > 0.0))
        return;
    const double length = std::max(0, session->getTracksEnd());
    const double frame = std::clamp(std::round(seconds / secondsPerFrame), 0.0, length);
    engine->setCursorFrame(int(frame), false, true, interactive);
    engine->finishSelection(0);
    if (TimeRulerEventManager* updates = session->getTimeRulerEventManager())
        updates->update(true);
}

void RhiMdiParentWindow::skipSeconds(int direction)
{
    AppEngine* engine = rhiLiveEngine();
    FileSession* session = engine != nullptr ? engine->getCurrentFileSession() : nullptr;
    if (direction == 0 || session == nullptr)
        return;
    const TimeSelectionModel& time = session->getTimeSelection();
    const double now = time.getCursor() * time.getSecondsPerFrame();
    seekToTime(false, now + (direction > 0 ? 10.0 : -10.0));
}

bool RhiMdiParentWindow::isVideoMaximized() const
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr && engine->getOptions().windowLayout.videoPlacement == maximizedVideoPlacement;
}

void RhiMdiParentWindow::toggleVideoMaximized()
{
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr)
        return;
    Options::SkarnelOptions& options = engine->getOptions();
    int& placement = options.windowLayout.videoPlacement;
    if (placement == maximizedVideoPlacement) {
        placement = m_savedVideoLayout;
    } else {
        m_savedVideoLayout = placement;
        placement = maximizedVideoPlacement;
    }
    engine->requestUpdate(3, false);
    options.notifyOptionsChanged(nullptr);
}

void RhiMdiParentWindow::updateVideoControlsHover(QPointF position, bool inside)
{
    // A popup (the bar's own menu) owns the pointer: the bar keeps its state meanwhile.
    if (popupOpen())
        return;
    for (const QPointer<VideoControlsModel>& bar : m_videoControlsData) {
        if (!bar)
            continue;
        bar->setHovered(inside && bar->available() && bar->videoRect().contains(position));
        if (bar->hovered())
            emit bar->pointerMoved();
    }
}

void RhiMdiParentWindow::showVideoMenu(int slot, int kind, double x, double y)
{
    VideoControlsModel* bar = videoControlsData(slot);
    RhiChildWindow* video = slot == 0 || slot == 1 ? m_videoPanes[slot].data() : nullptr;
    AppEngine* engine = rhiLiveEngine();
    MainApp* app = engine != nullptr ? engine->getMainApp() : nullptr;
    if (bar == nullptr || video == nullptr || app == nullptr)
        return;
    bar->setMenuOpen(true);
    const QPoint point(rhiRoundToInt(x * m_devicePixelRatio), rhiRoundToInt(y * m_devicePixelRatio));
    if (app->showViewContextMenu(kind, point, video, false)) {
        if (!m_menuPollTimer.isActive())
            m_menuPollTimer.start();
    } else {
        bar->setMenuOpen(false);
    }
}
