#include "views/wave/TimeRulerView.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/NoteBarTransform.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/WaveViewModel.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/FreqViewMarker.h"
#include "views/framework/CDPI.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/TimeRulerViewStates.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewInput.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cmath>

using NoteMath::roundToInt;

namespace TimeRulerViewColors {
constexpr int timelineRms = 27;
constexpr int timelineMinMax = 26;
constexpr int timelineBackground = 30;
} // namespace TimeRulerViewColors

void TimeRulerView::initMetrics()
{
    static CDPI screenScale;
    (void)screenScale;
    RangedViewBase::edgeGrabDistance = CDPI::scaled(4.0);
    RangedViewBase::rulerMinBracketWidth = CDPI::scaled(12.0);
    RangedViewBase::rulerMarkHalfWidth = CDPI::scaled(6.0);
}

namespace {
WaveViewModelOutput* rulerOutput(FileSession* session, int channel)
{
    WaveViewModel& model = session->getViewData().waveModel;
    return channel >= 1 ? model.getOutput(channel) : &model.mainOutput;
}
} // namespace

TimeRulerView::TimeRulerView(FileSession* session_, MultiRhiWindow* parent, int paneId)
    : WaveViewBase(session_, parent, paneId, &session_->getTimeSelection().visibleRange,
                   rulerOutput(session_, channelOfPaneId(paneId)), TimeRulerViewColors::timelineRms,
                   TimeRulerViewColors::timelineMinMax, TimeRulerViewColors::timelineBackground)
    , timeModel(&session_->getTimeSelection())
    , waveModel(&session_->getViewData().waveModel)
    , eventManager(session_->getTimeRulerEventManager())
{
    levelReadout = false;
    snapHover = false;
    painter.setOverviewMode(true);
    initMetrics();
    TimeRulerView::customUIChanged();
    eventManager->addTimeRulerListener(this);
    session->getAppEngine()->addFileMarkerListener(this);
}

TimeRulerView::~TimeRulerView()
{
    session->getAppEngine()->removeFileMarkerListener(this);
    eventManager->removeTimeRulerListener(this);
}

void TimeRulerView::installStates(GuiControllerQt* controller)
{
    TimeRulerViewStates::install(controller, this);
}

void TimeRulerView::customUIChanged()
{
    WaveViewBase::customUIChanged();
    frameHalfWidthLeft = rulerMarkHalfWidth - (WaveViewPainter::isTimeCursorWidthOdd() ? 1 : 0);
    frameHalfWidthRight = rulerMarkHalfWidth;
}

void TimeRulerView::updateGeometry()
{
    WaveViewBase::updateGeometry();
    timeModel->visibleRange.setExtent(width, true, false);
    const int h = roundToInt(height / 3.0);
    timeModel->marker->setBand(h, 2 * h);
}

void TimeRulerView::updateOutput(bool, WaveViewModelOutput* o)
{
    WaveViewBase::updateOutput(true, o);
    const FrameRange window = waveModel->frequencyRange;
    const AnalyzerDisplayMode* mode = session->getViewData().freqViewInput.getDisplayMode();
    const bool keepsRange = !mode || mode->keepsTimeRange();
    if (window.isEmpty() && keepsRange) {
        frameLeft = frameRight = -1;
        return;
    }
    const int followMode = session->getViewData().freqViewInput.followLock;
    const ViewRange& r = timeModel->visibleRange;
    int p = roundToInt(cursorPixel);
    int left = 0, right = 0;
    int w = rulerMinBracketWidth;
    if (!keepsRange) {
        left = p - frameHalfWidthLeft;
        right = p + frameHalfWidthRight;
    } else {
        w = roundToInt(r.pixelsPerFrame * (double(window.end) - window.start));
        if (w < rulerMinBracketWidth) {
            if (followMode == 0)
                p = roundToInt((window.start + (window.end - window.start) / 2.0 - r.centreFrame) * r.pixelsPerFrame +
                               r.centrePixel);
            left = p - frameHalfWidthLeft;
            right = p + frameHalfWidthRight;
        } else {
            left = static_cast<int>(std::floor((window.start - r.centreFrame) * r.pixelsPerFrame + r.centrePixel));
            right = left + w;
            if (window.length() != lastWindow.length() || w != lastFrameWidth) {
                dragOffset = 0;
            } else if (followMode == 1) {
                if (dragOffset >= 1)
                    left = p - dragOffset;
                dragOffset = p - left;
                right = left + w;
            } else {
                dragOffset = 0;
                if (followMode == 2) {
                    left = p - w;
                    right = p;
                }
            }
        }
    }
    lastFrameWidth = w;
    lastWindow = window;
    frameLeft = std::max(left, leftOffset);
    frameRight = std::min(right, width);
    TimeRulerMarker& marker = *timeModel->marker;
    marker.left = left;
    marker.top = 0;
    marker.right = right;
    marker.bottom = height - 2;
}

