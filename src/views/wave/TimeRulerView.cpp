#include "views/wave/TimeRulerView.h"

#include "views/framework/CDPI.h"
#include "views/framework/RangedViewBase.h"

void TimeRulerView::initMetrics()
{
    static CDPI screenScale;
    (void)screenScale;
    RangedViewBase::edgeGrabDistance = CDPI::scaled(4.0);
    RangedViewBase::rulerMinBracketWidth = CDPI::scaled(12.0);
    RangedViewBase::rulerMarkHalfWidth = CDPI::scaled(6.0);
}
