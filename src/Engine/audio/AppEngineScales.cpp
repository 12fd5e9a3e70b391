// The shared frequency scale and the level axes' wheel gestures, as the scale panes change them.

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"

WheelZoomAccumulator& AppEngine::getIntensityZoomAccumulator()
{
    return impl->zoomAccumulators[AppEngineImplementation::IntensityZoom];
}

void AppEngine::setFrequencyScale(const LinLogConverter& converter)
{
    impl->frequencyScale = converter;
    // Every open document shows the new range, the current one first.
    FileSessionOperations::CommitFrequencyRangeChange rangeChange(impl->frequencyScale);
    impl->applyToFileSessions(rangeChange, true);
    requestUpdate(1, false);
    impl->options.notifyOutputZoomSlot1();
}

bool AppEngine::zoomFrequencyScale(const LinLogConverter& converter, double pixel, double key, double delta)
{
    LinLogConverter zoomed(converter);
    if (!zoomed.wheelZoom(impl->frequencyZoom, pixel, key, delta))
        return false;
    setFrequencyScale(zoomed);
    return true;
}

void AppEngine::zoomIntensityScale(bool normalized, double anchor, double pixel, double delta, double extent)
{
    WheelZoomAccumulator& z = impl->zoomAccumulators[AppEngineImplementation::IntensityZoom];
    Options::AnalyzerData& a = impl->options.analyzerData;
    // The accumulator must find what the setters stored (they clamp), or the next step would
    // start a new gesture.
    if (normalized) {
        const WheelZoomAccumulator::Range next = z.step({-a.normalizedSpectrumRange, 0.0}, anchor, pixel, extent, delta);
        a.setNormalizedSpectrumRange(next.end - next.start);
        z.keepApplied({-a.normalizedSpectrumRange, 0.0});
        impl->options.notifyNormalizedZoomChanged();
    } else {
        const WheelZoomAccumulator::Range next =
            z.step({a.colorMapTop - a.colorMapRange, a.colorMapTop}, anchor, pixel, extent, delta);
        a.setColorMapTop(next.end);
        a.setColorMapRange(next.end - next.start);
        z.keepApplied({a.colorMapTop - a.colorMapRange, a.colorMapTop});
        impl->options.notifyOutputZoomChanged();
    }
    requestUpdate(1, false);
}
