#include "views/wave/WaveViewBase.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/MainApp.h"
#include "views/ContextTrackIndex.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewInput.h"

#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"

#include <QContextMenuEvent>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

using NoteMath::roundToInt;

int WaveViewBase::channelOfPaneId(int paneId)
{
    switch (paneId) {
    case 6:
    case 52:
        return 0;
    case 53:
    case 54:
    case 55:
        return paneId - 52;
    case 57:
    case 58:
    case 59:
        return paneId - 56;
    default:
        return -1;
    }
}

WaveViewBase::WaveViewBase(FileSession* session_, MultiRhiWindow* parent, int paneId, ViewRange* viewRange_,
                           WaveViewModelOutput* output_, int rmsColorId_, int minMaxColorId_, int backgroundColorId_)
    : RangedViewBase(session_, parent, paneId)
    , channel(channelOfPaneId(paneId))
    , rmsColorId(rmsColorId_)
    , minMaxColorId(minMaxColorId_)
    , backgroundColorId(backgroundColorId_)
    , viewRange(viewRange_)
    , output(output_)
{
    session->getAppEngine()->getOptions().addAmplitudeChangeListener(this);
}

WaveViewBase::~WaveViewBase()
{
    session->getAppEngine()->getOptions().removeAmplitudeChangeListener(this);
}

void WaveViewBase::customUIChanged()
{
    backgroundColor = ColorTable::getRgb(backgroundColorId);
    viewRange->invalidate(0);
    const Options::WindowLayout& layout = session->getAppEngine()->getOptions().windowLayout;
    symmetric = layout.symmetricWaveform;
    useDb = layout.waveformUseDB;
    // The painter reads its colours again at its next frame.
    painter.refreshColors(minMaxColorId, rmsColorId);
}

void WaveViewBase::onAmplitudeScaleChanged()
{
    viewRange->invalidate(0);
    const Options::SkarnelOptions& options = session->getAppEngine()->getOptions();
    if (useDb) {
        dbFloor = options.dbFloor;
        dbRange = options.dbRange;
        const double lo = symmetric ? 0.0 : -1.0;
        const double top = dbFloor + dbRange;
        const double s = (1.0 - lo) / (top - dbFloor);
        dbAmplitudeTable[0] = static_cast<float>(std::pow(10.0, dbFloor / 20.0));
        dbAmplitudeTable[1] = static_cast<float>(lo);
        dbAmplitudeTable[2] = static_cast<float>(20.0 / std::log(10.0) * s);
        dbAmplitudeTable[3] = static_cast<float>(-s * (dbFloor + top) / 2.0 + (lo + 1.0) / 2.0);
        axisBottom = dbFloor;
        axisTop = top;
    } else {
        const double m = options.maxAmplitude;
        inverseMaxAmplitude = m != 0.0 ? static_cast<float>(1.0 / m) : 1.0f;
        axisBottom = symmetric ? -m : 0.0;
        axisTop = m;
    }
}

void WaveViewBase::updateGeometry()
{
    const QRect& r = geometry();
    width = r.right() - r.left() + 1;
    height = r.bottom() - r.top() + 1;
    viewRange->setWidth(width);
    onAmplitudeScaleChanged();
}

int WaveViewBase::rowOfValue(double value) const
{
    const double span = axisTop - axisBottom;
    if (span == 0.0)
        return 0;
    return roundToInt((axisTop - value) * height / span);
}

double WaveViewBase::valueOfRow(int row) const
{
    return height > 0 ? axisTop - row * (axisTop - axisBottom) / height : axisBottom;
}

void WaveViewBase::updateTimeGeometry(double firstPixel, double lastPixel)
{
    centerPixel = (firstPixel + lastPixel) / 2.0;
    timeSpan = visibleTime[1] - visibleTime[0];
    centerTime = (visibleTime[0] + visibleTime[1]) / 2.0;
    const double pixelSpan = lastPixel - firstPixel;
    pixelsPerSecond = timeSpan != 0.0 ? pixelSpan / timeSpan : 0.0;
    secondsPerPixel = pixelSpan != 0.0 ? timeSpan / pixelSpan : 0.0;
}

void WaveViewBase::updateOutput(bool, WaveViewModelOutput*)
{
    updateCursorPixel(output);
    if (takesPartInSelection()) {
        const FrameRange selection = session->getViewData().waveModel.selection;
        output->setSelection(true, selection, static_cast<int>(output->framesPerColumn));
        if (output->selectionColumns.start < output->selectionColumns.end) {
            selectionPixels = {leftOffset + output->selectionPositions.first, leftOffset + output->selectionPositions.second};
        } else {
            selectionPixels = {-1.0, -1.0};
        }
    } else {
        selectionPixels = {-1.0, -1.0};
    }
}

