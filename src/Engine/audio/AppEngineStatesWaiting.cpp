#include "Engine/audio/AppEngineStatesWaiting.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "core/MainApp.h"

namespace AppEngineStates {

Waiting::Waiting(AppEngineImplementation* engine) : AppEngineState(engine) {}

bool Waiting::enter()
{
    return true;
}

void Waiting::onVisibleRangeChanged()
{
    if (MainApp* app = getEngine()->mainApp)
        app->setContinuousRendering(true);
}

bool Waiting::tick(int64_t nanoseconds)
{
    (void)nanoseconds;
    return false;
}

void Waiting::onRecordedData(const char* bytes, unsigned byteCount, double streamTime)
{
    (void)bytes;
    (void)byteCount;
    (void)streamTime;
}

} // namespace AppEngineStates
