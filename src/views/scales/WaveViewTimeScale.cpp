#include "views/scales/WaveViewTimeScale.h"

#include "Engine/session/FileSession.h"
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
