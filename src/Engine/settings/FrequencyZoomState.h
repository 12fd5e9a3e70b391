#pragma once
// The state of one smooth wheel or pinch zoom gesture on a frequency axis
// (LinLogConverter::wheelZoom). The caller owns it (the engine keeps one for its frequency scale);
// a zero-initialised state starts a new gesture on first use.
//
// The gesture zooms from its start range by the accumulated delta each time, so many small steps
// add no rounding; it continues while the key, the pixel length and the axis range are those the
// last step left (relative tolerance 1e-9).
// Threads: belongs to the thread that zooms (the main thread).

struct FrequencyZoomState
{
    double startLower = 0.0; ///< Hz, the range when the gesture started
    double startUpper = 0.0; ///< Hz
    double anchorPixel = 0.0; ///< pixel kept in place
    double key = 0.0; ///< the caller's gesture key (a view or pane id)
    double pixelLength = 0.0; ///< axis pixels when the gesture started
    int reserved = 0;
    double accumulatedDelta = 0.0; ///< wheel units; 120 is one notch, zooming by 1.1
    double lastLower = 0.0; ///< Hz, the range the last step left
    double lastUpper = 0.0; ///< Hz
    bool valid = false;
};
