#include "views/scales/TimeScaleBase.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "views/framework/GuiControllerQt.h"
#include "rhi/PaneFacts.h"
#include "views/framework/RangedViewBase.h"
#include "views/scales/TimeScaleWaitState.h"

#include <QPainter>

#include <cstdlib>

namespace TimeScaleBaseDetail {

constexpr int waitIndex = 4;
constexpr int helpKind = 9;
constexpr int pinchKind = 1;
constexpr int playbackLineEntry = 3;
constexpr int scaleBackgroundEntry = 69;
constexpr int selectedScaleBackgroundEntry = 70;

QColor opaque(int entry)
{
    QColor colour = ColorTable::getColor(entry);
    colour.setAlpha(255);
    return colour;
}

} // namespace TimeScaleBaseDetail

TimeScaleBase::TimeScaleBase(FileSession* session, LinLogConverter* converter, RangedViewBase* followed,
                             MultiRhiWindow* parent, int paneId)
    : ScaleWindow(session, converter, &session->getImplementation()->getTimeFormatter(),
                  TimeScaleBaseDetail::waitIndex, parent, paneId),
      followedView(followed)
{
    scalePainter.axisKind = ScaleAxisKind::TimeMinutesSeconds;
    valuesDownward = true;
    session->getTimeRulerEventManager()->addPlaybackCursorListener(this);
    updateFromOptions();
}

TimeScaleBase::~TimeScaleBase()
{
    fileSession->getTimeRulerEventManager()->removePlaybackCursorListener(this);
}

void TimeScaleBase::accessibleFacts(PaneFacts& facts) const
{
    // The value map of the last repaint: what the axis shows now. The scale draws its line where
    // the followed view's last frame put its own, whether that was the playback position or the
    // cursor; so the playhead is the followed view's.
    const int extent = axisExtent();
    const RangedViewBase* view = followedView.data();
    facts.addTimeAxis(horizontal, valueAtPixel(0.0), valueAtPixel(extent), extent,
                      RangedViewBase::cursorSeconds(fileSession), RangedViewBase::selectionSeconds(fileSession),
                      view != nullptr ? view->drawnPlayhead() : std::nullopt);
    addCaptionFact(facts);
}

RangedViewBase* TimeScaleBase::getFollowedView() const
{
    return followedView.data();
}

void TimeScaleBase::updateFromOptions()
{
    playbackPen = QPen(TimeScaleBaseDetail::opaque(TimeScaleBaseDetail::playbackLineEntry));
    playbackPen.setWidthF(ColorTable::getWidth(TimeScaleBaseDetail::playbackLineEntry));
    ScaleWindow::updateFromOptions();
}

void TimeScaleBase::pinchZoomKinds(int* h, int* v) const
{
    *h = TimeScaleBaseDetail::pinchKind;
    *v = TimeScaleBaseDetail::pinchKind;
}

void TimeScaleBase::gestureHelpKinds(int* h, int* v) const
{
    *h = horizontal ? TimeScaleBaseDetail::helpKind : 0;
    *v = horizontal ? 0 : TimeScaleBaseDetail::helpKind;
}

void TimeScaleBase::installStates(GuiControllerQt* controller)
{
    ScaleWindow::installStates(controller);
    controller->addState(TimeScaleBaseDetail::waitIndex,
                         new ScaleWindowStates::TimeScaleWaitState(controller, this, followedView.data()));
}

void TimeScaleBase::readSelection()
{
    const WaveViewModel& model = fileSession->getViewData().waveModel;
    selectionFrames[0] = model.selection.start;
    selectionFrames[1] = model.selection.end;
    secondsPerFrame = model.secondsPerFrame;
}

double TimeScaleBase::pixelToValue(QPoint point)
{
    hoverTime = valueAtPixel(horizontal ? point.x() : point.y());
    return hoverTime;
}

void TimeScaleBase::fillStatusbarInfo(StatusbarInfo* info)
{
    info->setTime(hoverTime, fileSession->getImplementation()->getTimeFormatter());
}

void TimeScaleBase::showCursorAt(QPoint point)
{
    (void)point;
    FreqViewModelInput& m = fileSession->getFreqViewModelInput();
    if (m.secondsPerFrame > 0.0)
        m.setSpectrumFrame(NoteMath::roundToInt(hoverTime / m.secondsPerFrame));
}

void TimeScaleBase::onCursorMovedTo(double seconds)
{
    cursorPixel = seconds < 0.0 ? -1 : NoteMath::roundToInt(pixelAtValue(seconds));
    requestUpdate();
}

double TimeScaleBase::dragStartValue()
{
    const QPoint a = controller()->anchor();
    const double spf = fileSession->getFreqViewModelInput().secondsPerFrame;
    const double time = valueAtPixel(horizontal ? a.x() : a.y());
    return spf > 0.0 ? NoteMath::roundToInt(time / spf) : 0.0;
}

void TimeScaleBase::beginDrag()
{
    readSelection();
    fileSession->getFreqViewModelInput().freezeRange();
}

