#include "views/scales/WaveViewTimeScale.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/ViewRange.h"
#include "Engine/settings/NoteMath.h"

WaveViewTimeScale::WaveViewTimeScale(FileSession* session, RangedViewBase* followedView, MultiRhiWindow* parent,
                                     int paneId)
    : TimeScaleBase(session, nullptr, followedView, parent, paneId)
{
    session->getTimeRulerEventManager()->addWaveViewRangeListener(this);
}

WaveViewTimeScale::~WaveViewTimeScale()
{
    fileSession->getTimeRulerEventManager()->removeWaveViewRangeListener(this);
}

void WaveViewTimeScale::onResize(int width, int height)
{
    TimeScaleBase::onResize(width, height);
    fileSession->getWaveViewRange().setWidth(width); // level 0: rebuilt
}

void WaveViewTimeScale::onWaveViewRangeChanged(const WaveViewRangeRecord& range)
{
    rangeLow = range.time[0];
    rangeHigh = range.time[1];
    lengthOverride = NoteMath::roundToInt(range.frameSpan * range.pixelsPerFrame);
    requestUpdate();
}

void WaveViewTimeScale::onWaveViewCursorMoved(int frame, double seconds)
{
    (void)frame;
    onCursorMovedTo(seconds);
}
