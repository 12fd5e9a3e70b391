#pragma once
// EngineFreqViewNavigation: FreqViewNavigation over the global engine and its current session.
// The frequency scale is the engine's shared converter; time zooms and scrolls move the current
// session's frequency-view input and ask for an update pass. Nothing happens without an engine
// or a current session.
//
// Threads: main thread only.

#include "Engine/settings/FrequencyZoomState.h"
#include "views/frequency/FreqViewNavigation.h"

class EngineFreqViewNavigation : public FreqViewNavigation
{
public:
    void zoomFrequencyScale(const LinLogConverter& converter, double anchorPixel, int pointerPixel,
                            int delta) override;
    void setFrequencyScale(const LinLogConverter& converter) override;
    void zoomTimeAxis(int delta, int pixel, bool page, double secondsAtPointer) override;
    void zoomIntensityScale(bool normalised, double level, int pixel, int delta, int extent) override;
    void scrollTime(int pixels) override;
    void scrollTimeByWheel(int delta) override;
    void setSelection(int first, int end, int edge, int scrollFrames) override;
    void setZoomAnchorFrame(int frame) override;
    void animateVisibleRange(int frame, bool clearSelection) override;

    int zoomAnchorFrame() const { return anchorFrame; }

private:
    FrequencyZoomState zoomState;
    int anchorFrame = -1;
};
