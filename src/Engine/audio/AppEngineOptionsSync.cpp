// AppEngine: the input-volume control's reopening and the copy of the current session's settings
// into the options root before settings are saved or shown.
#include "Engine/audio/AppEngine.h"

#include "core/Logger.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/settings/SkarnelOptions.h"

void AppEngine::reopenInputVolumeControl()
{
    logAudio("reopenInputVolumeControl: no input-volume control is available");
}

void AppEngine::syncOptionsFromCurrentSession()
{
    if (impl == nullptr)
        return;
    // A session keeps no rulers or playback settings of its own yet, so there is nothing of it to
    // copy; the options root still takes the logger's level so that a changed level is saved.
    impl->options.logLevel2 = Logger::instance().level;
}
