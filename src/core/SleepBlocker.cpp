#include "core/SleepBlocker.h"

#include "platform/power/DisplaySleepInhibitor.h"

SleepBlocker::SleepBlocker()
    : timer(this, 0)
{
    timer.setInterval(timerIntervalMs);
}

SleepBlocker::~SleepBlocker()
{
    timer.stop();
}

void SleepBlocker::requestKeepAwake()
{
    keepAwake = true;
    timer.start();
}

void SleepBlocker::releaseKeepAwake()
{
    if (!keepAwake)
        return;
    keepAwake = false;
    timer.start();
}

void SleepBlocker::beginBlock()
{
    ++requestCount;
    apply();
}

void SleepBlocker::endBlock()
{
    if (requestCount > 0)
        --requestCount;
    apply();
}

void SleepBlocker::applyNow()
{
    apply();
}

bool SleepBlocker::tick()
{
    timer.stop();
    apply();
    return false;
}

void SleepBlocker::apply()
{
    const bool wanted = keepAwake || requestCount > 0;
    if (wanted == assertionWanted)
        return;
    assertionWanted = wanted;
    DisplaySleepInhibitor::requestHeld(wanted);
}
