#include "Engine/audio/DeviceChangeListener.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineListenerRegistration.h"

DeviceChangeListener::DeviceChangeListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->addDeviceChangeListener(this);
}

DeviceChangeListener::~DeviceChangeListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->removeDeviceChangeListener(this);
}
