#include "views/scales/TimeRulerTimeScale.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/NoteMath.h"
#include "views/framework/GuiControllerQt.h"

TimeRulerTimeScale::TimeRulerTimeScale(FileSession* session, RangedViewBase* followedView, MultiRhiWindow* parent,
                                       int paneId)
    : TimeScaleBase(session, nullptr, followedView, parent, paneId)
{
    session->getTimeRulerEventManager()->addTimeRulerListener(this);
    onTimeRulerChanged();
}

TimeRulerTimeScale::~TimeRulerTimeScale()
{
    fileSession->getTimeRulerEventManager()->removeTimeRulerListener(this);
}

void TimeRulerTimeScale::onTimeRulerChanged()
{
    const TimeSelectionModel& t = fileSession->getTimeSelection();
    const FrameRange visible = t.getVisibleRange();
    rangeLow = visible.start * t.getSecondsPerFrame();
    rangeHigh = visible.end * t.getSecondsPerFrame();
    requestUpdate();
}

void TimeRulerTimeScale::drawScale(QPainter* painter)
{
    // The ruler draws its window over whole columns of whole frames each, from its label margin
    // on: not over its full width. The axis spans the pixels the ruler gives the window, so a time
    // reads the same on both.
    const TimeSelectionModel& t = fileSession->getTimeSelection();
    const ViewRange& ruler = t.visibleRange;
    const double pixels = double(t.getVisibleRange().length()) * ruler.pixelsPerFrame;
    lengthOverride = pixels >= 1.0 && pixels <= ruler.width ? NoteMath::roundToInt(pixels) : ruler.width;
    TimeScaleBase::drawScale(painter);
}

double TimeRulerTimeScale::dragStartValue()
{
    const QPoint a = controller()->anchor();
    const double spf = fileSession->getTimeSelection().getSecondsPerFrame();
    return spf > 0.0 ? NoteMath::roundToInt(valueAtPixel(horizontal ? a.x() : a.y()) / spf) : 0.0;
}

void TimeRulerTimeScale::moveVisibleRange(int shift)
{
    TimeSelectionModel& t = fileSession->getTimeSelection();
    const FrameRange visible = t.getVisibleRange();
    t.setVisibleRange(FrameRange(visible.start + shift, visible.end + shift));
    const FrameRange now = t.getVisibleRange(); // a start below 0 was moved to 0
    rangeLow = now.start * t.getSecondsPerFrame();
    rangeHigh = now.end * t.getSecondsPerFrame();
    repaintNow();
    AppEngine* engine = fileSession->getAppEngine();
    if (engine->hasImplementation() && engine->getCurrentState() != nullptr)
        engine->refreshState(0);
}

void TimeRulerTimeScale::dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue)
{
    (void)modifiers;
    const double spf = fileSession->getTimeSelection().getSecondsPerFrame();
    if (!(spf > 0.0))
        return;
    moveVisibleRange(NoteMath::roundToInt(startValue - NoteMath::roundToInt(valueAtPixel(coordinate) / spf)));
}

void TimeRulerTimeScale::autoScrollBy(int pixels)
{
    const TimeSelectionModel& t = fileSession->getTimeSelection();
    if (!(t.getSecondsPerFrame() > 0.0))
        return;
    const int f = NoteMath::roundToInt(tameStep(pixels) * valueMap.valuesPerPixel / t.getSecondsPerFrame());
    // At the end of the document only small steps go on; larger ones would scroll past it.
    if (t.getVisibleRange().end < fileSession->getFreqViewModelInput().totalFrames || f < 2)
        moveVisibleRange(f / 2);
}
