#include "Engine/audio/RecordingStatusListener.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineListenerRegistration.h"

RecordingStatusListener::RecordingStatusListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->addRecordingStatusListener(this);
}

RecordingStatusListener::~RecordingStatusListener()
{
    if (AppEngine* engine = AppEngineListenerRegistration::engineHandle())
        engine->removeRecordingStatusListener(this);
}
