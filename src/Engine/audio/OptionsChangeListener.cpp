#include "Engine/audio/OptionsChangeListener.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineListenerRegistration.h"
#include "Engine/settings/SkarnelOptions.h"

namespace Options {

OptionsChangeListener::OptionsChangeListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->getOptions().addOptionsChangeListener(this);
}

OptionsChangeListener::~OptionsChangeListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->getOptions().removeOptionsChangeListener(this);
}

} // namespace Options
