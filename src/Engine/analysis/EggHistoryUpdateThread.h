#pragma once
// EggHistoryUpdateThread: the spectrogram update thread reporting through the owner's EGG-history
// call-back instead of the spectrogram one. Same protocol and threads as its base.

#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"

class EggHistoryUpdateThread : public FreqViewSpectrogramUpdateThread
{
public:
    using FreqViewSpectrogramUpdateThread::FreqViewSpectrogramUpdateThread;
    ~EggHistoryUpdateThread() override;

protected:
    void onRangeUpdated(const FrameRange& frames) override;
};
