#include "views/scales/FreqViewTimeScale.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/session/FileSession.h"

FreqViewTimeScale::FreqViewTimeScale(FileSession* session, LinLogConverter* converter, RangedViewBase* frequencyView,
                                     MultiRhiWindow* parent, int paneId)
    : TimeScaleBase(session, converter, frequencyView, parent, paneId)
{
    playbackOffsetByMargin = true;
    session->getTimeRulerEventManager()->addFreqViewRangeListener(this);
}

FreqViewTimeScale::~FreqViewTimeScale()
{
    fileSession->getTimeRulerEventManager()->removeFreqViewRangeListener(this);
}

void FreqViewTimeScale::onFreqViewRangeChanged(const FrameRange* frames, const double seconds[2])
{
    (void)frames;
    if (dragging)
        return;
    rangeLow = seconds[0];
    rangeHigh = seconds[1];
    lengthOverride = fileSession->getFreqViewModelInput().getVisibleColumns();
    requestUpdate();
}

void FreqViewTimeScale::onFreqViewCursorMoved(int frame, double seconds)
{
    (void)frame;
    onCursorMovedTo(seconds);
    if (cursorPixel >= 0 && horizontal)
        cursorPixel += startMargin;
}