WavePaneState TimeRulerView::makePaneState()
{
    WavePaneState s = WaveViewBase::makePaneState();
    s.visibleStart = frameLeft;
    s.visibleEnd = frameRight;
    const ViewRange& r = timeModel->visibleRange;
    const bool shown = session->getAppEngine()->getOptions().windowLayout.windowVisibility.isSet(
        Options::WindowVisibility::timelineMarkers);
    markerPainter.prepare(session->getImplementation()->getMarkers(),
                          MarkerPixelMapping{r.centreFrame, r.pixelsPerFrame, r.centrePixel}, leftOffset, width,
                          height, shown);
    s.markers = &markerPainter;
    const SliderData& sliders = session->getSliderData();
    s.noteBars = sliders.isTemporal() && sliders.numSliders != 0 ? this : nullptr;
    return s;
}

void TimeRulerView::drawNoteBars(FilterDrawContext& context, int first, int count)
{
    const double span = visibleTime[1] - visibleTime[0];
    if (span <= 0.0 || count <= 0)
        return;
    LinLogConverter axis = session->getLinLogConverter(0);
    axis.setNumPixels(height);
    NoteBarTransform transform;
    transform.timeOrigin = visibleTime[0];
    transform.timeScale = count / span;
    transform.timeOffset = first;
    transform.frequencyAxis = &axis;
    session->getSliderData().drawNoteBars(context, transform);
}

std::pair<double, double> TimeRulerView::rangeFrameExtent() const
{
    auto* self = const_cast<TimeRulerView*>(this);
    self->updateOutput(true, nullptr);
    return {selectionPixels[0], selectionPixels[1]};
}

void TimeRulerView::pinchZoomKinds(int* horizontal, int* vertical) const
{
    *horizontal = 9;
    *vertical = 9;
}

void TimeRulerView::beginSelectionDrag(const QPoint& point, int mode)
{
    auto* in = static_cast<WaveViewInput*>(input());
    in->controller()->setMousePosition(point);
    if (mode == 0) {
        in->controller()->setState(TimeRulerViewStates::enterDragSelect);
        return;
    }
    if (mode == 1)
        WaveNavigation::setSelection(session, FrameRange(timeModel->cursorFrame, viewRange->pixelToFrame(point.x())));
    in->controller()->setState(TimeRulerViewStates::modifyDragSelect);
}

void TimeRulerView::onTimeRulerRangeChanged()
{
    const WaveViewModelOutput& main = waveModel->mainOutput;
    const double fpc = main.framesPerColumn;
    visibleTime = {roundToInt(main.columnRange.start * fpc) * waveModel->secondsPerFrame,
                   roundToInt(main.columnRange.end * fpc) * waveModel->secondsPerFrame};
    if (output == &waveModel->mainOutput) {
        output->update();
    } else {
        output->setRange(timeModel->visibleRange);
        output->update();
        output->clearPending();
    }
    requestUpdate();
}

void TimeRulerView::onTimeRulerChanged()
{
    requestUpdate();
}

void TimeRulerView::onTimeRulerCursorMoved(double seconds)
{
    if (seconds >= 0.0)
        setHover(roundToInt(pixelOfTime(seconds)), true, 0, true);
    else
        setHover(0, false, 0, true);
    requestUpdate();
}

void TimeRulerView::refreshForMarkers()
{
    eventManager->updateTimeRuler(true);
}

// The marker database and its import run off the main thread and announce their changes where
// they happen; the pane and the time models belong to the main thread, so a notice from another
// thread is queued to it (and dropped if the pane is gone by then).
void TimeRulerView::onFileMarkersChanged()
{
    if (QThread::currentThread() != thread())
        QMetaObject::invokeMethod(this, [this] { refreshForMarkers(); }, Qt::QueuedConnection);
    else
        refreshForMarkers();
}

void TimeRulerView::onSingleMarkerChanged(FileMarker*)
{
    onFileMarkersChanged();
}

void TimeRulerView::onFileMarkersReset()
{
    onFileMarkersChanged();
}
