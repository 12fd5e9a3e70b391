#include "Engine/generator/ToneDispatcher.h"

ToneDispatcher::ToneDispatcher() = default;

ToneDispatcher::~ToneDispatcher() = default;

void ToneDispatcher::clearAll(bool notify)
{
    for (int channel = 0; channel < channelCount; ++channel)
        clearChannel(channel, notify);
}

void ToneDispatcher::clearChannel(int channel, bool notify)
{
    if (channel < 0 || channel >= channelCount)
        return;
    // No tones are held yet, so there is nothing to remove; the observer hears of the now empty
    // channel as it will once tones exist.
    if (notify && observer)
        observer->onTonesChanged(channel, 0);
}
