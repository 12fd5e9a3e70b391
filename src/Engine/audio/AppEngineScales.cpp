// The shared frequency scale and the level axes' wheel gestures, as the scale panes change them.

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"

WheelZoomAccumulator& AppEngine::getIntensityZoomAccumulator()
{
    return impl->zoomAccumulators[AppEngineImplementation::IntensityZoom];
}

void AppEngine::setFrequencyScale(const LinLogConverter& converter)
{
    impl->frequencyScale = converter;
    impl->commitScaleChange();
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
