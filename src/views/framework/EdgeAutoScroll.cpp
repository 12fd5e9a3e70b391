#include "views/framework/EdgeAutoScroll.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "views/framework/RangedViewBase.h"

bool EdgeAutoScroll::update(RangedViewBase* pane, FileSession* session, int t, int extent)
{
    const bool wasActive = active;
    active = false;
    if (extent >= 31) {
        const FreqViewModelInput& input = session->getViewData().freqViewInput;
        if (t <= 14 && input.visibleColumnRange.start >= 16) {
            active = true;
            towardsEnd = false;
            distance = t - 15;
        } else if (t > extent - 15 && input.visibleColumnRange.end < input.totalColumns - 15) {
            active = true;
            towardsEnd = true;
            distance = extent - t - 15;
        }
    }
    if (active && !wasActive)
        pane->startAutoScroll();
    return active;
}