WavePaneState WaveViewBase::makePaneState()
{
    WavePaneState s;
    s.logarithmic = useDb;
    s.bipolar = symmetric;
    s.decibels = WaveDecibelMapping{dbAmplitudeTable[0], dbAmplitudeTable[1], dbAmplitudeTable[2], dbAmplitudeTable[3]};
    s.amplitudeScale = inverseMaxAmplitude;
    s.leftPixel = leftOffset;
    s.rightLimit = width;
    s.usesSummary = output->columnMode;
    s.onePerPixel = output->columnMode && output->lineMode;
    s.samples = &output->values;
    s.pixelsPerSample = output->values.empty() ? 1.0 : double(output->columns) / double(output->values.size());
    s.ring = &output->ring;
    s.ringStart = output->ringOffset;
    s.columnSpan = output->dataColumns.length();
    s.cursorX = static_cast<int>(cursorPixel);
    s.cursorY = hoverY;
    s.hasSelection = selectionPixels[0] >= 0.0 && selectionPixels[0] < selectionPixels[1];
    s.selectionStart = selectionPixels[0];
    s.selectionEnd = selectionPixels[1];
    s.channel = channel;
    s.channelShown = isChannelActive();
    s.visibleChannels = session->getImplementation()->getNumVisibleChannels();
    s.lastChannel = channel < 0 || channel >= s.visibleChannels - 1;
    s.minMaxColorId = minMaxColorId;
    s.rmsColorId = rmsColorId;
    const int playback = playbackFrame(session);
    notePlayhead(playback);
    s.playbackX = playbackPixel(playback);
    s.playbackLine = Options::SkarnelOptions::getInstance().getShowPlaybackCursor();
    fillLaneControls(s);
    return s;
}

int WaveViewBase::playbackPixel(int frame) const
{
    if (frame < 0)
        return -1;
    const int x = roundToInt((frame - viewRange->centreFrame) * viewRange->pixelsPerFrame + viewRange->centrePixel);
    return x >= leftOffset && x < width ? x : -1;
}

void WaveViewBase::registerDrawables(RhiRenderContext& ctx)
{
    leftOffset = output->reserveMargins ? ViewRange::scaleLabelMargin() : 0;
    updateTimeGeometry(leftOffset, leftOffset + output->columns);
    updateOutput(false, nullptr);
    lastState = makePaneState();
    painter.draw(ctx, lastState);
}

void WaveViewBase::initializeGraphics(RhiRenderContext& ctx)
{
    painter.initialize(ctx, useDb);
}

void WaveViewBase::onResize(int w, int h)
{
    updateGeometry();
    painter.onResize(w, h, 1.0);
}

bool WaveViewBase::getBackgroundColor(QRgb* out)
{
    *out = backgroundColor;
    return true;
}

int WaveViewBase::gestureKind() const
{
    return isTimeAxisHorizontal() ? 2 : 3;
}

void WaveViewBase::scrollByPixels(double dx, double dy)
{
    WaveNavigation::scrollTime(session, roundToInt(isTimeAxisHorizontal() ? dx : dy));
}

void WaveViewBase::pinchZoomKinds(int* horizontal, int* vertical) const
{
    *horizontal = 1;
    *vertical = 1;
}

int WaveViewBase::choosePinchAxis(double, double) const
{
    return isTimeAxisHorizontal() ? 1 : 2;
}

void WaveViewBase::gestureHelpKinds(int* horizontal, int* vertical) const
{
    *horizontal = isTimeAxisHorizontal() ? 9 : 0;
    *vertical = isTimeAxisHorizontal() ? 0 : 9;
}

RhiChildWindowInput* WaveViewBase::createInput()
{
    return new WaveViewInput(this);
}

void WaveViewBase::contextMenuEvent(QContextMenuEvent* event)
{
    WaveNavigation::setZoomAnchorFrame(session, static_cast<int>(
        (event->pos().x() - viewRange->centrePixel) * viewRange->framesPerPixel + viewRange->centreFrame));
    contextTrackIndex = channel >= 0 ? trackIndex() : -1;
    if (MainApp* app = session->getAppEngine()->getMainApp())
        app->showViewContextMenu(contextMenuKind(), event->globalPos(), this, false);
}

void WaveViewBase::accessibleFacts(PaneFacts& facts) const
{
    auto timeAt = [this](double pixel) { return (pixel - centerPixel) * secondsPerPixel + centerTime; };
    facts.addTimeAxis(true, timeAt(0.0), timeAt(width), width, cursorSeconds(session), selectionSeconds(session),
                      drawnPlayhead());
    facts.addLevelAxis(true, axisTop, axisBottom, useDb);
}

RangedViewBase::Mapping WaveViewBase::getRangeInfo() const
{
    return Mapping{viewRange->frameSpan, viewRange->centreFrame, viewRange->pixelsPerFrame, viewRange->framesPerPixel,
                   viewRange->centrePixel};
}

bool WaveViewBase::wheelZoom(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point)
{
    if (!(point.x() > leftOffset && point.x() < width))
        return false;
    // The time under the pointer as the range maps it now (the drawn time geometry may lag a
    // frame behind a burst of wheel events).
    const double frame = (point.x() - viewRange->centrePixel) * viewRange->framesPerPixel + viewRange->centreFrame;
    WaveNavigation::zoomTimeAxis(session, delta, point.x() - leftOffset, (modifiers & Qt::ControlModifier) != 0,
                                 frame * session->getViewData().timeSelection.secondsPerFrame);
    return true;
}

void WaveViewBase::setPointerShape(int type)
{
    pointerShape = type;
    MultiRhiWindow* document = window();
    QQuickWindow* gpuWindow = document ? document->window() : nullptr;
    if (!gpuWindow)
        return;
    switch (type) {
    case pointerResizeHorizontal:
        gpuWindow->setCursor(Qt::SizeHorCursor);
        break;
    case pointerSplitHorizontal:
        gpuWindow->setCursor(Qt::SplitHCursor);
        break;
    case pointerOpenHand:
        gpuWindow->setCursor(Qt::OpenHandCursor);
        break;
    case pointerClosedHand:
        gpuWindow->setCursor(Qt::ClosedHandCursor);
        break;
    case pointerPointingHand:
        gpuWindow->setCursor(Qt::PointingHandCursor);
        break;
    default:
        gpuWindow->unsetCursor();
        break;
    }
}