void TimeScaleBase::moveFrameRange(int start, int end)
{
    FreqViewModelInput& m = fileSession->getFreqViewModelInput();
    m.setFrameRangeAndHop(FrameRange(start, end));
    const FrameRange frames = m.getFrameRange();
    rangeLow = secondsPerFrame * frames.start;
    rangeHigh = secondsPerFrame * frames.end;
    repaintNow();
    AppEngine* engine = fileSession->getAppEngine();
    if (engine->hasImplementation() && engine->getCurrentState() != nullptr)
        engine->refreshState(0);
}

void TimeScaleBase::repaintNow()
{
    setBitmapValid(false);
    requestUpdate();
    paintBitmap();
    setBitmapValid(false);
}

void TimeScaleBase::dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue)
{
    (void)modifiers;
    FreqViewModelInput& m = fileSession->getFreqViewModelInput();
    if (!(m.secondsPerFrame > 0.0))
        return;
    const int frameAt = NoteMath::roundToInt(valueAtPixel(coordinate) / m.secondsPerFrame);
    const int d = NoteMath::roundToInt(startValue - frameAt);
    const int h = m.getHop();
    moveFrameRange(m.getFirstVisibleColumn() * h + d, m.getEndVisibleColumn() * h + d);
}

int TimeScaleBase::tameStep(int pixels)
{
    const int size = std::abs(pixels);
    if (size > tamedStep && size < tameLimit)
        return pixels < 0 ? -tamedStep : tamedStep;
    return pixels;
}

void TimeScaleBase::autoScrollBy(int pixels)
{
    FreqViewModelInput& m = fileSession->getFreqViewModelInput();
    if (!(m.secondsPerFrame > 0.0))
        return;
    const int n = tameStep(pixels);
    const int f = NoteMath::roundToInt(n * valueMap.valuesPerPixel / m.secondsPerFrame);
    const int h = m.getHop();
    // At the end of the document only small steps go on; larger ones would scroll past it.
    if (m.getEndVisibleColumn() * h < m.totalFrames || f < 2)
        moveFrameRange(m.getFirstVisibleColumn() * h + f / 2, m.getEndVisibleColumn() * h + f / 2);
}

void TimeScaleBase::wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate)
{
    AppEngine* engine = fileSession->getAppEngine();
    if (engine == nullptr || !engine->hasImplementation())
        return;
    const int pixel = horizontal ? coordinate - startMargin : coordinate;
    engine->zoomTimeAxis(delta, pixel, freeZoomWith(modifiers), valueAtPixel(coordinate));
}

bool TimeScaleBase::drawBackground(QPainter* painter)
{
    readSelection();
    painter->fillRect(drawRect, TimeScaleBaseDetail::opaque(TimeScaleBaseDetail::scaleBackgroundEntry));
    const bool edges = secondsPerFrame != 0.0 && selectionFrames[0] < selectionFrames[1] && valueMap.valueSpan > 0.0;
    int e[2] = {0, 0};
    for (int i = 0; edges && i < 2; ++i)
        e[i] = NoteMath::roundToInt(valueMap.centrePixel +
                                    valueMap.pixelsPerValue * (secondsPerFrame * selectionFrames[i] - valueMap.centreValue));
    const RangedViewBase* view = followedView.data();
    const int playback = view != nullptr ? NoteMath::roundToInt(view->getCursorPixel()) : -1;
    const bool showPlayback = playback >= 0 && Options::SkarnelOptions::getInstance().getShowPlaybackCursor();
    const QPen kept = painter->pen();
    if (horizontal) {
        const int h = geometry().height();
        if (edges && e[0] < e[1] && e[1] > startMargin) {
            const int left = std::max(startMargin, e[0]);
            painter->fillRect(QRect(QPoint(left, 0), QPoint(e[1] - 1, h - 1)),
                              TimeScaleBaseDetail::opaque(TimeScaleBaseDetail::selectedScaleBackgroundEntry));
            painter->setPen(selectionPen);
            for (int x : e)
                if (x >= startMargin)
                    painter->drawLine(x, 0, x, h);
        }
        if (showPlayback) {
            const int x = playback + (playbackOffsetByMargin ? startMargin : 0);
            painter->setPen(playbackPen);
            painter->drawLine(x, 0, x, h);
        }
    } else {
        const int w = geometry().width();
        if (edges) {
            const int m = std::min(extentOverride, e[1]);
            if (m > e[0]) {
                painter->fillRect(QRect(0, e[0], w, m - e[0]),
                                  TimeScaleBaseDetail::opaque(TimeScaleBaseDetail::selectedScaleBackgroundEntry));
                painter->setPen(selectionPen);
                painter->drawLine(0, e[0], w, e[0]);
                painter->drawLine(0, m, w, m);
            }
        }
        if (showPlayback) {
            painter->setPen(playbackPen);
            painter->drawLine(0, playback, w, playback);
        }
    }
    painter->setPen(kept);
    if (cursorPixel == playback)
        return false;
    return !(edges && (cursorPixel == e[0] || cursorPixel == e[1]));
}
