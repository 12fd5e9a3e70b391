#pragma once
// FreqViewNavigation: the engine requests of the frequency panes that move the visible ranges:
// zooming and scrolling the time and frequency axes and the level axis of the spectrum, and the
// zoom anchor. The selection and the cursor are not among them: a pane puts those into its own
// document (FileSession::selectFrames, FileSession::placeCursor). The panes reach them through one
// process-wide object (instance) so that tests can watch them; EngineFreqViewNavigation is the
// program's.
//
// Units: pixels of the pane along the named axis; deltas in wheel units (120 a notch); frames of
// the current session.
// Threads: main thread only.

class LinLogConverter;

class FreqViewNavigation
{
public:
    virtual ~FreqViewNavigation() = default;

    /// The installed object (the engine's unless a test installed another).
    static FreqViewNavigation& instance();
    /// Installs `navigation` (not owned; null restores the engine's); answers the previous one.
    static FreqViewNavigation* install(FreqViewNavigation* navigation);

    /// Zooms the frequency scale by a wheel delta around a pixel of `converter`, keeping the
    /// frequency at `anchorPixel` in place.
    virtual void zoomFrequencyScale(const LinLogConverter& converter, double anchorPixel, int pointerPixel,
                                    int delta) = 0;
    /// Makes `converter`'s range the frequency scale of every document.
    virtual void setFrequencyScale(const LinLogConverter& converter) = 0;
    /// Zooms the time axis by a wheel delta at a pixel and the time under it: freeZoom scales the
    /// span, otherwise the hop of the frequency views changes.
    virtual void zoomTimeAxis(int delta, int pixel, bool freeZoom, double secondsAtPointer) = 0;
    /// Zooms the spectrum's level axis by a wheel delta at a level (dB) and its pixel.
    virtual void zoomIntensityScale(bool normalised, double level, int pixel, int delta, int extent) = 0;
    /// Scrolls the time axis by n pixels.
    virtual void scrollTime(int pixels) = 0;
    /// Scrolls the time axis by a wheel delta.
    virtual void scrollTimeByWheel(int delta) = 0;
    /// The frame zooms keep in place; -1 none.
    virtual void setZoomAnchorFrame(int frame) = 0;
    /// Scrolls the visible range so that `frame` comes into view (animated).
    virtual void animateVisibleRange(int frame, bool clearSelection) = 0;
};
