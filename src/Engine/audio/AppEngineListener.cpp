#include "Engine/audio/AppEngineListener.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineListenerRegistration.h"

namespace AppEngineListenerRegistration {

AppEngine* engineHandle()
{
    AppEngine* handle = AppEngine::getRegistered();
    return handle && handle->hasImplementation() ? handle : nullptr;
}

} // namespace AppEngineListenerRegistration

AppEngineListener::AppEngineListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->addAppEngineListener(this);
}

AppEngineListener::~AppEngineListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->removeAppEngineListener(this);
}
