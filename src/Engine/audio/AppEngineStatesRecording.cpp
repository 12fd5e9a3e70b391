#include "Engine/audio/AppEngineStatesRecording.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/DeviceOptionsManager.h"

namespace AppEngineStates {

Recording::Recording(AppEngineImplementation* engine) : AppEngineState(engine) {}

bool Recording::enter()
{
    return true;
}

void Recording::onPlayCommand(int stop)
{
    if (stop != 0)
        getEngine()->stopAll(stop, true);
}

void Recording::onRecordCommand()
{
    getEngine()->stopAll(0, true);
}

bool Recording::handleRecordCommand(bool flag)
{
    (void)flag;
    const DeviceOptionsManager* devices = getEngine()->deviceOptions.get();
    return devices && devices->isInputSoundGenerator();
}

void Recording::onStopRequest()
{
    getEngine()->stopAll(0, true);
}

bool Recording::tick(int64_t nanoseconds)
{
    (void)nanoseconds;
    return false;
}

void Recording::onRecordedData(const char* bytes, unsigned byteCount, double streamTime)
{
    (void)bytes;
    (void)byteCount;
    (void)streamTime;
}

} // namespace AppEngineStates
