#pragma once
// EngineFreqViewNavigation: FreqViewNavigation over the global engine: each request is the
// engine's navigation operation of the same name (AppEngine), which acts on the current session
// and the shared frequency scale. Nothing happens without an engine.
//
// Threads: main thread only.

#include "views/frequency/FreqViewNavigation.h"

class EngineFreqViewNavigation : public FreqViewNavigation
{
public:
    void zoomFrequencyScale(const LinLogConverter& converter, double anchorPixel, int pointerPixel,
                            int delta) override;
    void setFrequencyScale(const LinLogConverter& converter) override;
    void zoomTimeAxis(int delta, int pixel, bool freeZoom, double secondsAtPointer) override;
    void zoomIntensityScale(bool normalised, double level, int pixel, int delta, int extent) override;
    void scrollTime(int pixels) override;
    void scrollTimeByWheel(int delta) override;
    void setZoomAnchorFrame(int frame) override;
    void animateVisibleRange(int frame, bool clearSelection) override;
};
