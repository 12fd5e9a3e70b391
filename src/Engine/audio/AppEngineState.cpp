#include "Engine/audio/AppEngineState.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/AppEngineStatesWaiting.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeRulerEventManager.h"

AppEngineState* AppEngineState::create(int kind, AppEngineImplementation* engine)
{
    switch (kind) {
    case WaitingKind:
        return new AppEngineStates::Waiting(engine);
    case RecordingKind:
        return new AppEngineStates::Recording(engine);
    case PlaybackFileKind:
        return new AppEngineStates::PlaybackFile(engine);
    default:
        return nullptr;
    }
}

void AppEngineState::update(UpdateLevel)
{
    if (!engine->isBusy())
        updateSessions();
}

void AppEngineState::onSelectionFinished()
{
    if (AppEngineState* current = engine->currentState)
        current->update(UpdateLevel::FrequencyAxis);
}

void AppEngineState::requestDeviceRescan()
{
    engine->rescanPendingAfterStop = true;
}

bool AppEngineState::updateSessions()
{
    // Passes repeat until no session reports further work; index-based because an update may
    // close a session.
    bool moreWork = true;
    while (moreWork) {
        moreWork = false;
        for (size_t i = 0; i < engine->fileSessions.size(); ++i) {
            if (engine->isBusy())
                return false;
            FileSession* session = engine->fileSessions[i];
            TimeRulerEventManager* events = session ? session->getTimeRulerEventManager() : nullptr;
            if (events && events->update(0))
                moreWork = true;
        }
    }
    return true;
}

void AppEngineState::goToEnd()
{
    engine->moveToEnd(false);
}
